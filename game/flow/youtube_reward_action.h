#pragma once
#include "game/ui/social_action.h"

namespace game {

// The settings screen's task of the maker's video channel. Made afresh for every press; its confirm
// opens the channel and pays the reward the first time.
class youtube_reward_action {
public:
    social_action sm{"Subscribe", "Subscribe youtube channel", 0.03f};

    void on_done() const;
};

}  // namespace game
