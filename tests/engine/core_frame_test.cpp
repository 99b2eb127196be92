#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Recorder : Component {
    ENGINE_COMPONENT(Recorder)
public:
    std::vector<std::string>* out = nullptr;
    int fixed = 0;
    void fixed_update() override { ++fixed; }
    void update() override {
        if (out) out->push_back("update");
    }
    void late_update() override {
        if (out) out->push_back("late");
    }

    Routine waits() {
        out->push_back("r.begin");
        co_await next_frame();
        out->push_back("r.next");
        co_await end_of_frame();
        out->push_back("r.eof");
    }
    double resumed_at = -1;
    Routine after(double s, bool real) {
        if (real)
            co_await wait_realtime(s);
        else
            co_await wait_seconds(s);
        resumed_at = Engine::instance().time_state().unscaled_time;
    }
    int ticks = 0;
    Routine forever() {
        for (;;) {
            co_await wait_seconds(0.1);
            ++ticks;
        }
    }
    bool flag = false;
    bool until_done = false;
    Routine until() {
        co_await wait_until([this] { return flag; });
        until_done = true;
    }
    Routine child_then(std::vector<std::string>* log) {
        co_await child(log);
        log->push_back("parent.after");
    }
    Routine child(std::vector<std::string>* log) {
        log->push_back("child.begin");
        co_await next_frame();
        log->push_back("child.end");
    }
};

using CoreFrame = testsupport::EngineFixture;

TEST_F(CoreFrame, FrameOrderUpdateRoutineLateEndOfFrame) {
    std::vector<std::string> log;
    auto* r = GameObject::create("r")->add_component<Recorder>();
    r->out = &log;
    r->start_routine(r->waits());
    EXPECT_EQ(log, (std::vector<std::string>{"r.begin"})) << "a routine runs to its first wait at once";
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"r.begin", "update", "r.next", "late", "r.eof"}));
}

TEST_F(CoreFrame, FixedStepsFollowScaledTime) {
    auto* r = GameObject::create("r")->add_component<Recorder>();
    step();  // start
    r->fixed = 0;
    advance(1.0);
    EXPECT_NEAR(r->fixed, 50, 1);
    Time::set_time_scale(0);
    r->fixed = 0;
    advance(1.0);
    EXPECT_EQ(r->fixed, 0) << "time scale 0 stops the fixed steps";
    Time::set_time_scale(0.5f);
    advance(1.0);
    EXPECT_NEAR(r->fixed, 25, 1);
}

TEST_F(CoreFrame, GameTimeWaitsStopAtScaleZeroRealtimeWaitsGoOn) {
    auto* a = GameObject::create("a")->add_component<Recorder>();
    auto* b = GameObject::create("b")->add_component<Recorder>();
    Time::set_time_scale(0);
    a->start_routine(a->after(0.5, false));
    b->start_routine(b->after(0.5, true));
    advance(1.0);
    EXPECT_LT(a->resumed_at, 0);
    EXPECT_NEAR(b->resumed_at, 0.5, 1.0 / 60 + 1e-6);
    Time::set_time_scale(1);
    advance(0.6);
    EXPECT_GT(a->resumed_at, 0);
}

TEST_F(CoreFrame, ZeroSecondWaitLastsOneFrame) {
    auto* a = GameObject::create("a")->add_component<Recorder>();
    a->start_routine(a->after(0, false));
    EXPECT_LT(a->resumed_at, 0);
    step();
    EXPECT_GT(a->resumed_at, 0);
}

TEST_F(CoreFrame, RoutinesStopWithDeactivationAndByHandle) {
    auto* a = GameObject::create("a")->add_component<Recorder>();
    RoutineHandle h = a->start_routine(a->forever());
    advance(0.55);
    int before = a->ticks;
    EXPECT_GE(before, 4);
    a->game_object()->set_active(false);
    EXPECT_FALSE(h.running());
    a->game_object()->set_active(true);
    advance(0.5);
    EXPECT_EQ(a->ticks, before) << "a deactivated object's routines do not come back";

    RoutineHandle h2 = a->start_routine(a->forever());
    advance(0.25);
    int t2 = a->ticks;
    a->stop_routine(h2);
    advance(0.5);
    EXPECT_EQ(a->ticks, t2);
}

TEST_F(CoreFrame, RoutinesStopWhenTheOwnerIsDestroyed) {
    auto* a = GameObject::create("a")->add_component<Recorder>();
    RoutineHandle h = a->start_routine(a->forever());
    destroy(a->game_object());
    step(30);
    EXPECT_FALSE(h.running());
}

TEST_F(CoreFrame, WaitUntilAndNestedRoutines) {
    auto* a = GameObject::create("a")->add_component<Recorder>();
    a->start_routine(a->until());
    step(3);
    EXPECT_FALSE(a->until_done);
    a->flag = true;
    step();
    EXPECT_TRUE(a->until_done);

    std::vector<std::string> log;
    a->start_routine(a->child_then(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"child.begin"}));
    step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"child.begin", "child.end", "parent.after"}));
}

TEST_F(CoreFrame, HorizontalAxisRampsAndSnaps) {
    press(Key::Right);
    step(10);  // 10/60 s at 3 units/s
    EXPECT_NEAR(Input::get_axis("Horizontal"), 0.5f, 1e-4);
    step(20);
    EXPECT_FLOAT_EQ(Input::get_axis("Horizontal"), 1.f);
    release(Key::Right);
    press(Key::A);
    step();
    EXPECT_NEAR(Input::get_axis("Horizontal"), -0.05f, 1e-4) << "reversing snaps to 0 first";
    release(Key::A);
    step(2);
    EXPECT_FLOAT_EQ(Input::get_axis("Horizontal"), 0.f);
}

// Every key of both axes moves its axis all the way, opposite keys cancel, letting go or a reset of the
// input brings the axis back to rest, and a key of one axis never moves the other.
TEST_F(CoreFrame, EveryAxisKeyMovesItsAxisUntilLetGo) {
    struct Case {
        std::vector<Key> keys;
        float horizontal, vertical;  // where the axes settle while the keys are held
    } cases[] = {
        {{Key::Right}, 1, 0},         {{Key::D}, 1, 0},   {{Key::Left}, -1, 0},  {{Key::A}, -1, 0},
        {{Key::Up}, 0, 1},            {{Key::W}, 0, 1},   {{Key::Down}, 0, -1},  {{Key::S}, 0, -1},
        {{Key::Right, Key::A}, 0, 0}, {{Key::W, Key::Down}, 0, 0}, {{Key::D, Key::S}, 1, -1},
    };
    const auto settles_at = [&](float h, float v, const char* when, std::size_t i) {
        step(30);  // half a second: more than the ramp takes
        EXPECT_FLOAT_EQ(Input::get_axis(Axis::Horizontal), h) << when << " case " << i;
        EXPECT_FLOAT_EQ(Input::get_axis(Axis::Vertical), v) << when << " case " << i;
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        for (Key k : c.keys) press(k);
        settles_at(c.horizontal, c.vertical, "held", i);
        for (Key k : c.keys) release(k);
        settles_at(0, 0, "let go", i);
        for (Key k : c.keys) press(k);
        settles_at(c.horizontal, c.vertical, "held again", i);
        eng->input().reset();
        settles_at(0, 0, "after a reset", i);
    }
}

// An on-screen control holding the axis counts at once, adds to the keys within -1..1, and lets go by owner.
TEST_F(CoreFrame, HeldControlsPushTheAxisAtOnceAndLetGoByOwner) {
    int gas = 0, brake = 0;
    Input& in = eng->input();
    in.hold_axis("Horizontal", &gas, 1);
    EXPECT_FLOAT_EQ(Input::get_axis("Horizontal"), 1.f);
    EXPECT_FLOAT_EQ(Input::get_axis_raw("Horizontal"), 1.f);
    press(Key::Right);
    step(30);
    EXPECT_FLOAT_EQ(Input::get_axis("Horizontal"), 1.f) << "key and control together stay at 1";
    in.hold_axis("Horizontal", &brake, -1);
    EXPECT_FLOAT_EQ(Input::get_axis("Horizontal"), 1.f) << "key +1, gas +1, brake -1";
    in.release_axis(&gas);
    EXPECT_FLOAT_EQ(Input::get_axis("Horizontal"), 0.f) << "key +1, brake -1";
    release(Key::Right);
    step(30);
    EXPECT_FLOAT_EQ(Input::get_axis("Horizontal"), -1.f);
    in.hold_axis("Horizontal", &brake, -1);  // holding again replaces the hold
    EXPECT_FLOAT_EQ(Input::get_axis_raw("Horizontal"), -1.f);
    EXPECT_FLOAT_EQ(Input::get_axis_raw(Axis::Horizontal), -1.f);
    EXPECT_FLOAT_EQ(Input::get_axis_raw(Axis::Vertical), 0.f) << "a hold pushes its own axis only";
    in.release_axis(&brake);
    EXPECT_FLOAT_EQ(Input::get_axis("Horizontal"), 0.f);
    EXPECT_FLOAT_EQ(Input::get_axis("Vertical"), 0.f);
}

// The axes read by value are the axes read by name, keys and holds together, ramping or not.
TEST_F(CoreFrame, AnAxisReadByValueIsTheAxisReadByName) {
    int gas = 0;
    Input& in = eng->input();
    const auto same = [](const char* when) {
        EXPECT_EQ(Input::get_axis(Axis::Horizontal), Input::get_axis("Horizontal")) << when;
        EXPECT_EQ(Input::get_axis(Axis::Vertical), Input::get_axis("Vertical")) << when;
        EXPECT_EQ(Input::get_axis_raw(Axis::Horizontal), Input::get_axis_raw("Horizontal")) << when;
    };
    press(Key::Right);
    press(Key::Down);
    step(5);
    same("ramping");
    in.hold_axis("Horizontal", &gas, -1);
    same("a key and a hold against it");
    step(40);
    same("ramped");
    EXPECT_FLOAT_EQ(Input::get_axis(Axis::Vertical), -1.f);
    in.release_axis(&gas);
    same("let go");
}

// Rests after every update until something wakes it.
struct AxisWatcher : Component {
    ENGINE_COMPONENT(AxisWatcher)
public:
    int updates = 0;
    void on_enable() override { Engine::instance().input().watch_axes(this); }
    void on_disable() override { Engine::instance().input().unwatch_axes(this); }
    void update() override {
        ++updates;
        rest();
    }
};

// A component resting on the raw axes is woken by whatever can move them, and by nothing else: not by the
// smoothed axis ramping, a key pressed again while held or an owner without a hold letting go.
TEST_F(CoreFrame, AComponentRestingOnTheAxesWakesWhenAKeyOrAHoldCanMoveThem) {
    auto* w = GameObject::create("Watcher")->add_component<AxisWatcher>();
    step(3);
    ASSERT_EQ(w->updates, 1);
    int owner = 0;
    Input& in = eng->input();
    struct Case {
        const char* what;
        std::function<void()> act;
        bool wakes;
    } cases[] = {
        {"nothing", [] {}, false},
        {"a key goes down", [&] { press(Key::Right); }, true},
        {"the smoothed axis ramps on", [] {}, false},
        {"the same key again while held", [&] { press(Key::Right); }, false},
        {"the key goes up", [&] { release(Key::Right); }, true},
        {"a control holds the axis", [&] { in.hold_axis("Horizontal", &owner, 1); }, true},
        {"it lets go", [&] { in.release_axis(&owner); }, true},
        {"an owner without a hold lets go", [&] { in.release_axis(&owner); }, false},
        {"a reset", [&] { in.reset(); }, true},
    };
    for (const Case& c : cases) {
        const int before = w->updates;
        c.act();
        step(3);
        EXPECT_EQ(w->updates - before, c.wakes ? 1 : 0) << c.what;
    }
    // A watcher that is gone is dropped: a later change reaches nothing.
    destroy(w->game_object());
    step();
    press(Key::Left);
    step();
}

TEST_F(CoreFrame, KeyDownAndUpLastOneFrame) {
    press(Key::Escape);
    step();
    EXPECT_TRUE(Input::get_key_down(Key::Escape));
    EXPECT_TRUE(Input::get_key(Key::Escape));
    step();
    EXPECT_FALSE(Input::get_key_down(Key::Escape));
    release(Key::Escape);
    step();
    EXPECT_TRUE(Input::get_key_up(Key::Escape));
    EXPECT_FALSE(eng->input().any_down());
    step();
    EXPECT_FALSE(Input::get_key_up(Key::Escape));

    // Whether any key went down follows the presses, and a taken press counts as none.
    press(Key::A);
    step();
    EXPECT_TRUE(eng->input().any_down());
    eng->input().consume_key_presses();
    EXPECT_FALSE(eng->input().any_down());
    EXPECT_FALSE(Input::get_key_down(Key::A));
    release(Key::A);
    press(Key::A);
    step();
    EXPECT_TRUE(eng->input().any_down()) << "released and pressed again within one frame";
    step();
    EXPECT_FALSE(eng->input().any_down());
}

TEST_F(CoreFrame, SeveralPointersHeldAtOnce) {
    auto& in = eng->input();
    in.pointer_event(1, {100, 600}, PointerPhase::Down);
    in.pointer_event(2, {1180, 600}, PointerPhase::Down);
    step();
    ASSERT_EQ(Input::pointers().size(), 2u);
    in.pointer_event(1, {100, 600}, PointerPhase::Up);
    step();
    step();
    ASSERT_EQ(Input::pointers().size(), 1u);
    EXPECT_EQ(Input::pointers()[0].id, 2);
    EXPECT_TRUE(Input::pointers()[0].held);
}

// ---- scenes ----

struct Keeper : Component {
    ENGINE_COMPONENT(Keeper)
public:
    static Ref<Keeper> instance;
    void awake() override {
        if (instance && instance.get() != this) {
            destroy(game_object());
            return;
        }
        instance = this;
        dont_destroy_on_load(game_object());
    }
};
Ref<Keeper> Keeper::instance;

TEST_F(CoreFrame, ScenesReplaceObjectsKeepKeptFirst) {
    Keeper::instance.reset();
    Engine::register_scene("TestA", [] {
        GameObject::create("a-only");
        GameObject::create("keeper")->add_component<Keeper>();
    });
    Engine::register_scene("TestB", [] {
        GameObject::create("b-only");
        GameObject::create("keeper")->add_component<Keeper>();
    });
    ASSERT_TRUE(eng->load_scene_now("TestA"));
    Keeper* first = Keeper::instance.get();
    advance(1.0);
    EXPECT_NEAR(Time::time_since_level_load(), 1.0, 0.02);
    SceneManager::load_scene("TestB");
    EXPECT_EQ(SceneManager::active_scene_name(), "TestA") << "loads at the end of the frame";
    step();
    EXPECT_EQ(SceneManager::active_scene_name(), "TestB");
    EXPECT_EQ(GameObject::find("a-only"), nullptr);
    EXPECT_NE(GameObject::find("b-only"), nullptr);
    step();
    EXPECT_EQ(Keeper::instance.get(), first);
    EXPECT_EQ(GameObject::find_game_objects_with_tag("Untagged").size(), 2u) << "b-only and the first keeper";
    EXPECT_LT(Time::time_since_level_load(), 0.05);

    auto op = SceneManager::load_scene_async("TestA");
    EXPECT_FALSE(op->is_done);
    step(4);
    EXPECT_TRUE(op->is_done);
    EXPECT_EQ(SceneManager::active_scene_name(), "TestA");
}

// ---- the whole frame ----

struct Stage : Component {
    ENGINE_COMPONENT(Stage)
public:
    std::string label;
    std::vector<std::string>* out = nullptr;
    std::function<void()> on_update;
    void fixed_update() override { out->push_back(label + ".fixed"); }
    void update() override {
        out->push_back(label + ".update");
        if (on_update) {
            auto f = std::move(on_update);
            on_update = nullptr;
            f();
        }
    }
    void late_update() override { out->push_back(label + ".late"); }
    void on_destroy() override { out->push_back(label + ".destroy"); }
    Routine at_end() {
        co_await end_of_frame();
        out->push_back(label + ".eof");
    }
    Routine after_update() {
        co_await next_frame();
        out->push_back(label + ".routine");
    }
};

TEST_F(CoreFrame, FixedStepsComeFirstAndDestroysThenSceneLoadsCloseTheFrame) {
    std::vector<std::string> log;
    Engine::register_scene("OrderScene", [&log] { log.push_back("scene"); });
    auto* driver = GameObject::create("driver")->add_component<Stage>();
    driver->label = "driver";
    driver->out = &log;
    dont_destroy_on_load(driver->game_object());
    auto* victim = GameObject::create("victim")->add_component<Stage>();
    victim->label = "victim";
    victim->out = &log;
    step();

    // A frame with a fixed step: every fixed step before any update.
    bool had_fixed = false;
    for (int i = 0; i < 5 && !had_fixed; ++i) {
        log.clear();
        step();
        had_fixed = !log.empty() && log.front().find(".fixed") != std::string::npos;
    }
    ASSERT_TRUE(had_fixed);
    size_t first_update = 0;
    while (first_update < log.size() && log[first_update].find(".fixed") != std::string::npos) ++first_update;
    for (size_t i = first_update; i < log.size(); ++i)
        EXPECT_EQ(log[i].find(".fixed"), std::string::npos) << "no fixed step after the updates: " << log[i];

    // update -> routines -> late_update -> end-of-frame routines -> destroys -> the pending scene load.
    driver->start_routine(driver->after_update());
    driver->on_update = [&] {
        driver->start_routine(driver->at_end());
        destroy(victim->game_object());
        SceneManager::load_scene("OrderScene");
    };
    log.clear();
    step();
    std::vector<std::string> seen;
    for (const auto& e : log)
        if (e.find(".fixed") == std::string::npos && e.rfind("victim.update", 0) != 0 &&
            e.rfind("victim.late", 0) != 0)
            seen.push_back(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"driver.update", "driver.routine", "driver.late", "driver.eof",
                                              "victim.destroy", "scene"}));
    EXPECT_EQ(SceneManager::active_scene_name(), "OrderScene");
}

// Subsystems that each work at some points of the frame: every one is called where it works, in the order
// the subsystems were added, frame after frame, including one added after the frame had begun to run.
// Overrides every hook of the frame.
// Waits for the end of the frame taken in every way a routine can take one: started in a late update and
// waiting at once, as a child started by another routine, resumed in the update pass, and resumed at the end
// of a frame to wait for the next, after frames in which no routine waited for it.
struct EndWaiter : Component {
    ENGINE_COMPONENT(EndWaiter)
public:
    std::vector<std::string>* out = nullptr;
    bool start_in_late = false;
    bool start_in_update = false;
    void update() override {
        if (!start_in_update) return;
        start_in_update = false;
        start_routine(at_end("update"));
    }
    void late_update() override {
        if (!start_in_late) return;
        start_in_late = false;
        start_routine(at_end("late"));
    }
    Routine at_end(std::string label) {
        co_await end_of_frame();
        out->push_back(label + ".eof@" + std::to_string(Engine::instance().frame_count()));
    }
    Routine parent() {
        co_await at_end("child");
        out->push_back("parent.after@" + std::to_string(Engine::instance().frame_count()));
    }
    Routine later() {
        co_await next_frame();
        co_await end_of_frame();
        out->push_back("later.eof@" + std::to_string(Engine::instance().frame_count()));
    }
    Routine every_end(int times) {
        for (int i = 0; i < times; ++i) {
            co_await end_of_frame();
            out->push_back("every.eof@" + std::to_string(Engine::instance().frame_count()));
        }
    }
};

TEST_F(CoreFrame, EveryWaitForTheEndOfTheFrameEndsThere) {
    std::vector<std::string> log;
    auto* w = GameObject::create("w")->add_component<EndWaiter>();
    w->out = &log;
    step();
    step();  // frames with no routine waiting for their end
    std::uint64_t f = Engine::instance().frame_count();
    auto at = [](const char* label, std::uint64_t frame) { return std::string(label) + "@" + std::to_string(frame); };

    w->start_in_late = true;
    step();
    EXPECT_EQ(log, (std::vector<std::string>{at("late.eof", f + 1)}));

    log.clear();
    step();
    w->start_routine(w->parent());
    step();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{at("child.eof", f + 3), at("parent.after", f + 4)}));

    log.clear();
    w->start_routine(w->later());
    step();
    EXPECT_EQ(log, (std::vector<std::string>{at("later.eof", f + 5)}));

    log.clear();
    w->start_routine(w->every_end(3));
    for (int i = 0; i < 4; ++i) step();
    EXPECT_EQ(log, (std::vector<std::string>{at("every.eof", f + 6), at("every.eof", f + 7), at("every.eof", f + 8)}));

    // Two waits ending at the same end of frame end in the order their routines were started, whichever
    // was taken first: the one started in the update waits before the older one resumed after the update.
    log.clear();
    w->start_routine(w->later());
    w->start_in_update = true;
    step();
    EXPECT_EQ(log, (std::vector<std::string>{at("later.eof", f + 10), at("update.eof", f + 10)}));
}

struct AllHooks : Subsystem {
    std::vector<std::string>* out;
    explicit AllHooks(std::vector<std::string>* o) : out(o) {}
    const char* name() const override { return "all hooks"; }
    void on_input() override { out->push_back("a.input"); }
    void on_fixed_step(double) override { out->push_back("a.step"); }
    void on_after_update() override { out->push_back("a.after"); }
    void on_render() override { out->push_back("a.render"); }
    void on_end_frame() override { out->push_back("a.end"); }
};
// Overrides only its input and end-of-frame hooks; the rest are the base's.
struct InputAndEnd : Subsystem {
    std::vector<std::string>* out;
    explicit InputAndEnd(std::vector<std::string>* o) : out(o) {}
    const char* name() const override { return "input and end"; }
    void on_input() override { out->push_back("b.input"); }
    void on_end_frame() override { out->push_back("b.end"); }
};
// Overrides only the render hook.
struct RenderOnly : Subsystem {
    std::vector<std::string>* out;
    explicit RenderOnly(std::vector<std::string>* o) : out(o) {}
    const char* name() const override { return "render only"; }
    void on_render() override { out->push_back("c.render"); }
};

TEST_F(CoreFrame, SubsystemsAreCalledWhereTheyWorkInTheOrderTheyWereAdded) {
    std::vector<std::string> log;
    eng->add_subsystem(std::make_unique<AllHooks>(&log));
    eng->add_subsystem(std::make_unique<InputAndEnd>(&log));
    auto frame_with_a_step = [&] {
        for (int i = 0; i < 5; ++i) {
            log.clear();
            step();
            if (std::find(log.begin(), log.end(), "a.step") != log.end()) return;
        }
        FAIL() << "no fixed step in five frames";
    };
    for (int round = 0; round < 3; ++round) {
        frame_with_a_step();
        EXPECT_EQ(log, (std::vector<std::string>{"a.input", "b.input", "a.step", "a.after", "a.render", "a.end",
                                                 "b.end"}));
    }
    eng->add_subsystem(std::make_unique<RenderOnly>(&log));
    for (int round = 0; round < 3; ++round) {
        frame_with_a_step();
        EXPECT_EQ(log, (std::vector<std::string>{"a.input", "b.input", "a.step", "a.after", "a.render",
                                                 "c.render", "a.end", "b.end"}));
    }
}

// A subsystem asked for before there is one, then added; and the same classes asked of an engine made
// after the first is gone (the answers are kept between look-ups).
TEST_F(CoreFrame, ASubsystemLookUpFollowsSubsystemsAddedLaterAndANewEngine) {
    std::vector<std::string> log;
    EXPECT_EQ(eng->subsystem<RenderOnly>(), nullptr);
    auto render_only = std::make_unique<RenderOnly>(&log);
    RenderOnly* added = render_only.get();
    eng->add_subsystem(std::move(render_only));
    EXPECT_EQ(eng->subsystem<RenderOnly>(), added);
    EXPECT_EQ(eng->subsystem<RenderOnly>(), added);  // asked again: the kept answer

    // A second subsystem of a class already found leaves the first as the answer.
    eng->add_subsystem(std::make_unique<RenderOnly>(&log));
    EXPECT_EQ(eng->subsystem<RenderOnly>(), added);

    // Another engine, with as many subsystems as the first had at its last look-up but none of that class.
    restart_in_editor();
    eng->add_subsystem(std::make_unique<AllHooks>(&log));
    eng->add_subsystem(std::make_unique<InputAndEnd>(&log));
    EXPECT_EQ(eng->subsystem<RenderOnly>(), nullptr);
    auto again = std::make_unique<RenderOnly>(&log);
    RenderOnly* added_again = again.get();
    eng->add_subsystem(std::move(again));
    EXPECT_EQ(eng->subsystem<RenderOnly>(), added_again);
}

TEST_F(CoreFrame, TimeScaleZeroStopsGameTimeAndLeavesUnscaledTimeRunning) {
    step(6);
    const float game_time = Time::time();
    const float real_time = Time::unscaled_time();
    Time::set_time_scale(0);
    step(30);
    EXPECT_EQ(Time::time(), game_time);
    EXPECT_EQ(Time::delta_time(), 0.f);
    EXPECT_NEAR(Time::unscaled_time() - real_time, 0.5f, 1e-4f);
    EXPECT_NEAR(Time::unscaled_delta_time(), 1.f / 60.f, 1e-6f);
    Time::set_time_scale(2);
    step(30);
    EXPECT_NEAR(Time::time() - game_time, 1.f, 1e-3f);
    EXPECT_EQ(Time::fixed_delta_time(), 0.02f);
}

}  // namespace

// A component that logs its per-frame calls and rests or wakes when told, from inside a phase or between
// frames.
struct Sleeper : Component {
    ENGINE_COMPONENT(Sleeper)
public:
    std::vector<std::string>* out = nullptr;
    bool rest_in_update = false;
    void update() override {
        out->push_back(name() + ".update");
        if (rest_in_update) {
            rest_in_update = false;
            rest();
        }
    }
    void late_update() override { out->push_back(name() + ".late"); }
    void on_disable() override { out->push_back(name() + ".disable"); }
};

TEST_F(CoreFrame, ARestingComponentLeavesTheFrameUntilWokenOrEnabledAgain) {
    struct Case {
        const char* what;
        // Done to "a" after a frame in which it rested during its update.
        std::function<void(Sleeper& a)> then;
        std::vector<std::string> next_frame;
    };
    const std::vector<Case> cases = {
        {"left resting", [](Sleeper&) {}, {"b.update", "b.late"}},
        // The update list had not yet passed it since the rest, so there it keeps its place; the late list
        // had dropped it, so there it goes last.
        {"woken", [](Sleeper& a) { a.wake(); }, {"a.update", "b.update", "b.late", "a.late"}},
        {"disabled and enabled",
         [](Sleeper& a) {
             a.set_enabled(false);
             a.set_enabled(true);
         },
         {"a.update", "b.update", "b.late", "a.late"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();  // a fresh engine per case
        SetUp();
        std::vector<std::string> log;
        auto* a = GameObject::create("a")->add_component<Sleeper>();
        auto* b = GameObject::create("b")->add_component<Sleeper>();
        a->out = b->out = &log;
        step();  // start
        log.clear();
        a->rest_in_update = true;
        step();
        EXPECT_EQ(log, (std::vector<std::string>{"a.update", "b.update", "b.late"}))
            << "a rest taken in the update skips the late update of the same frame";
        EXPECT_TRUE(a->resting());
        log.clear();
        c.then(*a);
        std::erase(log, "a.disable");
        step();
        EXPECT_EQ(log, c.next_frame);
    }
}

TEST_F(CoreFrame, AComponentWokenBeforeTheFrameDropsItKeepsItsPlace) {
    std::vector<std::string> log;
    auto* a = GameObject::create("a")->add_component<Sleeper>();
    auto* b = GameObject::create("b")->add_component<Sleeper>();
    a->out = b->out = &log;
    step();
    log.clear();
    a->rest();
    a->wake();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"a.update", "b.update", "a.late", "b.late"}));
    EXPECT_FALSE(a->resting());
}

// A component that rests until a game time and logs the game time of every update it gets.
struct Alarm : Component {
    ENGINE_COMPONENT(Alarm)
public:
    double wake_time = 0;
    std::vector<double> updates;
    void update() override {
        const double now = static_cast<double>(Time::time());
        updates.push_back(now);
        if (now < wake_time) rest_until(wake_time);
    }
};

TEST_F(CoreFrame, ARestUntilAGameTimeEndsInTheFirstFrameThatReachesIt) {
    struct Case {
        const char* what;
        std::function<void(Alarm& a, const std::function<void(int)>& step)> meanwhile;  // done while it rests
        int updates_while_resting;                               // updates before the wake time
    };
    const std::vector<Case> cases = {
        {"left alone", [](Alarm&, const std::function<void(int)>&) {}, 0},
        {"paused for a while", [](Alarm&, const std::function<void(int)>& step) {
             Time::set_time_scale(0);
             step(30);
             Time::set_time_scale(1);
         }, 0},
        // Woken early it looks once, rests again, and the first rest's wake is spent harmlessly.
        {"woken early", [](Alarm& a, const std::function<void(int)>& step) {
             a.wake();
             step(1);
         }, 1},
        {"switched off and on", [](Alarm& a, const std::function<void(int)>& step) {
             a.game_object()->set_active(false);
             step(5);
             a.game_object()->set_active(true);
             step(1);
         }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        auto* a = GameObject::create("a")->add_component<Alarm>();
        step();  // start
        a->wake_time = static_cast<double>(Time::time()) + 0.5 + 1.0 / 120.0;  // between two frames
        step();
        ASSERT_TRUE(a->resting());
        a->updates.clear();
        c.meanwhile(*a, [this](int n) { step(n); });
        EXPECT_EQ(static_cast<int>(a->updates.size()), c.updates_while_resting);
        a->updates.clear();
        std::size_t frames_reaching_it = 0;
        for (int i = 0; i < 40; ++i) {
            step();
            if (eng->time_state().time >= a->wake_time) ++frames_reaching_it;
        }
        ASSERT_FALSE(a->updates.empty());
        EXPECT_LT(a->updates.front(), a->wake_time + 1.0 / 60.0) << "woken in the first frame that reached it";
        EXPECT_EQ(a->updates.size(), frames_reaching_it) << "and every frame after, none before";
    }
}

TEST_F(CoreFrame, AComponentDestroyedWhileItRestsUntilATimeIsNeverWoken) {
    auto* a = GameObject::create("a")->add_component<Alarm>();
    auto* keep = GameObject::create("b")->add_component<Alarm>();
    step();
    a->wake_time = keep->wake_time = static_cast<double>(Time::time()) + 0.2;
    step();
    destroy(a->game_object());
    step();  // gone at the end of this frame, before its wake
    step(20);
    EXPECT_GE(keep->updates.size(), 8u);
    EXPECT_GE(keep->updates.back(), keep->wake_time);
}

// The angle helpers give, bit for bit, what the remainder formula gives, in range and out of it, at the
// edges and for values that are no number.
TEST(CoreMath, AngleWrapsMatchTheRemainderBitForBit) {
    auto wrap_ref = [](float a) {
        float r = std::fmod(a, 360.f);
        if (r < 0) r += 360.f;
        return r;
    };
    auto delta_ref = [](float from, float to) {
        float d = std::fmod(to - from, 360.f);
        if (d > 180.f) d -= 360.f;
        if (d <= -180.f) d += 360.f;
        return d;
    };
    auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {0.f,         -0.f,       1e-7f, -1e-7f, 179.99998f, 180.f, 180.00002f, -180.f,
                            -179.99998f, 359.99997f, 360.f, -360.f, 725.5f,     -725.5f, 1e7f,     -1e7f,
                            nan,         std::numeric_limits<float>::infinity()};
    for (float a : values) {
        EXPECT_EQ(bits(engine::math::wrap360(a)), bits(wrap_ref(a))) << a;
        for (float b : values)
            EXPECT_EQ(bits(engine::math::delta_angle(a, b)), bits(delta_ref(a, b))) << a << " " << b;
    }
    // Whole turns either way and the floats either side of them (a zero keeps the angle's sign), the
    // edges where the remainder is worked out differently, and a sweep through every magnitude.
    std::vector<float> more = {16777216.f, -16777216.f, 16777215.f, -16777215.f, 16777218.f, -16777218.f,
                               3.4e38f, -3.4e38f, -1e-45f, -std::numeric_limits<float>::infinity()};
    for (int turns : {1, 2, 3, 7, 100, 4661, 46603, 46604}) {
        for (float sign : {1.f, -1.f}) {
            const float whole = sign * 360.f * static_cast<float>(turns);
            more.insert(more.end(), {whole, std::nextafter(whole, 0.f), std::nextafter(whole, 2 * whole)});
        }
    }
    for (std::uint32_t b = 0; b <= 0x7f800000u; b += 997) {
        more.push_back(std::bit_cast<float>(b));
        more.push_back(-std::bit_cast<float>(b));
    }
    for (float a : more) ASSERT_EQ(bits(engine::math::wrap360(a)), bits(wrap_ref(a))) << a;
}

// A point's smooth damp is, bit for bit, each of its axes damped alone (the spring's constants are shared
// between the axes, never their state), step after step; the damp closes in without passing the target.
TEST(CoreMath, APointDampsAsItsAxesDoAlone) {
    auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float smooth_time, max_speed, dt;
    } cases[] = {{0.f, inf, 1.f / 60},
                 {0.1f, inf, 1.f / 60},
                 {0.3f, 2.f, 1.f / 60},
                 {0.3f, inf, 0.f},
                 {0.05f, inf, 0.5f}};
    for (const Case& c : cases) {
        engine::Vec3 point{1.f, -2.f, -15.f}, point_velocity{0.5f, 0.f, -3.f};
        float axis[3] = {point.x, point.y, point.z}, axis_velocity[3] = {0.5f, 0.f, -3.f};
        const engine::Vec3 target{7.25f, 3.f, -15.5f};
        const float target_axis[3] = {target.x, target.y, target.z};
        for (int step = 0; step < 30; ++step) {
            point =
                engine::math::smooth_damp(point, target, point_velocity, c.smooth_time, c.max_speed, c.dt);
            for (int i = 0; i < 3; ++i)
                axis[i] = engine::math::smooth_damp(axis[i], target_axis[i], axis_velocity[i], c.smooth_time,
                                                    c.max_speed, c.dt);
            EXPECT_EQ(bits(point.x), bits(axis[0])) << c.smooth_time << " step " << step;
            EXPECT_EQ(bits(point.y), bits(axis[1])) << c.smooth_time << " step " << step;
            EXPECT_EQ(bits(point.z), bits(axis[2])) << c.smooth_time << " step " << step;
            EXPECT_EQ(bits(point_velocity.x), bits(axis_velocity[0])) << c.smooth_time << " step " << step;
            EXPECT_EQ(bits(point_velocity.z), bits(axis_velocity[2])) << c.smooth_time << " step " << step;
            EXPECT_LE(point.x, target.x);
            EXPECT_GE(point.z, target.z);
        }
        if (c.dt > 0 && c.max_speed == inf) {
            EXPECT_NEAR(point.x, target.x, 0.05f) << c.smooth_time;
        }
    }
}

namespace {
// Logs its updates and late updates; what the first one does to the others runs once, in its update.
struct Actor : Component {
    ENGINE_COMPONENT(Actor)
public:
    std::string label;
    std::vector<std::string>* out = nullptr;
    std::function<void()> in_update;
    std::function<void()> in_late;
    std::function<void()> in_disable;
    void update() override {
        out->push_back(label + ".update");
        if (auto f = std::exchange(in_update, nullptr)) f();
    }
    void late_update() override {
        out->push_back(label + ".late");
        if (auto f = std::exchange(in_late, nullptr)) f();
    }
    void on_disable() override {
        if (auto f = std::exchange(in_disable, nullptr)) f();
    }
};
}  // namespace

// What the first of three components does to the others in the middle of a frame's phases: each later one
// is called, or not, in the place the frame's order gives it, in that frame and in the next.
TEST_F(CoreFrame, ThePhasesFollowWhatAnEarlierComponentChangesInTheMiddleOfThem) {
    struct Objects {
        Actor* a;
        Actor* b;
        Actor* c;
        GameObject* holder;  // b's parent
        std::vector<std::string>* log;
    };
    struct Case {
        const char* what;
        std::function<void(Objects&)> in_a_update;
        std::vector<std::string> this_frame;
        std::vector<std::string> next_frame;
    };
    auto add_actor = [](Objects& o, const std::string& label, Transform* parent) {
        auto* made = GameObject::create(label, parent)->add_component<Actor>();
        made->label = label;
        made->out = o.log;
        return made;
    };
    const std::vector<std::string> all = {"a.update", "b.update", "c.update", "a.late", "b.late", "c.late"};
    const std::vector<Case> cases = {
        {"nothing", [](Objects&) {}, all, all},
        {"b's object switched off",
         [](Objects& o) { o.b->game_object()->set_active(false); },
         {"a.update", "c.update", "a.late", "c.late"},
         {"a.update", "c.update", "a.late", "c.late"}},
        {"b's parent switched off",
         [](Objects& o) { o.holder->set_active(false); },
         {"a.update", "c.update", "a.late", "c.late"},
         {"a.update", "c.update", "a.late", "c.late"}},
        // Back on before either list reached it: it keeps its places.
        {"b's object switched off and on",
         [](Objects& o) {
             o.b->game_object()->set_active(false);
             o.b->game_object()->set_active(true);
         },
         all, all},
        // Off in the update, back on in a's late update: the update list dropped it, so there it goes last
        // from the next frame; the late list had not reached it.
        {"b's object switched off, on again in the late update",
         [](Objects& o) {
             o.b->game_object()->set_active(false);
             o.a->in_late = [&o] { o.b->game_object()->set_active(true); };
         },
         {"a.update", "c.update", "a.late", "b.late", "c.late"},
         {"a.update", "c.update", "b.update", "a.late", "b.late", "c.late"}},
        // b's on_disable switches its own object back on, which enables b again before either list reached it.
        {"b's object switched back on by its own on_disable",
         [](Objects& o) {
             o.b->in_disable = [&o] { o.b->game_object()->set_active(true); };
             o.b->game_object()->set_active(false);
         },
         all, all},
        {"b disabled",
         [](Objects& o) { o.b->set_enabled(false); },
         {"a.update", "c.update", "a.late", "c.late"},
         {"a.update", "c.update", "a.late", "c.late"}},
        {"b disabled and enabled again",
         [](Objects& o) {
             o.b->set_enabled(false);
             o.b->set_enabled(true);
         },
         all, all},
        {"b destroyed",
         [](Objects& o) { destroy(o.b->game_object()); },
         {"a.update", "c.update", "a.late", "c.late"},
         {"a.update", "c.update", "a.late", "c.late"}},
        // Made mid-frame, it starts in the next frame and is called after those made before it.
        {"d made under b's parent",
         [add_actor](Objects& o) { add_actor(o, "d", o.holder->transform()); },
         all,
         {"a.update", "b.update", "c.update", "d.update", "a.late", "b.late", "c.late", "d.late"}},
        // Made and switched off at once, it never starts: switched on in the next frame's update by a, it
        // starts in the frame after.
        {"d made switched off",
         [add_actor](Objects& o) {
             Actor* d = add_actor(o, "d", nullptr);
             d->game_object()->set_active(false);
             o.a->in_update = [d] { d->game_object()->set_active(true); };
         },
         all, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();  // a fresh engine per case
        SetUp();
        std::vector<std::string> log;
        Objects o{};
        o.log = &log;
        o.a = add_actor(o, "a", nullptr);
        o.holder = GameObject::create("holder");
        o.b = add_actor(o, "b", o.holder->transform());
        o.c = add_actor(o, "c", nullptr);
        step();  // start
        log.clear();
        o.a->in_update = [&o, &c] { c.in_a_update(o); };
        step();
        EXPECT_EQ(log, c.this_frame);
        log.clear();
        step();
        EXPECT_EQ(log, c.next_frame);
    }
}

namespace {
// A parent routine that waits for a child ticking every frame; the parent's frame holds `held` while it runs.
struct Nest : Component {
    ENGINE_COMPONENT(Nest)
public:
    int child_ticks = 0;
    bool parent_after = false;
    Routine ticking() {
        for (;;) {
            co_await next_frame();
            ++child_ticks;
        }
    }
    Routine parent(std::shared_ptr<int> held) {
        co_await ticking();
        parent_after = held != nullptr;
    }
    // Its frame keeps the argument it was started with until the routine's frame is let go.
    Routine brief(std::shared_ptr<int> held) {
        co_await next_frame();
        co_await next_frame();
    }
};
}  // namespace

// However a routine is stopped, the child it waits on stops with it at the end of that frame, and what the
// parent's frame held is let go then, whether or not any other routine ended in that frame.
TEST_F(CoreFrame, AStoppedRoutineStopsItsChildAndLetsGoOfItsFrameAtTheEndOfTheFrame) {
    struct Case {
        const char* what;
        std::function<void(Nest& n, RoutineHandle& h)> stop;
    };
    const std::vector<Case> cases = {
        {"by its handle", [](Nest&, RoutineHandle& h) { h.stop(); }},
        {"by its owner", [](Nest& n, RoutineHandle& h) { n.stop_routine(h); }},
        {"with all its owner's routines", [](Nest& n, RoutineHandle&) { n.stop_all_routines(); }},
        {"by the owner's deactivation",
         [](Nest& n, RoutineHandle&) {
             n.game_object()->set_active(false);
             n.game_object()->set_active(true);
         }},
        {"by the owner's destruction", [](Nest& n, RoutineHandle&) { destroy(n.game_object()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        auto* n = GameObject::create("n")->add_component<Nest>();
        auto held = std::make_shared<int>(1);
        std::weak_ptr<int> watch = held;
        RoutineHandle h = n->start_routine(n->parent(std::move(held)));
        step(3);
        ASSERT_EQ(n->child_ticks, 3);
        ASSERT_FALSE(watch.expired());
        c.stop(*n, h);
        step();
        EXPECT_FALSE(h.running());
        EXPECT_TRUE(watch.expired()) << "the stopped routine's frame is gone at the end of the frame";
        if (c.what != std::string("by the owner's destruction")) {
            const int ticks = n->child_ticks;
            step(3);
            EXPECT_EQ(n->child_ticks, ticks) << "the child stopped with its parent";
            EXPECT_FALSE(n->parent_after);
        }
    }
}

TEST_F(CoreFrame, AFinishedRoutineLetsGoOfItsFrameAtTheEndOfTheFrameItFinishedIn) {
    auto* n = GameObject::create("n")->add_component<Nest>();
    n->start_routine(n->ticking());  // goes on throughout
    auto held = std::make_shared<int>(1);
    std::weak_ptr<int> watch = held;
    n->start_routine(n->brief(std::move(held)));
    step();
    EXPECT_FALSE(watch.expired());
    step();  // brief finishes
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(n->child_ticks, 2);
}
