#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/has_instance.h"
#include "game/core/shown_distance.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The small panel with the number of the next star and the distance to its flag, from the template
// "effect/goals_remaining_effect". The race manager gives it the vehicle and the three flags; until then
// it does nothing. It hides near each flag and once the run has ended.
class goal_remaining_obj : public engine::Component, public has_instance<goal_remaining_obj> {
    ENGINE_COMPONENT(goal_remaining_obj)
public:
    static constexpr const char* kTemplatePath = "effect/goals_remaining_effect";
    // Closer than this to a flag the panel hides.
    static constexpr float kHideNearFlag = 20.f;

    using has_instance::Instance;
    engine::Ref<engine::Text> distance_txt;
    engine::Ref<engine::Text> stars_count_txt;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> finish_point_1_star;
    engine::Ref<engine::GameObject> finish_point_2_star;
    engine::Ref<engine::GameObject> finish_point_3_star;
    // Editor value; the code does not read it.
    int stars = 0;

    void awake() override;
    void update() override;

private:
    shown_distance::kept_text shown_distance_;
};

}  // namespace game
