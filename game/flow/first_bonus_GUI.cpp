/*
 * Shows and pays the welcome gift. The popup's words and the payment both come from reward(),
 * which splits the same fixed worth, so they agree as long as the player's level stays the same in
 * between.
 */
#include "game/flow/first_bonus_GUI.h"

#include "engine/ui/Text.h"
#include "game/core/economy_helper.h"
#include "game/core/helper.h"
#include "game/garage/home_screen.h"
#include "game/ui/receive_GUI_popup.h"
#include "game/ui/root_popup.h"

namespace game {

reward_split first_bonus_GUI::reward() { return economy_helper::split_reward(kRewardUsd, kGoldShare); }

std::string first_bonus_GUI::reward_words(const reward_split& split) {
    // The cast cuts fractions of gold off the words: 10.9 is written as 10.
    std::string words = helper::format_short_money(static_cast<int>(split.hard_amount)) + " GOLD";
    if (split.soft_amount >= 1) words += " + " + helper::format_short_money(split.soft_amount, 1) + " COINS";
    return words;
}

void first_bonus_GUI::load() {
    first_bonus_GUI* popup = load_root_popup<first_bonus_GUI>(kTemplatePath, "first_bonus_GUI");
    if (!popup) return;
    if (engine::Text* t = popup->reward_txt.get()) t->set_text(reward_words(reward()));
    popup->show(true);
}

void first_bonus_GUI::get_bonus() {
    set_is_first_bonus(true);
    close();
    // Computed once, before the earned value grows below, so the payment and the receipt use the
    // same amounts.
    const reward_split split = reward();
    economy_helper::add_hard(split.hard_amount);
    economy_helper::add_soft(split.soft_amount);
    receive_GUI_popup::load(kMessage, split.hard_amount, 1, split.soft_amount, 0, kRewardUsd * 24000.f,
                            kRewardUsd, split, false);
    economy_helper::add_earned_usd(kRewardUsd);
    if (home_screen* home = home_screen::current()) home->refresh();
}

}  // namespace game
