// The coin amount, unit value and purchase of a coin pack: the shop screen's side of exchange_offer.
#include <cstdint>
#include <optional>

#include "game/core/FacebookController.h"
#include "game/core/economy_helper.h"
#include "game/core/exchange_offer.h"
#include "game/core/helper.h"
#include "game/core/language_text.h"
#include "game/ui/shop_GUI.h"
#include "game/flow/home_GUI.h"
#include "game/ui/receive_GUI_popup.h"

namespace game {

double exchange_offer::get_coin_amount() const {
    const double gain = economy_helper::get_current_level().gain_percent;
    const float bonus_sum = bonus + 1.f;
    return static_cast<double>(price) * economy_helper::get_soft_per_hard_base() * (gain + 1.0) *
           static_cast<double>(bonus_sum) * 5.0;
}

float exchange_offer::get_unit_value() const { return price * economy_helper::get_usd_per_hard(); }

bool exchange_offer::buy(int id) const {
    const float gold = economy_helper::get_hard();
    if (gold < price) return false;

    // Taken once, before the earned value grows below: the pack pays at the level the player had when
    // buying, even when the exchange's experience reaches the next level.
    const double coins = get_coin_amount();
    const float usd_per_exp = economy_helper::get_usd_per_exp();

    economy_helper::spend_hard(price);
    economy_helper::add_soft(coins);

    receive_GUI_popup::load(helper::Capitalize(language_text::text_successful()), 0.f, -1, coins, id,
                            price * usd_per_exp * 24000.f, get_unit_value(), std::nullopt, true);

    // The gold counter counts down; the coins arrive with the receipt's fly-in.
    if (shop_GUI* shop = shop_GUI::Instance.get()) shop->set_money_text(-static_cast<double>(price), 0, 0);

    economy_helper::add_earned_usd(price * usd_per_exp);

    if (home_GUI* home = home_GUI::Instance.get()) home->refresh();

    FacebookController::sendEvent("CoinsBought", {{"Id", static_cast<std::int64_t>(id)}});
    return true;
}

}  // namespace game
