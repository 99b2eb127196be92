/*
 * Each frame works out the next star flag from the vehicle's x, writes its number and the distance
 * left, and hides the panel through its scale. It relies on the vehicle and all three flags being
 * set from outside; while one is missing, texts and scale keep their last state.
 */
#include "game/race/goal_remaining_obj.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/shown_distance.h"
#include "game/race/race_run.h"

namespace game {

void goal_remaining_obj::awake() { take_instance(); }

void goal_remaining_obj::update() {
    if (!finish_point_1_star) return;
    engine::GameObject* car = player.get();
    if (!car || !finish_point_2_star || !finish_point_3_star) return;

    const engine::Vec3 p = car->transform()->position();
    const engine::Vec3 flags[3] = {finish_point_1_star->transform()->position(),
                                   finish_point_2_star->transform()->position(),
                                   finish_point_3_star->transform()->position()};
    const int passed = race_run::stars_at(p.x, flags[0].x, flags[1].x, flags[2].x);

    if (engine::Text* t = stars_count_txt.get()) t->set_text(std::to_string(passed == 3 ? 3 : passed + 1));
    // With one flag passed the panel says 2 and measures to the second flag; from two passed on it
    // stays with the third.
    const float next_x = flags[passed >= 2 ? 2 : passed].x;
    if (engine::Text* t = distance_txt.get()) t->set_text(shown_distance_.text_for(next_x - p.x));

    bool near_flag = false;
    for (const engine::Vec3& f : flags) {
        const float dx = f.x - p.x, dy = f.y - p.y;
        if (dx * dx + dy * dy < kHideNearFlag * kHideNearFlag) near_flag = true;
    }
    race_run* manager = race_run::current();
    const bool hidden = near_flag || (manager && manager->is_end_game());
    // Scale zero hides the panel while its object stays active, so update() keeps running and can
    // show it again.
    const float s = hidden ? 0.f : 1.f;
    // Written only when it changes: a change of scale counts as a reshape of the hierarchy for the caches
    // that follow it.
    engine::Transform* t = transform();
    if (t->local_scale() != engine::Vec3{s, s, s}) t->set_local_scale({s, s, s});
}

}  // namespace game
