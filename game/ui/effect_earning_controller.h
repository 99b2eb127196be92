#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/has_instance.h"
#include "game/ui/earning_type.h"

namespace engine {
class GameObject;
}

namespace game {

// The pool of flying-reward particles and rising texts, on the scene's canvas object. Everything lives in
// one container, the canvas's last child, so the effect draws above the canvas's other screens. Particles
// and texts are never destroyed, only put away (deactivated) and reused.
class effect_earning_controller : public engine::Component, public has_instance<effect_earning_controller> {
    ENGINE_COMPONENT(effect_earning_controller)
public:
    static constexpr const char* kContainerTemplate = "effect/effect_earning_container";
    static constexpr const char* kTextTemplate = "effect/coins/effect_coins_text";

    // The controller that woke last.
    using has_instance::Instance;

    // The parent of every reward text and particle.
    engine::Ref<engine::GameObject> effect_earning_container;

    void awake() override;

    // The controller of the scene's canvas (added when missing) with its container (made when missing),
    // the container moved to the canvas's last place. Null when the scene has no canvas.
    static effect_earning_controller* init_or_refresh();
    // Moves the container to the last place among the canvas's children.
    void refresh_position();

    // A new object from the template at `path` (a path under the prefab root) at the end of the
    // container, exactly as resources_controller_v1::load_prefab_CLONE(path, container, true) makes one:
    // one of the copies made ahead when the pool was set up while they last, else a copy made now. Null
    // when there is no container or no such template.
    engine::GameObject* take_fresh_copy(const std::string& path);

    // How many copies of each reward template are made ahead: a few pickups in a row take them without
    // copying a template in the frame of the pickup.
    static constexpr int kCopiesAhead = 4;

    // A world position projected with the main camera onto the scene's canvas, as a position in the space
    // of the canvas's objects; the position itself when there is no camera or canvas.
    static engine::Vec3 world_to_canvas_point(engine::Vec3 world);

private:
    void ensure_container();
    // Builds the templates of the texts and particles and makes kCopiesAhead copies of each, put away in
    // an inactive holder beside the container.
    void make_copies_ahead();

    // The copies made ahead, by template, taken from the back. Copies of the controller start without any:
    // those objects belong to the original.
    struct CopiesAhead {
        CopiesAhead() = default;
        CopiesAhead(const CopiesAhead&) {}
        CopiesAhead& operator=(const CopiesAhead&) { return *this; }
        engine::Ref<engine::GameObject> holder;
        std::vector<std::pair<std::string, std::vector<engine::Ref<engine::GameObject>>>> by_template;
    };
    CopiesAhead ahead_;
};

}  // namespace game
