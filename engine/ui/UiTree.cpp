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
void collect_canvases(GameObject* g, bool under_canvas, std::vector<Canvas*>& out) {
    if (!g->active_in_hierarchy() || g->is_destroy_pending()) return;
    Canvas* c = g->get_component<Canvas>();
    if (c && !under_canvas) {
        if (c->enabled()) out.push_back(c);
        return;  // nested canvases draw inline with their root
    }
    for (Transform* ch : g->transform()->children()) collect_canvases(ch->game_object(), under_canvas, out);
}

struct Walker {
    const std::function<void(const UiTree::Visit&)>& enter;
    const std::function<void(const UiTree::Visit&)>& leave;
    std::vector<Rect> masks;

    void walk(GameObject* g, float alpha, bool blocks, bool interactable) {
        if (!g->active_in_hierarchy() || g->is_destroy_pending()) return;
        for (auto* cg : g->get_components<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            alpha *= cg->alpha();
            blocks = blocks && cg->blocks_raycasts();
            interactable = interactable && cg->interactable();
        }
        bool masked = false;
        if (auto* m = g->get_component<RectMask2D>(); m && m->enabled())
            if (auto* rt = g->get_component<RectTransform>()) {
                masks.push_back(rt->screen_rect());
                masked = true;
            }
        UiTree::Visit v{g, alpha, blocks, interactable, &masks};
        enter(v);
        // Children may be reordered or created by handlers; walk a copy of the list.
        std::vector<Transform*> children = g->transform()->children();
        for (Transform* ch : children) walk(ch->game_object(), alpha, blocks, interactable);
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
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sort_order() < b->sort_order(); });
    return out;
}

void UiTree::walk(const std::function<void(const Visit&)>& enter, const std::function<void(const Visit&)>& leave) {
    Walker w{enter, leave, {}};
    for (Canvas* c : root_canvases()) w.walk(c->game_object(), 1, true, true);
}

}  // namespace engine
