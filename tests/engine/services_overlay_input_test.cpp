#include <gtest/gtest.h>

#include "engine/core/Settings.h"
#include "engine/services/DesktopAds.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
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

// Nor do keys: a button under the video that a key presses stays unpressed while it plays.
TEST_F(VideoOverlayInput, KeysPressedDuringTheVideoDoNotReachTheGameBelow) {
    int clicks = 0;
    GameObject* canvas = make_canvas();
    GameObject* under = make_box("resume", canvas, {540, 320, 200, 80});
    auto* button = under->add_component<Button>();
    button->add_shortcut(Key::Return);
    button->on_click().add_listener([&] { ++clicks; });

    Services::ads().show_rewarded_video();
    step();
    tap_key(Key::Return);
    EXPECT_TRUE(Services::ads().is_showing());
    EXPECT_EQ(clicks, 0);
    tap(DesktopAds::close_button_rect().center());
    tap_key(Key::Return);
    EXPECT_EQ(clicks, 1) << "with the video gone the keys reach the game again";
}

}  // namespace
