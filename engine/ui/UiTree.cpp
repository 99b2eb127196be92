/*
 * Finds the canvases to draw and walks their objects, handing each visitor the alpha, raycast and
 * mask state that applies there. root_canvases() collects and sorts the canvases; walk() then runs
 * one Walker over them, which passes alpha and flags down by value and keeps the masks in one
 * shared stack. A nested canvas that sorts on its own is left out of its parent's walk and gets
 * its own, unless the walk is in hierarchy order.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// A canvas without a parent is a root already, so override sorting only matters below another
// object.
bool sorts_on_its_own(const GameObject* g) {
    Canvas* c = g->get_component<Canvas>();
    return c && c->enabled() && c->override_sorting() && g->transform()->parent();
}

void collect_canvases(GameObject* g, bool under_canvas, std::vector<Canvas*>& out) {
    if (!g->active_in_hierarchy() || g->is_destroy_pending()) return;
    Canvas* c = g->get_component<Canvas>();
    if (c && c->enabled() && (!under_canvas || sorts_on_its_own(g))) out.push_back(c);
    // Nested canvases draw inline with their root unless they sort on their own.
    for (Transform* ch : g->transform()->children())
        collect_canvases(ch->game_object(), under_canvas || c != nullptr, out);
}

struct Walker {
    const std::function<void(const UiTree::Visit&)>& enter;
    const std::function<void(const UiTree::Visit&)>& leave;
    bool inline_nested;
    std::vector<Rect> masks;
    GameObject* start = nullptr;

    // What the object's canvas groups and masks add to the state handed down to its children.
    bool apply(GameObject* g, float& alpha, bool& blocks, bool& interactable) {
        // Alpha multiplies and the flags can only turn off: 0.5 under 0.5 gives 0.25, and nothing
        // below a non-interactable group becomes interactable again.
        for (auto* cg : g->get_components<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            alpha *= cg->alpha();
            blocks = blocks && cg->blocks_raycasts();
            interactable = interactable && cg->interactable();
        }
        if (auto* m = g->get_component<RectMask2D>(); m && m->enabled())
            if (auto* rt = g->get_component<RectTransform>()) {
                // walk() pops this rectangle again after the children; walk_canvas() leaves those
                // of the ancestors in place for its whole walk.
                masks.push_back(rt->screen_rect());
                return true;
            }
        return false;
    }

    // A canvas that sorts on its own starts with what its ancestors hand down.
    void walk_canvas(GameObject* g) {
        start = g;
        masks.clear();
        float alpha = 1;
        bool blocks = true, interactable = true;
        std::vector<GameObject*> chain;
        // Gathered from the parent upwards, then applied in reverse, so outer masks lie below
        // inner ones on the stack.
        for (Transform* p = g->transform()->parent(); p; p = p->parent()) chain.push_back(p->game_object());
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) apply(*it, alpha, blocks, interactable);
        walk(g, alpha, blocks, interactable);
    }

    void walk(GameObject* g, float alpha, bool blocks, bool interactable) {
        if (!g->active_in_hierarchy() || g->is_destroy_pending()) return;
        // The start object is exempt, or a canvas that sorts on its own would skip itself in its
        // own turn.
        if (!inline_nested && g != start && sorts_on_its_own(g)) return;  // drawn in its own turn
        bool masked = apply(g, alpha, blocks, interactable);
        UiTree::Visit v{g, alpha, blocks, interactable, &masks};
        enter(v);
        // Children may be reordered or created by handlers; walk a copy of the list.
        std::vector<Transform*> children = g->transform()->children();
        for (Transform* ch : children) walk(ch->game_object(), alpha, blocks, interactable);
        // Without the pop the following siblings would be masked too. It comes before leave, which
        // therefore sees only the masks from above, but still the object's own alpha and flags.
        if (masked) masks.pop_back();
        if (leave) {
            UiTree::Visit lv{g, alpha, blocks, interactable, &masks};
            leave(lv);
        }
    }
};
}  // namespace

std::vector<Canvas*> UiTree::root_canvases() {
    std::vector<Canvas*> out;
    if (!Engine::exists()) return out;
    for (GameObject* g : Engine::instance().root_objects()) collect_canvases(g, false, out);
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sort_order() < b->sort_order(); });
    return out;
}

void UiTree::walk(const std::function<void(const Visit&)>& enter,
                  const std::function<void(const Visit&)>& leave, bool in_hierarchy_order) {
    Walker w{enter, leave, in_hierarchy_order, {}};
    for (Canvas* c : root_canvases()) {
        if (in_hierarchy_order && c->game_object()->transform()->parent()) continue;  // walked with its root
        w.walk_canvas(c->game_object());
    }
}

}  // namespace engine
