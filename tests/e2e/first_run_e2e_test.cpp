#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "E2E.h"

namespace {

namespace prefs = game::prefs;

// A new player's first launch: consent, the tutorial on the home screen, its play control into the first
// race, the chest at the first flag, and the welcome gift on the way home. The next launch opens neither.
TEST(E2EFirstRun, TutorialLeadsIntoTheFirstRaceAndTheWelcomeGiftWaitsAtHome) {
    e2e::Session s;
    const e2e::Run first = s.seconds(44)
                               .script(
                                   "at 0.5 click yes_btn\n"
                                   "at 0.8 click continue_btn\n"
                                   "at 2.2 click next_btn\n"
                                   "at 2.7 click gas_btn\n"
                                   "at 3.2 click brake_btn\n"
                                   "at 3.7 click group_brake_air/play_btn\n"
                                   "at 4.5 press Right\n"
                                   "at 32 release Right\n"
                                   "at 34 click open_chest_btn\n"
                                   "at 36 click ok_btn\n"
                                   "at 38 click home_btn\n"
                                   "at 40.5 click get_btn\n"
                                   "at 42 click ok_btn\n")
                               .run();
    ASSERT_EQ(first.exit_code, 0) << first.output;
    ASSERT_TRUE(first.wrote_state());
    EXPECT_EQ(first.scene(), "Home") << first.output;
    EXPECT_TRUE(first.logged("_________________ play _ vehicle _ 0")) << first.output;
    EXPECT_EQ(first.pref(prefs::level_stars(0)), 1) << "the first flag of map 0 was reached";
    EXPECT_EQ(first.pref(prefs::tutorial_show), 1);
    EXPECT_EQ(first.pref(prefs::is_first_bonus), 1);
    EXPECT_EQ(first.pref(prefs::hard_currency), 10.0);
    EXPECT_GE(first.pref(prefs::earned_usd).get<double>(), 0.9 - 1e-6);
    EXPECT_EQ(s.analytics_messages("tutorial"),
              (std::vector<std::string>{"step_1", "step_2", "press_gas", "step_2", "press_brake", "step_3",
                                        "play"}));

    const e2e::Run again = s.seconds(2).run();
    ASSERT_EQ(again.exit_code, 0) << again.output;
    EXPECT_EQ(again.scene(), "Home");
    EXPECT_FALSE(again.logged("_________________ popup _ show _ tutorial")) << again.output;
    EXPECT_FALSE(again.logged("_________________ popup _ show _ first_bonus_GUI")) << again.output;
    EXPECT_EQ(again.pref(prefs::hard_currency), 10.0);
}

// The same first launch on the keyboard alone, past the consent answer: Return presses each screen's main
// button (CONTINUE, NEXT, PLAY, OPEN, OK, TAKE, COLLECT) and Escape leaves the result screen for home.
TEST(E2EFirstRun, TheKeyboardAloneLeadsFromConsentThroughTheFirstRaceHome) {
    e2e::Session s;
    std::string script = "at 0.5 click yes_btn\n";
    auto key = [&](double at, const char* k) {
        script += "at " + std::to_string(at) + " press " + k + "\nat " + std::to_string(at + 0.05) + " release " +
                  k + "\n";
    };
    key(0.8, "Return");  // CONTINUE
    key(2.2, "Return");  // NEXT
    key(3.7, "Return");  // PLAY
    script += "at 4.5 press Right\nat 32 release Right\n";
    key(34, "Return");  // OPEN the chest
    key(36, "Return");  // OK
    key(38, "Escape");  // HOME
    key(40.5, "Return");  // TAKE the welcome gift
    key(42, "Return");    // COLLECT
    const e2e::Run r = s.seconds(44).script(script).run();
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_TRUE(r.wrote_state());
    EXPECT_EQ(r.scene(), "Home") << r.output;
    EXPECT_EQ(r.pref(prefs::level_stars(0)), 1) << r.output;
    EXPECT_EQ(r.pref(prefs::is_first_bonus), 1) << r.output;
    EXPECT_EQ(r.pref(prefs::hard_currency), 10.0) << r.output;
    EXPECT_EQ(s.analytics_messages("tutorial"), (std::vector<std::string>{"step_1", "step_2", "play"}));
}

}  // namespace
