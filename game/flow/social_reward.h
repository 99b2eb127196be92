#pragma once
#include <string>

#include "game/ui/social_action.h"

namespace game {

// What the settings screen and its task closures both need: the payment of a paying social task.
struct social_reward {
    // The first confirm of a paying task: marks it done, pays its coins, opens the receipt (the title in
    // upper case) and adds its dollars to the lifetime earned value. Nothing when it was done before. Then
    // logs (category, "end") either way.
    static void pay(const social_action& task, const std::string& category);
};

}  // namespace game
