/*
 * Prepares a star toast, then hands its lifetime to a routine that waits and fades the whole
 * object out. The stars are hidden and centred before the fade is set up, so the hidden ones are
 * marked as not taking part.
 */
#include "game/ui/goals_obj.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/effect_fade_v1.h"

namespace game {

void goals_obj::start() {
    if (engine::GameObject* container = stars_container.get()) {
        // With 2 stars the first child is hidden, with 0 all three; a count of 3 or more hides
        // none.
        const int hidden = 3 - stars;
        engine::Transform* t = container->transform();
        for (int i = 0; i < hidden && i < 3 && i < t->child_count(); ++i)
            t->get_child(i)->game_object()->set_active(false);
        centre_shown_stars();
    }
    start_routine(fade_routine());
}

void goals_obj::centre_shown_stars() {
    // The stars left on show stand in the middle, as far apart as the template set them.
    engine::Transform* t = stars_container->transform();
    std::vector<engine::RectTransform*> shown;
    float spacing = 0.f;
    for (int i = 0; i < t->child_count(); ++i) {
        auto* rt = t->get_child(i)->game_object()->get_component<engine::RectTransform>();
        if (!rt) continue;
        // The spacing is measured between the first two children even when they are hidden, and
        // before any star is moved.
        if (i == 1)
            if (auto* first = t->get_child(0)->game_object()->get_component<engine::RectTransform>())
                spacing = rt->anchored_position().x - first->anchored_position().x;
        if (rt->game_object()->active_self()) shown.push_back(rt);
    }
    // Two stars give a middle of 0.5, so at a spacing of 60 they stand at -30 and 30; a single
    // star stands at 0.
    const float middle = (static_cast<float>(shown.size()) - 1.f) / 2.f;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const engine::Vec2 p = shown[k]->anchored_position();
        shown[k]->set_anchored_position({(static_cast<float>(k) - middle) * spacing, p.y});
    }
}

engine::Routine goals_obj::fade_routine() {
    engine::Ref<effect_fade_v1> fade = effect_fade_v1::init(game_object());
    co_await engine::wait_seconds(1.0);
    // The fade component may be gone after the wait, so it is fetched again through the reference.
    if (effect_fade_v1* f = fade.get()) f->hide_fade_out_and_destroy();
}

}  // namespace game
