#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "E2E.h"

namespace {

namespace prefs = game::prefs;

// Width and height from a PNG file's header; zero when the file is no PNG.
std::pair<std::uint32_t, std::uint32_t> png_size(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    if (!in || h[0] != 0x89 || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    auto be = [&](int at) {
        return (std::uint32_t{h[at]} << 24) | (std::uint32_t{h[at + 1]} << 16) |
               (std::uint32_t{h[at + 2]} << 8) | std::uint32_t{h[at + 3]};
    };
    return {be(16), be(20)};
}

// The first run to the first flag; on the result screen the player shares, and once the share is over
// and the chest is opened the result screen's buttons are there and the next run starts.
TEST(E2EShare, ResultScreenShareWritesTheSquareAndHandsItToTheShareSheet) {
    e2e::Session s;
    const e2e::Run r = s.scene("Level0-1")
                           .seconds(44)
                           .script(
                               "at 0 press Right\n"
                               "at 35 click share_btn\n"
                               "at 37 click open_chest_btn\n"
                               "at 39 click ok_btn\n"
                               "at 41 click next_btn\n")
                           .run();
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_TRUE(r.wrote_state());
    ASSERT_EQ(r.lines_containing("_________________ game_over _ success"), 1) << r.output;

    const std::string square = s.dir.file("screenshotSquare.png");
    EXPECT_EQ(r.lines_containing("share sheet: file \"" + square + "\" subject \"Bracken Rush\" text \"\\n"),
              1)
        << r.output;
    EXPECT_EQ(r.lines_containing(" #brackenrush\\n\" title \"Share via...\""), 1) << r.output;
    EXPECT_EQ(png_size(square), (std::pair<std::uint32_t, std::uint32_t>{720, 720}));
    EXPECT_EQ(png_size(s.dir.file("screenshot.png")), (std::pair<std::uint32_t, std::uint32_t>{1280, 720}));
    EXPECT_EQ(r.lines_containing("nothing to click"), 0) << r.output;
    EXPECT_EQ(r.lines_containing("GameManager.init_play"), 2) << "the next run started";
}

// A vehicle bought in the garage opens the share popup over the home screen; its share writes the square
// of the screen with the popup on it, the popup closes, and the new vehicle races.
TEST(E2EShare, SharePopupOfANewVehicleSharesTheScreen) {
    e2e::Session s;
    const e2e::Run r = s.returning_player()
                           .consented()
                           .pref(prefs::soft_currency, "300001")
                           .seconds(9)
                           .script(
                               "at 0.5 click item_garage\n"
                               "at 1.5 tap 1100 330\n"
                               "at 3 click unlock_btn\n"
                               "at 4 click panel/share_btn\n"
                               "at 7 click panel/close_btn\n"
                               "at 8 click play_btn\n")
                           .run();
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_TRUE(r.wrote_state());
    const std::string square = s.dir.file("screenshotSquare.png");
    EXPECT_EQ(r.lines_containing("_________________ share _ unlock_car _ "), 1) << r.output;
    EXPECT_EQ(r.lines_containing("share sheet: file \"" + square + "\""), 1) << r.output;
    EXPECT_EQ(png_size(square), (std::pair<std::uint32_t, std::uint32_t>{720, 720}));
    EXPECT_EQ(r.lines_containing("nothing to click"), 0) << r.output;
    EXPECT_EQ(r.scene(), "Level0-1");
    EXPECT_EQ(r.pref(prefs::selected_car), 1);
}

}  // namespace
