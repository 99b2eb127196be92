#pragma once
#include "game/ui/social_action.h"

namespace game {

// The settings screen's task of the maker's page on the social network. Made afresh for every press;
// its confirm opens the page and pays the reward the first time.
class fb_reward_action {
public:
    social_action sm{"like", "like facebook page", 0.03f};

    void on_done() const;
};

}  // namespace game
