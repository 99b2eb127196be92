/*
 * Scripts are checked in two stages: ScriptRunner::parse turns text into a time-sorted command
 * list or an error, and a runner built from that list is then played against a fixture engine. The
 * run tests hand the runner the engine's unscaled time before each step of 1/60 s, and most go
 * through Driver, which also calls after_frame once the step is done. Results are read back from
 * Input, from the log, from the screenshot callback or from the engine's quit flag. A runner acts
 * only when it is called, so a command takes effect in the first frame that begins at or after its
 * time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/ScriptRunner.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Op = ScriptRunner::Op;

TEST(CoreScript, ParsesEveryCommandSkipsCommentsAndSortsByTime) {
    std::string err;
    auto cmds = ScriptRunner::parse(
        "# a comment\n"
        "\n"
        "at 2 quit\n"
        "  at 0.5 press Right  \n"
        "at 1 release Right\n"
        "at 0.25 tap 100 600\n"
        "at 1.5 screenshot out/shot one.png\n"
        "at 1.5 click Canvas/HUD/pause_btn\n"
        "at 0 press z\n"
        "at 0 press 7\n"
        "at 0 press Return\n"
        "at 3 pointer-down 1180 600\n"
        "at 4 pointer-up 1180 600\n",
        "s.txt", err);
    ASSERT_TRUE(cmds) << err;
    // One expected command. A command that takes no key has Key::Unknown, and one that takes no
    // text has an empty arg. The screenshot name keeps its inner space, so its arg is the whole
    // rest of the line.
    struct Want {
        double at;
        Op op;
        Key key;
        std::string arg;
        int line;
    } want[] = {
        {0, Op::Press, Key::Z, "", 9},
        {0, Op::Press, Key::Num7, "", 10},
        {0, Op::Press, Key::Return, "", 11},
        {0.25, Op::Tap, Key::Unknown, "", 6},
        {0.5, Op::Press, Key::Right, "", 4},
        {1, Op::Release, Key::Right, "", 5},
        {1.5, Op::Screenshot, Key::Unknown, "out/shot one.png", 7},
        {1.5, Op::Click, Key::Unknown, "Canvas/HUD/pause_btn", 8},
        {2, Op::Quit, Key::Unknown, "", 3},
        {3, Op::PointerDown, Key::Unknown, "", 12},
        {4, Op::PointerUp, Key::Unknown, "", 13},
    };
    // A wrong count must end the test here, because the loop and the point checks below index the
    // list without a bound of their own.
    ASSERT_EQ(cmds->size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        const auto& c = (*cmds)[i];
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(c.at, want[i].at);
        EXPECT_EQ(c.op, want[i].op);
        EXPECT_EQ(c.key, want[i].key);
        EXPECT_EQ(c.arg, want[i].arg);
        EXPECT_EQ(c.line, want[i].line);
    }
    // Points are checked apart from the table, by sorted position: 3 is the tap at 0.25, 9 and 10
    // are the pointer-down at 3 and the pointer-up at 4.
    EXPECT_EQ((*cmds)[3].point, (Vec2{100, 600}));
    EXPECT_EQ((*cmds)[9].point, (Vec2{1180, 600}));
    EXPECT_EQ((*cmds)[10].point, (Vec2{1180, 600}));
}

TEST(CoreScript, MalformedLinesNameTheFileTheLineAndTheReason) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"press Right\n", "s.txt:1: expected 'at T COMMAND'"},
        {"# fine\n\nat 1 jump\n", "s.txt:3: unknown command 'jump'"},
        {"at -1 quit\n", "s.txt:1: bad time '-1'"},
        {"at 1s quit\n", "s.txt:1: bad time '1s'"},
        {"at 1 press\n", "s.txt:1: unknown key ''"},
        {"at 1 release Shift\n", "s.txt:1: unknown key 'Shift'"},
        {"at 1 tap 10\n", "s.txt:1: tap needs X Y"},
        {"at 1 tap 10 20 30\n", "s.txt:1: tap needs X Y"},
        {"at 1 tap x 20\n", "s.txt:1: tap needs X Y"},
        {"at 1 pointer-down 10\n", "s.txt:1: pointer-down needs X Y"},
        {"at 1 pointer-up 10 20 30\n", "s.txt:1: pointer-up needs X Y"},
        {"at 1 click\n", "s.txt:1: click needs a path"},
        {"at 1 screenshot\n", "s.txt:1: screenshot needs a file"},
        {"at 1 quit now\n", "s.txt:1: quit takes no argument"},
        {"at 0 quit\nat 1 press Left\nat 2\n", "s.txt:3: unknown command ''"},
        {"at 1 mouse-click 10\n", "s.txt:1: mouse-click needs X Y"},
        {"at 1 mouse-move 10 20 30\n", "s.txt:1: mouse-move needs X Y"},
        {"at 1 wheel 10 20\n", "s.txt:1: wheel needs X Y N (N not 0)"},
        {"at 1 wheel 10 20 0\n", "s.txt:1: wheel needs X Y N (N not 0)"},
        {"at 1 window 960\n", "s.txt:1: window needs W H"},
        {"at 1 window 0 540\n", "s.txt:1: window needs a width and height from 1 to 16384"},
        {"at 1 wait\n", "s.txt:1: wait needs the text of a log line"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so that the message of the case before cannot pass for
        // this one's.
        std::string err;
        EXPECT_FALSE(ScriptRunner::parse(c.text, "s.txt", err).has_value()) << c.text;
        EXPECT_EQ(err, c.error) << c.text;
    }
}

using CoreScriptRun = testsupport::EngineFixture;

// A wait holds every later command, whatever its time, until its line is logged; the next wait looks only
// at what came after the first was met. Without a window the mouse is pointer 0 at reference pixels.
TEST_F(CoreScriptRun, AWaitHoldsLaterCommandsUntilItsLineIsLogged) {
    std::string err;
    auto cmds = ScriptRunner::parse(
        "at 0 wait ready now\n"
        "at 0 press Space\n"
        "at 0 wait ready now\n"
        "at 0 mouse-down 100 200\n",
        "s.txt", err);
    ASSERT_TRUE(cmds) << err;
    ScriptRunner runner(*cmds, {});
    Input& in = eng->input();
    // No after_frame here: the wait, press and mouse commands are expected to work from
    // before_frame alone.
    auto frame = [&] {
        runner.before_frame(eng->time_state().unscaled_time);
        eng->step_frame(1.0 / 60.0);
    };
    for (int i = 0; i < 5; ++i) frame();
    // The press is due at 0 and five frames have passed, but the wait on the line above it is not
    // met yet.
    EXPECT_FALSE(in.held(Key::Space));
    EXPECT_EQ(runner.waiting_for(), "ready now");
    // The awaited text only has to occur within a logged line: "the game is ready now" contains
    // "ready now".
    Log::info("the game is ready now");
    frame();
    EXPECT_TRUE(in.held(Key::Space));
    // The line that met the first wait does not meet the second.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(in.pointer_list().empty());
    Log::info("ready now, again");
    frame();
    ASSERT_EQ(in.pointer_list().size(), 1u);
    EXPECT_EQ(in.pointer_list()[0].id, 0);
    EXPECT_EQ(in.pointer_list()[0].position, (Vec2{100, 200}));
    EXPECT_EQ(Input::hover_position(), (std::optional<Vec2>{Vec2{100, 200}}));
    // The runner is finished once its last command has run, even though the mouse button was never
    // let go.
    EXPECT_TRUE(runner.finished());
}

// Feeds the runner the way the headless runner does: before each frame, at that frame's unscaled time.
struct Driver {
    // Both are references, so the runner and the engine must outlive the Driver.
    ScriptRunner& runner;
    Engine& eng;
    void frame() {
        runner.before_frame(eng.time_state().unscaled_time);
        eng.step_frame(1.0 / 60.0);
        // The time is read again here, so after_frame gets the time the step moved on to, not the
        // one before_frame got.
        runner.after_frame(eng.time_state().unscaled_time);
    }
};

TEST_F(CoreScriptRun, KeysArePressedAndReleasedAtTheirTimes) {
    std::string err;
    auto cmds = ScriptRunner::parse("at 0.5 press Right\nat 1 release Right\n", "s.txt", err);
    ASSERT_TRUE(cmds) << err;
    ScriptRunner runner(*cmds, {});
    Driver d{runner, *eng};
    // -1 stands for "not seen"; it fails the checks below if the press or the release never shows
    // up.
    double pressed_at = -1, released_at = -1;
    // 90 frames of 1/60 s make 1.5 s, enough to pass the release at 1 s.
    for (int i = 0; i < 90; ++i) {
        d.frame();
        const double now = eng->time_state().unscaled_time;
        if (Input::get_key_down(Key::Right)) pressed_at = now;
        if (Input::get_key_up(Key::Right)) released_at = now;
    }
    // The time is noted after the step, so it may lie up to one frame past the due time but never
    // before it. The extra 1e-9 absorbs the rounding of many added steps.
    EXPECT_NEAR(pressed_at, 0.5, 1.0 / 60 + 1e-9);
    EXPECT_GE(pressed_at, 0.5);
    EXPECT_NEAR(released_at, 1.0, 1.0 / 60 + 1e-9);
    EXPECT_GE(released_at, 1.0);
    EXPECT_FALSE(Input::get_key(Key::Right));
    EXPECT_TRUE(runner.finished());
}

TEST_F(CoreScriptRun, TapPressesAtThePixelAndReleasesOnTheNextFrame) {
    std::string err;
    auto cmds = ScriptRunner::parse("at 0 tap 100 600\n", "s.txt", err);
    ASSERT_TRUE(cmds) << err;
    ScriptRunner runner(*cmds, {});
    Driver d{runner, *eng};
    d.frame();
    ASSERT_EQ(Input::pointers().size(), 1u);
    // A copy, because the next frame changes the pointer list and the id is still needed to find
    // this pointer again.
    const Pointer down = Input::pointers()[0];
    EXPECT_EQ(down.position, (Vec2{100, 600}));
    EXPECT_TRUE(down.held);
    EXPECT_TRUE(down.pressed_this_frame);
    d.frame();
    // Passes whether the lifted pointer is still listed as not held or has already left the list.
    bool still_held = false;
    for (const Pointer& p : Input::pointers()) still_held |= p.id == down.id && p.held;
    EXPECT_FALSE(still_held) << "a tap is lifted on the frame after its press";
    d.frame();
    d.frame();
    EXPECT_TRUE(Input::pointers().empty());
}

// Whether each of two pointers is held, by id order of their press.
std::vector<bool> held_pointers() {
    // The length of the result counts too: a comparison with {true, true} checks that exactly two
    // pointers exist and that both are held.
    std::vector<bool> out;
    for (const Pointer& p : Input::pointers()) out.push_back(p.held);
    return out;
}

TEST_F(CoreScriptRun, APointerPutDownStaysHeldUntilItsPointerUp) {
    std::string err;
    auto cmds = ScriptRunner::parse(
        "at 0 pointer-down 1180 600\n"
        "at 0 pointer-down 100 600\n"
        "at 0.5 pointer-up 1180 600\n"
        "at 1 pointer-up 300 300\n",
        "s.txt", err);
    ASSERT_TRUE(cmds) << err;
    ScriptRunner runner(*cmds, {});
    Driver d{runner, *eng};
    d.frame();
    ASSERT_EQ(held_pointers(), (std::vector<bool>{true, true}));
    // The ids are kept because list positions shift: once the first pointer is gone, the second
    // one moves to index 0.
    const int first = Input::pointers()[0].id, second = Input::pointers()[1].id;
    while (eng->time_state().unscaled_time < 0.5 - 1e-9) d.frame();
    // The loop stops with the clock at about 0.5, before any frame has begun at that time, so the
    // pointer-up has not run yet. The 1e-9 keeps a sum just under 0.5 from costing an extra frame.
    EXPECT_EQ(held_pointers(), (std::vector<bool>{true, true})) << "held for half a second";
    d.frame();
    // The pointer at the named point is lifted; the other one stays down.
    ASSERT_EQ(Input::pointers().size(), 2u);
    // A lifted pointer stays listed for the frame of its release, with released_this_frame set,
    // and is gone one frame later.
    EXPECT_EQ(Input::pointers()[0].id, first);
    EXPECT_TRUE(Input::pointers()[0].released_this_frame);
    EXPECT_TRUE(Input::pointers()[1].held);
    d.frame();
    ASSERT_EQ(Input::pointers().size(), 1u);
    EXPECT_EQ(Input::pointers()[0].id, second);
    // Nothing is down at (300, 300): the pointer still held is lifted there.
    while (eng->time_state().unscaled_time < 1 - 1e-9) d.frame();
    d.frame();
    ASSERT_EQ(Input::pointers().size(), 1u);
    EXPECT_TRUE(Input::pointers()[0].released_this_frame);
    // The lift also moves the pointer, from (100, 600) where it went down to the point named in
    // the script.
    EXPECT_EQ(Input::pointers()[0].position, (Vec2{300, 300}));
    EXPECT_TRUE(runner.finished());
}

TEST_F(CoreScriptRun, APointerUpWithNothingDownIsReportedAndIgnored) {
    std::string err;
    auto cmds = ScriptRunner::parse("at 0 pointer-up 10 10\n", "s.txt", err);
    ASSERT_TRUE(cmds) << err;
    ScriptRunner runner(*cmds, {});
    Driver d{runner, *eng};
    d.frame();
    EXPECT_TRUE(Input::pointers().empty());
    // The message carries the script's own line number, which the parsed command keeps.
    EXPECT_TRUE(Log::contains("script line 1: no pointer is down to lift"));
}

TEST_F(CoreScriptRun, TwoTapsAtOnceAreTwoPointers) {
    std::string err;
    auto cmds = ScriptRunner::parse("at 0 tap 100 600\nat 0 tap 1180 600\n", "s.txt", err);
    ASSERT_TRUE(cmds) << err;
    ScriptRunner runner(*cmds, {});
    Driver d{runner, *eng};
    d.frame();
    ASSERT_EQ(Input::pointers().size(), 2u);
    // Both taps fall due in the same before_frame; the second must not reuse or move the pointer
    // of the first.
    EXPECT_NE(Input::pointers()[0].id, Input::pointers()[1].id);
}

TEST_F(CoreScriptRun, ScreenshotRunsAfterTheFrameAndQuitRequestsTheEnd) {
    std::string err;
    auto cmds =
        ScriptRunner::parse("at 0.1 screenshot a.png\nat 0.1 screenshot b.png\nat 0.2 quit\n", "s.txt", err);
    ASSERT_TRUE(cmds) << err;
    std::vector<std::string> shots;
    // The second of the three callbacks takes the file name and returns whether the file was
    // written. It answers true for a.png and false for b.png, so both log messages below are
    // produced.
    ScriptRunner runner(*cmds, {nullptr, [&](const std::string& f) {
                                    shots.push_back(f);
                                    return f == "a.png";
                                },
                                nullptr});
    Driver d{runner, *eng};
    while (eng->time_state().unscaled_time < 0.1 - 1e-9) d.frame();
    // Every frame so far began before 0.1, so no screenshot was due; the next frame begins at
    // about 0.1 and takes both.
    EXPECT_TRUE(shots.empty());
    d.frame();
    EXPECT_EQ(shots, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_TRUE(Log::contains("screenshot written to a.png"));
    EXPECT_TRUE(Log::contains("screenshot b.png could not be written"));
    EXPECT_FALSE(eng->quit_requested());
    // About 7/60 s have passed here. Five frames bring the clock to 0.2 and the sixth runs the
    // quit, ending at 13/60, which is the 0.2 + 1/60 expected below. The limit of 8 ends the loop
    // if quit never comes.
    for (int i = 0; i < 8 && !eng->quit_requested(); ++i) d.frame();
    EXPECT_TRUE(eng->quit_requested());
    EXPECT_NEAR(eng->time_state().unscaled_time, 0.2 + 1.0 / 60, 1.0 / 60 + 1e-9);
}

}  // namespace
