#pragma once
#include <string>
#include <vector>

#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeSocial.h"
#include "engine/services/Services.h"
#include "game/core/FacebookController.h"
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

    std::vector<std::string> messages(const std::string& category) const {
        return analytics_messages(*fakes.analytics, category);
    }

    engine::FakeServices fakes;
};

}  // namespace testsupport
