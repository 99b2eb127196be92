#include <gtest/gtest.h>

#include <algorithm>

#include "E2E.h"

namespace {

bool has_line(const nlohmann::json& state, const std::string& line) {
    const auto& log = state["log"];
    return std::any_of(log.begin(), log.end(),
                       [&](const nlohmann::json& l) { return l.get<std::string>() == line; });
}

// Script clicks go through the same event system as the mouse: clicking the HUD's pause button opens the
// pause popup; a path that names nothing is reported and the run goes on.
TEST(E2EScript, ClickByNameReachesTheButtonAndUnknownPathsAreReported) {
    e2e::TempDir d("click");
    d.write("s.txt",
            "at 1 click pause_btn\n"
            "at 1.5 click No/Such/Object\n"
            "at 2 screenshot " +
                d.file("paused.png") + "\n");
    auto r =
        e2e::run_game("--headless --data-dir " + d.path.string() + " --scene Level0-1 --seconds 3 --script " +
                      d.file("s.txt") + " --state-out " + d.file("state.json"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    auto state = e2e::read_json(d.file("state.json"));
    ASSERT_FALSE(state.is_discarded());
    EXPECT_TRUE(has_line(state, "_________________ pause _  _ ")) << r.output;
    EXPECT_TRUE(has_line(state, "script line 2: nothing to click at 'No/Such/Object'"));
    EXPECT_TRUE(std::filesystem::exists(d.file("paused.png")));
    EXPECT_GT(std::filesystem::file_size(d.file("paused.png")), 1000u);
}

// A tap at pixel X, Y of the 1280x720 screen (origin top left) is a pointer press and release there: on the
// HUD's pause button in the top-left corner it pauses; the same spot mirrored to the bottom edge does not.
TEST(E2EScript, TapAtAPixelCountsFromTheTopLeft) {
    struct Case {
        const char* tap;
        bool pauses;
    } cases[] = {{"48 48", true}, {"48 672", false}};
    for (const Case& c : cases) {
        e2e::TempDir d("tap");
        d.write("s.txt", std::string("at 1 tap ") + c.tap + "\n");
        auto r = e2e::run_game("--headless --data-dir " + d.path.string() +
                               " --scene Level0-1 --seconds 2 --script " + d.file("s.txt") + " --state-out " +
                               d.file("state.json"));
        ASSERT_EQ(r.exit_code, 0) << r.output;
        auto state = e2e::read_json(d.file("state.json"));
        ASSERT_FALSE(state.is_discarded());
        EXPECT_EQ(has_line(state, "_________________ pause _  _ "), c.pauses) << c.tap << "\n" << r.output;
    }
}

}  // namespace
