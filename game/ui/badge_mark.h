#pragma once
#include "game/ui/badge_type.h"

namespace game {

// An attention badge as the registry redraws it, without including the badge: badge_sign is the one
// implementation, and it joins and leaves the registry (badge_sign_manager) itself.
class badge_mark {
public:
    badge_type type = badge_type::ALL;

    // Shows or hides the picture by its kind's rule.
    virtual void refresh() = 0;

protected:
    ~badge_mark() = default;
};

}  // namespace game
