/*
 * Pays a claimed daily gift by reading the gold or coin balance and writing back the sum. The
 * claim is saved first, the receipt opens after the credit, and the earned value is added before
 * the redraw that depends on it.
 */
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "game/core/economy_helper.h"
#include "game/core/language_text.h"
#include "game/flow/home_GUI.h"
#include "game/rewards/daily_reward_v2.h"
#include "game/ui/receive_GUI_popup.h"

namespace game {

void home_GUI::daily_bonus_user(float usd, const std::string& label, bool gold, int n, float multiplier) {
    daily_reward_v2::save_reward();
    // The popup shows the slot as received before the receipt opens above it.
    daily_reward_v2::load();

    float gold_amount = 0.f;
    int gold_image = -1;
    double coin_amount = 0;
    int coin_image = -1;
    // Exactly one currency is credited; the other keeps amount 0 and image -1 for the receipt. A
    // gold amount of exactly 1 selects image 0, any other amount image 1.
    if (gold) {
        gold_amount = usd / economy_helper::get_usd_per_hard() * multiplier;
        economy_helper::set_hard(economy_helper::get_hard() + gold_amount);
        gold_image = gold_amount == 1.f ? 0 : 1;
    } else {
        coin_amount = static_cast<double>(usd) * economy_helper::get_soft_per_usd() * multiplier;
        economy_helper::set_soft(economy_helper::get_soft() + coin_amount);
        coin_image = n == 2 ? 1 : 2;
    }
    engine::Log::info("gold_amount: " + engine::NumberFormat::general(gold_amount));

    receive_GUI_popup::load(language_text::text_todays_gift() + ": " + label, gold_amount, gold_image,
                            coin_amount, coin_image, usd * 24000.f, usd, std::nullopt, false);
    economy_helper::add_earned_usd(usd);
    refresh();
}

}  // namespace game
