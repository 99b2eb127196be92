#pragma once
#include <optional>
#include <string>

#include "game/core/reward_split.h"
#include "game/ui/popup_core.h"

namespace game {

// The reward receipt. Only the entry point that payers call is here so far; it shows nothing yet.
class receive_GUI_popup : public popup_core {
    ENGINE_COMPONENT(receive_GUI_popup)
public:
    // Opens the receipt with the amounts of a reward that the caller has already paid.
    static void load(const std::string& /*message*/, float /*gold*/, int /*gold_image*/, double /*coins*/,
                     int /*coin_image*/, float /*exp*/, float /*reward_usd*/,
                     const std::optional<reward_split>& /*split*/, bool /*flag*/) {}
};

}  // namespace game
