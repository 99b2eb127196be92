#include "game/rewards/gift_day_record.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "game/core/pref_keys.h"

namespace game {

std::string gift_day_record::data_key(int day) { return prefs::gift_day_data(day).name; }

std::string gift_day_record::kind_key(int day) { return prefs::gift_day_is_hard(day).name; }

void gift_day_record::load() {
    const std::string key = data_key(day);
    const std::string text = prefs::get(prefs::gift_day_data(day));
    const std::optional<double> parsed = engine::NumberFormat::parse_double(text);
    if (parsed && std::isfinite(*parsed)) {
        amount = *parsed;
    } else {
        engine::Log::warning("daily gift: stored amount under '" + key + "' is not a number; read as 0");
        amount = 0;
    }
    is_hard = prefs::get(prefs::gift_day_is_hard(day)) == 1;
}

void gift_day_record::save() const {
    prefs::set(prefs::gift_day_data(day), engine::NumberFormat::fixed(amount, 0));
    prefs::set(prefs::gift_day_is_hard(day), is_hard ? 1 : 0);
}

}  // namespace game
