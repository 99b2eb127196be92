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

bool has_line(const nlohmann::json& state, const std::string& line) {
    const auto& log = state["log"];
    return std::any_of(log.begin(), log.end(),
                       [&](const nlohmann::json& l) { return l.get<std::string>() == line; });
}

std::vector<float> samples(const nlohmann::json& state, const std::string& key) {
    std::vector<float> out;
    if (!state["prefs"].contains(key)) return out;
    std::stringstream in(state["prefs"][key]["value"].get<std::string>());
    std::string piece;
    while (std::getline(in, piece, ';')) out.push_back(std::stof(piece));
    return out;
}

e2e::RunResult run(const e2e::TempDir& d, double seconds) {
    return e2e::run_game("--headless --data-dir " + d.path.string() + " --scene Level0-1 --seconds " +
                         std::to_string(seconds) + " --script " + d.file("s.txt") + " --state-out " +
                         d.file("state.json"));
}

// The mouse held down on the gas pedal, and nothing else, drives the first map to its first flag.
TEST(E2EPedalPointer, MouseHeldOnTheGasPedalReachesTheFirstFlag) {
    e2e::TempDir d("pedal-gas");
    d.write("s.txt", std::string("at 0 pointer-down ") + kGasPedal + "\n");
    auto r = run(d, 45);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    auto j = e2e::read_json(d.file("state.json"));
    ASSERT_FALSE(j.is_discarded());
    EXPECT_TRUE(has_line(j, "_________________ play _ gas _ press")) << r.output;
    ASSERT_TRUE(j["prefs"].contains("level_stars0")) << "the first flag was not reached\n" << r.output;
    EXPECT_EQ(j["prefs"]["level_stars0"]["value"], 1);
    EXPECT_GE(j["prefs"]["LastDistance0"]["value"].get<int>(), 260);
}

// The mouse held down on the brake pedal backs the car up; then the pause popup's exit ends the run, which
// stores the way the body went (the ghost's x channel).
TEST(E2EPedalPointer, MouseHeldOnTheBrakePedalBacksTheCarUp) {
    e2e::TempDir d("pedal-brake");
    d.write("s.txt", std::string("at 0 pointer-down ") + kBrakePedal + "\nat 5 pointer-up " + kBrakePedal +
                         "\nat 5.2 click pause_btn\nat 5.5 click Exit_btn\n");
    auto r = run(d, 6);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    auto j = e2e::read_json(d.file("state.json"));
    ASSERT_FALSE(j.is_discarded());
    EXPECT_TRUE(has_line(j, "_________________ play _ brake _ press")) << r.output;
    EXPECT_TRUE(has_line(j, "ReleaseGasBrake"));
    const std::vector<float> x = samples(j, "Ghost_0_1");
    ASSERT_GT(x.size(), 100u) << "no run was stored\n" << r.output;
    EXPECT_LT(x.back(), x.front() - 3.f) << "from x " << x.front() << " to " << x.back();
}

}  // namespace
