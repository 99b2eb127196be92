#pragma once
#include "engine/core/Component.h"
#include "game/flow/badge_type.h"

namespace game {

// The recommendation mark on a home control, of one kind. Only the kind is here so far; it draws nothing.
class badge_sign : public engine::Component {
    ENGINE_COMPONENT(badge_sign)
public:
    badge_type type = badge_type::ALL;
};

}  // namespace game
