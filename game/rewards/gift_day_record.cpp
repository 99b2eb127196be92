#include "game/rewards/gift_day_record.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Preferences.h"

namespace game {

std::string gift_day_record::data_key(int day) { return std::to_string(day) + "gift_day_data data"; }

std::string gift_day_record::kind_key(int day) { return std::to_string(day) + "gift_day_data is_hard"; }

void gift_day_record::load() {
    const std::string key = data_key(day);
    const std::string text = engine::Preferences::get_string(key, "0");
    const std::optional<double> parsed = engine::NumberFormat::parse_double(text);
    if (parsed && std::isfinite(*parsed)) {
        amount = *parsed;
    } else {
        engine::Log::warning("daily gift: stored amount under '" + key + "' is not a number; read as 0");
        amount = 0;
    }
    is_hard = engine::Preferences::get_int(kind_key(day), 0) == 1;
}

void gift_day_record::save() const {
    engine::Preferences::set_string(data_key(day), engine::NumberFormat::fixed(amount, 0));
    engine::Preferences::set_int(kind_key(day), is_hard ? 1 : 0);
}

}  // namespace game
