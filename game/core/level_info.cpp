/*
 * Joins the four fields of a level row into one labelled line, in declaration order, with the
 * fractional values formatted by NumberFormat.
 */
#include "game/core/level_info.h"

#include "engine/core/NumberFormat.h"

namespace game {

std::string level_info::to_string() const {
    using engine::NumberFormat;
    return "level " + std::to_string(level) + ", gain_percent " + NumberFormat::general(gain_percent) +
           ", usd_request " + NumberFormat::general(usd_request) + ", usd_request_total " +
           NumberFormat::general(usd_request_total);
}

}  // namespace game
