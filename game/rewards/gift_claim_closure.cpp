#include "game/rewards/gift_claim_closure.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/FacebookController.h"
#include "game/core/analytics_v3.h"

namespace game {

void gift_claim_closure::claim() const {
    if (!can_pay.ask()) {
        engine::Log::warning("daily gift: no home screen to pay the gift of day " +
                             std::to_string(record.day));
        return;
    }
    const int n = record.day;
    gift_day_record(n, amount, is_hard).save();
    pay.emit(usd, info.label, is_hard, n, info.multiplier);
    FacebookController::sendEvent("DailyGiftCollected", {{"Day", info.day}});
    std::string action = info.label;
    std::replace(action.begin(), action.end(), ' ', '_');
    analytics_v3::log("gift", action, "");
}

}  // namespace game
