/*
 * Combines the settings of the canvas groups on an object and its ancestors. All three queries
 * share one upward walk, and an object with no enabled group gets alpha 1 and true for both flags.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
template <class F>
void for_groups(const GameObject* obj, F f) {
    for (const GameObject* g = obj; g;) {
        for (auto* cg : g->get_components<CanvasGroup>())
            if (cg->enabled()) f(*cg);
        Transform* p = g->transform()->parent();
        g = p ? p->game_object() : nullptr;
    }
}
}  // namespace

float CanvasGroup::alpha_of(const GameObject* obj) {
    float a = 1;
    // Nested fades multiply: groups of 0.5 and 0.4 give 0.2.
    for_groups(obj, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::interactable_at(const GameObject* obj) {
    bool ok = true;
    // One group that refuses is enough; an inner group cannot switch interaction back on.
    for_groups(obj, [&](const CanvasGroup& g) { ok = ok && g.interactable(); });
    return ok;
}

bool CanvasGroup::blocks_raycasts_at(const GameObject* obj) {
    bool ok = true;
    for_groups(obj, [&](const CanvasGroup& g) { ok = ok && g.blocks_raycasts(); });
    return ok;
}

}  // namespace engine
