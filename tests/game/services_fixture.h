#pragma once
#include <string>
#include <vector>

#include "engine/core/Preferences.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeSocial.h"
#include "engine/services/Services.h"
#include "game/core/FacebookController.h"
#include "game/core/pref_keys.h"
#include "support/EngineFixture.h"

namespace testsupport {

// The "message" parameters of the recorded analytics events with this category, in order.
inline std::vector<std::string> analytics_messages(const engine::FakeAnalytics& analytics,
                                                   const std::string& category) {
    std::vector<std::string> out;
    for (const auto& e : analytics.events)
        if (e.name == category)
            for (const auto& [k, v] : e.parameters)
                if (k == "message") out.push_back(v);
    return out;
}

// A headless engine with the phone SDK stand-ins installed, the social SDK ready (app events go out at
// once) and the page controller's statics cleared before and after each test.
class ServicesFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        fakes = engine::Services::install_fakes();
        fakes.social->set_initialized(true);
        game::FacebookController::reset_statics();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        game::FacebookController::reset_statics();
    }

    // A returning player: the tutorial and the welcome gift of the first visits are behind them, so neither
    // covers the home screen. Seed it again after a test wipes the store or restarts the engine.
    static void past_first_visits() {
        engine::Preferences::set_int(game::prefs::tutorial_show.name, 1);
        engine::Preferences::set_int(game::prefs::is_first_bonus.name, 1);
    }

    std::vector<std::string> messages(const std::string& category) const {
        return analytics_messages(*fakes.analytics, category);
    }

    engine::FakeServices fakes;
};

}  // namespace testsupport
