#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "E2E.h"

namespace {

// Centres of the HUD's pedals on the 1280x720 screen: the gas pedal in the bottom-right corner, the brake
// pedal in the bottom-left one.
constexpr const char* kGasPedal = "1174 581";
constexpr const char* kBrakePedal = "116 616";

namespace prefs = game::prefs;

// The numbers of a recorded channel, "a;b;c".
std::vector<float> samples(const e2e::Run& r, const prefs::made_key<const char*>& key) {
    std::vector<float> out;
    if (!r.has_pref(key)) return out;
    std::stringstream in(r.pref(key).get<std::string>());
    std::string piece;
    while (std::getline(in, piece, ';')) out.push_back(std::stof(piece));
    return out;
}

e2e::Run run(e2e::Session& s, const std::string& script, double seconds) {
    return s.scene("Level0-1").seconds(seconds).script(script).run();
}

// The mouse held down on the gas pedal, and nothing else, drives the first map to its first flag.
TEST(E2EPedalPointer, MouseHeldOnTheGasPedalReachesTheFirstFlag) {
    e2e::Session s;
    const e2e::Run r = run(s, std::string("at 0 pointer-down ") + kGasPedal + "\n", 45);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_TRUE(r.wrote_state());
    EXPECT_TRUE(r.logged("_________________ play _ gas _ press")) << r.output;
    ASSERT_TRUE(r.has_pref(prefs::level_stars(0))) << "the first flag was not reached\n" << r.output;
    EXPECT_EQ(r.pref(prefs::level_stars(0)), 1);
    EXPECT_GE(r.int_pref(prefs::last_distance(0)), 260);
}

// The mouse held down on the brake pedal backs the car up; then the pause popup's exit ends the run, which
// stores the way the body went (the ghost's x channel).
TEST(E2EPedalPointer, MouseHeldOnTheBrakePedalBacksTheCarUp) {
    e2e::Session s;
    const e2e::Run r = run(s,
                           std::string("at 0 pointer-down ") + kBrakePedal + "\nat 5 pointer-up " +
                               kBrakePedal + "\nat 5.2 click pause_btn\nat 5.5 click Exit_btn\n",
                           6);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_TRUE(r.wrote_state());
    EXPECT_TRUE(r.logged("_________________ play _ brake _ press")) << r.output;
    EXPECT_TRUE(r.logged("ReleaseGasBrake"));
    const std::vector<float> x = samples(r, prefs::ghost_channel(0, 1));
    ASSERT_GT(x.size(), 100u) << "no run was stored\n" << r.output;
    EXPECT_LT(x.back(), x.front() - 3.f) << "from x " << x.front() << " to " << x.back();
}

}  // namespace
