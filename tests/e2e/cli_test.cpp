#include <gtest/gtest.h>

#include "E2E.h"

namespace {

TEST(E2ECli, StateFileHoldsSceneFramesPrefsAndLog) {
    e2e::TempDir d("state");
    auto r =
        e2e::run_game("--headless --data-dir " + d.path.string() + " --frames 30 --pref SelectedCar=int:2 " +
                      "--pref Name=string:hello --pref Vol=float:0.5 --state-out " + d.file("state.json"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    auto j = e2e::read_json(d.file("state.json"));
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["frames"], 30);
    EXPECT_NEAR(j["time"].get<double>(), 0.5, 1e-9);
    EXPECT_EQ(j["prefs"]["SelectedCar"]["type"], "int");
    EXPECT_EQ(j["prefs"]["SelectedCar"]["value"], 2);
    EXPECT_EQ(j["prefs"]["Name"]["value"], "hello");
    EXPECT_EQ(j["prefs"]["Vol"]["type"], "float");
    EXPECT_TRUE(j["log"].is_array());
    EXPECT_TRUE(std::filesystem::exists(d.file("prefs.sqlite")));
}

TEST(E2ECli, SecondsCountSimulatedTimeAndQuitStopsEarly) {
    e2e::TempDir d("secs");
    auto r = e2e::run_game("--headless --data-dir " + d.path.string() + " --seconds 2 --state-out " +
                           d.file("s.json"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(e2e::read_json(d.file("s.json"))["frames"], 120);

    d.write("quit.txt", "# stop after one second\n\nat 1 quit\n");
    r = e2e::run_game("--headless --data-dir " + d.path.string() + " --seconds 5 --script " +
                      d.file("quit.txt") + " --state-out " + d.file("q.json"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_LE(e2e::read_json(d.file("q.json"))["frames"].get<int>(), 62);
}

TEST(E2ECli, BadInputsGiveOneLineErrorsAndExitTwo) {
    e2e::TempDir d("bad");
    d.write("bad.txt", "at 0 press Right\nat x press Left\n");
    d.write("badkey.txt", "at 1 press Banana\n");
    struct Case {
        std::string args;
        std::string expect;
    } cases[] = {
        {"--scene NoSuchScene", "unknown scene 'NoSuchScene'"},
        {"--script " + d.file("bad.txt"), "bad.txt:2: bad time 'x'"},
        {"--script " + d.file("badkey.txt"), "badkey.txt:1: unknown key 'Banana'"},
        {"--script " + d.file("missing.txt"), "cannot read the script"},
        {"--pref nonsense", "--pref needs KEY=TYPE:VALUE"},
        {"--pref K=int:abc", "is not a int"},
        {"--frames ten", "--frames needs a number"},
        {"--clock 2024-13-01T00:00:00", "--clock needs YYYY-MM-DDTHH:MM:SS"},
        {"--clock tomorrow", "--clock needs YYYY-MM-DDTHH:MM:SS"},
    };
    for (const auto& c : cases) {
        auto r = e2e::run_game("--headless --data-dir " + d.path.string() + " " + c.args);
        EXPECT_EQ(r.exit_code, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.expect), std::string::npos) << c.args << "\n" << r.output;
    }
    auto r = e2e::run_game("--headless --data-dir /etc/passwd/sub --frames 1");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.output.find("not writable"), std::string::npos) << r.output;
}

// The headless demo runs the start scene for 10 simulated seconds, writes a screenshot into the data
// folder and says where.
TEST(E2ECli, DemoRunsTenSecondsAndWritesItsScreenshot) {
    e2e::TempDir d("demo");
    auto r =
        e2e::run_game("--headless --demo --data-dir " + d.path.string() + " --state-out " + d.file("s.json"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(e2e::read_json(d.file("s.json"))["frames"], 600);
    EXPECT_NE(r.output.find("demo screenshot: " + d.file("demo.png")), std::string::npos) << r.output;
    ASSERT_TRUE(std::filesystem::exists(d.file("demo.png")));
    EXPECT_GT(std::filesystem::file_size(d.file("demo.png")), 1000u);
}

}  // namespace
