#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/badge_type.h"

namespace engine {
class GameObject;
}

namespace game {

// The registry of the attention badges, kept on the popup root's object so that it outlives the scenes.
// Badges join when they start and leave when they go; a refresh redraws those of one kind, or all.
class badge_sign_manager : public engine::Component {
    ENGINE_COMPONENT(badge_sign_manager)
public:
    // The objects that carry a registered badge, in order of registration; given when the registry is made.
    std::optional<std::vector<engine::Ref<engine::GameObject>>> list_working;

    // The registry on the popup root, or null when there is no popup root or no badge registered yet.
    static badge_sign_manager* Instance();

    // Registers a badge's object once (the registry is made on the popup root on first use).
    static void add(engine::GameObject* obj);
    // Takes a badge's object off the list.
    static void remove(engine::GameObject* obj);
    // Redraws every registered badge of that kind, or all of them for ALL.
    static void refresh_sign(badge_type kind);
};

}  // namespace game
