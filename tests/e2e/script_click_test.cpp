#include <gtest/gtest.h>

#include <algorithm>

#include "E2E.h"

namespace {

// Script clicks go through the same event system as the mouse: clicking the HUD's pause button opens the
// pause popup; a path that names nothing is reported and the run goes on.
TEST(E2EScript, ClickByNameReachesTheButtonAndUnknownPathsAreReported) {
    e2e::Session s;
    const std::string shot = s.dir.file("paused.png");
    const e2e::Run r = s.scene("Level0-1")
                           .seconds(3)
                           .script(
                               "at 1 click pause_btn\n"
                               "at 1.5 click No/Such/Object\n"
                               "at 2 screenshot " +
                               shot + "\n")
                           .run();
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_TRUE(r.wrote_state());
    EXPECT_TRUE(r.logged("_________________ pause _  _ ")) << r.output;
    EXPECT_TRUE(r.logged("script line 2: nothing to click at 'No/Such/Object'"));
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

// A tap at pixel X, Y of the 1280x720 screen (origin top left) is a pointer press and release there: on the
// HUD's pause button in the top-left corner it pauses; the same spot mirrored to the bottom edge does not.
TEST(E2EScript, TapAtAPixelCountsFromTheTopLeft) {
    struct Case {
        const char* tap;
        bool pauses;
    } cases[] = {{"48 48", true}, {"48 672", false}};
    for (const Case& c : cases) {
        e2e::Session s;
        const e2e::Run r =
            s.scene("Level0-1").seconds(2).script(std::string("at 1 tap ") + c.tap + "\n").run();
        ASSERT_EQ(r.exit_code, 0) << r.output;
        ASSERT_TRUE(r.wrote_state());
        EXPECT_EQ(r.logged("_________________ pause _  _ "), c.pauses) << c.tap << "\n" << r.output;
    }
}

}  // namespace
