#pragma once
#include <string>
#include <utility>

#include "game/core/pref_keys.h"

namespace game {

// A one-time social task (rate the game, subscribe to the video channel, like the social page, look at
// more games) with its reward in dollars and its done mark in the preference store, kept under the task's
// title followed by "social_mark".
class social_action {
public:
    std::string title;
    std::string id;
    float reward_usd = 0.f;

    social_action() = default;
    social_action(std::string id_, std::string title_, float reward_usd_)
        : title(std::move(title_)), id(std::move(id_)), reward_usd(reward_usd_) {}

    // True when the reward is exactly 0.
    bool has_no_reward() const { return reward_usd == 0.f; }
    std::string get_done_key() const { return prefs::social_mark(title).name; }
    bool get_is_done() const;
    void set_is_done(bool done) const;
    // The reward in coins at the player's current level.
    double get_reward_coins() const;
};

}  // namespace game
