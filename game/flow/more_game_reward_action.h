#pragma once
#include "game/ui/social_action.h"

namespace game {

// The settings screen's task of more games from the maker. Made afresh for every press; its confirm
// opens the maker's page in the store and pays the reward the first time.
class more_game_reward_action {
public:
    social_action sm{"more game", "explore more game", 0.02f};

    void on_done() const;
};

}  // namespace game
