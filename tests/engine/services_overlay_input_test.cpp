#include <gtest/gtest.h>

#include "engine/core/Settings.h"
#include "engine/services/DesktopAds.h"
#include "engine/services/Services.h"
#include "ui_test_support.h"

using namespace engine;

namespace {

class VideoOverlayInput : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Services::install_desktop();
        Services::ads().initialize(Settings::ad_app_key());
        step();
    }
};

// The simulated video covers the screen: a press on it, its close button included, never reaches the
// button of the game that lies under it.
TEST_F(VideoOverlayInput, PressesOnTheVideoDoNotReachTheGameBelow) {
    std::vector<std::string> log;
    GameObject* canvas = make_canvas();
    GameObject* under = make_box("under", canvas, {0, 0, 1280, 720});
    auto* probe = under->add_component<uitest::PointerProbe>();
    probe->log = &log;
    probe->label = "under";

    Services::ads().show_rewarded_video();
    step();
    tap({640, 360});
    EXPECT_TRUE(Services::ads().is_showing());
    tap(DesktopAds::close_button_rect().center());
    EXPECT_FALSE(Services::ads().is_showing());
    EXPECT_TRUE(log.empty()) << log.front();

    tap({640, 360});
    EXPECT_FALSE(log.empty()) << "with the video gone the game gets its presses again";
}

}  // namespace
