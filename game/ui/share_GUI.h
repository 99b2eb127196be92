#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/has_instance.h"

namespace engine {
class GameObject;
}

namespace game {

// The popup root: the parent of every popup, kept across scene loads. The first root that wakes stays in
// charge; a later one (from the next scene's content) removes its own object. It also owns the
// click-blocking overlay that a screen can raise during a transition.
class share_GUI : public engine::Component, public has_instance<share_GUI, instance_rule::keep_first> {
    ENGINE_COMPONENT(share_GUI)
public:
    using has_instance::Instance;

    // A full-screen button object with children (its look is template data).
    engine::Ref<engine::GameObject> anti_click;

    void awake() override;

    // Raises the overlay over everything; a click on it only logs ("anti_click", tag). Its children are
    // shown or hidden as show_children says.
    void show_anti_click(bool show_children, const std::string& tag);
    // Removes the overlay after `delay` seconds of game time (at the earliest on the next frame).
    void hide_anti_click(float delay);

private:
    engine::Routine hide_anti_click_after(float delay);
};

}  // namespace game
