#pragma once

namespace content {

// Registers "vesk/prefab/popup/gift_GUI", the daily gift popup: four day cards, each with its title, a
// waiting part (the countdown "tomorrow_txt"), a claim part ("get_btn") and a received part ("unit_txt"
// with its coin and gold icons), and the popup's own countdown "tomorrow_txt" under the cards.
void register_gift_template();

}  // namespace content
