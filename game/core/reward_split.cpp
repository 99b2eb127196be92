/*
 * Builds one line of text from the five amounts: the dollar total, both currency amounts, then the
 * dollar share behind each currency.
 */
#include "game/core/reward_split.h"

#include "engine/core/NumberFormat.h"

namespace game {

std::string reward_split::to_string() const {
    using engine::NumberFormat;
    return "$" + NumberFormat::general(usd_total) + ", " + NumberFormat::general(hard_amount) + " hard, " +
           NumberFormat::general(soft_amount) + " soft, $" + NumberFormat::general(usd_hard) + " hard, $" +
           NumberFormat::general(usd_soft) + " soft";
}

}  // namespace game
