#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

// The goal toast of a run: shows `stars` of its three stars (the first 3 - stars are hidden), stays 1 s of
// game time and fades out, removing itself.
class goals_obj : public engine::Component {
    ENGINE_COMPONENT(goals_obj)
public:
    static constexpr const char* kTemplatePath = "effect/goals_effect";

    engine::Ref<engine::GameObject> stars_container;  // three star children
    int stars = 0;

    void start() override;

private:
    engine::Routine fade_routine();
    void centre_shown_stars();
};

}  // namespace game
