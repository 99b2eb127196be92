/*
 * Checks the easing curves as plain functions, then runs tweens on live objects and looks at where
 * they stand after a counted number of frames. A tween is started by a static call, advances as
 * the fixture steps the engine, and writes to its object's transform or to a setter until its time
 * is up. Thirty frames take a one-second linear tween half way, so a frame is 1/60 s and the frame
 * counts below follow from the durations.
 */
#include "engine/ui/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/TweenSystem.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Tweens : public testsupport::EngineFixture {};

TEST(Ease, CurvesAtSamplePoints) {
    struct Case {
        Ease ease;
        float t, want;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutSine, 0.25f, 0.146446609f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::OutExpo, 0.1f, 0.5f},
        {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const Case& c : cases) EXPECT_NEAR(ease::evaluate(c.ease, c.t), c.want, 1e-5f) << ease::name(c.ease);
    // Every curve starts at 0 and ends at 1.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        // The enumerators are walked by number with InOutBounce as the last, so a curve added
        // after it would not be reached here.
        Ease e = static_cast<Ease>(i);
        EXPECT_EQ(ease::evaluate(e, 0), 0.f) << ease::name(e);
        // The end must be exact: the plain exponential 1 - 2^(-10t) gives about 0.99902 at t = 1,
        // so a curve like OutExpo needs its end point handled apart.
        EXPECT_EQ(ease::evaluate(e, 1), 1.f) << ease::name(e);
    }
}

TEST(Ease, Names) {
    Ease e = Ease::Linear;
    for (const char* n :
         {"linear", "easeOutBack", "easeOutExpo", "easeInOutSine", "easeOutQuad", "easeInQuad"}) {
        ASSERT_TRUE(ease::from_name(n, e)) << n;
        EXPECT_STREQ(ease::name(e), n);
    }
    // Starting from OutBack shows that a failed lookup leaves the caller's value alone; a linear
    // fallback written into it would be seen.
    e = Ease::OutBack;
    EXPECT_FALSE(ease::from_name("easeOutWobble", e));
    EXPECT_EQ(e, Ease::OutBack);
}

TEST_F(Tweens, PopInScaleOvershootsToAbout104AndSettlesAtOne) {
    GameObject* g = GameObject::create("Popup");
    g->transform()->set_local_scale({0.6f, 0.6f, 0.6f});
    int done = 0;
    // The curve overshoots by about a tenth of the distance travelled: from 0.6 to 1 that is 0.4 *
    // 0.1 = 0.04, hence a peak near 1.04. The 0.5 s take 30 of the 40 frames, leaving some in
    // which a second completion would be counted.
    Tween::scale_to(g, {1, 1, 1}, 0.5f, "easeOutBack", true).on_complete([&] { ++done; });
    float peak = 0;
    for (int i = 0; i < 40; ++i) {
        step();
        peak = std::max(peak, g->transform()->local_scale().x);
    }
    EXPECT_NEAR(peak, 1.04f, 0.005f);
    EXPECT_EQ(g->transform()->local_scale(), Vec3(1, 1, 1));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Tween::is_tweening(g));
}

TEST_F(Tweens, UnscaledRunsWhilePausedAndScaledStandsStill) {
    GameObject* a = GameObject::create("Unscaled");
    GameObject* b = GameObject::create("Scaled");
    Tween::move_to(a, {100, 0, 0}, 1, Ease::Linear, true);
    Tween::move_to(b, {100, 0, 0}, 1, Ease::Linear, false);
    // With time stopped, the unscaled tween still covers 30 of its 60 frames and the scaled one
    // none, so after 30 more frames at normal speed the first is done and the second half way.
    Time::set_time_scale(0);
    step(30);
    EXPECT_NEAR(a->transform()->position().x, 50, 0.01f);
    EXPECT_EQ(b->transform()->position().x, 0);
    Time::set_time_scale(1);
    step(30);
    EXPECT_EQ(a->transform()->position().x, 100);
    EXPECT_NEAR(b->transform()->position().x, 50, 0.01f);
}

TEST_F(Tweens, MovesInWorldOrLocalSpaceFromWhereItStands) {
    GameObject* parent = GameObject::create("Parent");
    parent->transform()->set_position({10, 0, 0});
    GameObject* w = GameObject::create("W", parent->transform());
    GameObject* l = GameObject::create("L", parent->transform());
    Tween::move_to(w, {20, 5, 0}, 0.25f);
    Tween::move_local_to(l, {20, 5, 0}, 0.25f);
    step(30);
    EXPECT_EQ(w->transform()->position(), Vec3(20, 5, 0));
    EXPECT_EQ(l->transform()->position(), Vec3(30, 5, 0));
}

TEST_F(Tweens, DelayReadsTheStartValueWhenItBegins) {
    GameObject* g = GameObject::create("G");
    Tween::move_to(g, {10, 0, 0}, 0.5f).set_delay(0.5f);
    step(15);
    g->transform()->set_position({4, 0, 0});  // moved during the delay
    // Frame 31 is just past the 30-frame delay, so the tween has barely left 4. Half way it is
    // near (4 + 10) / 2 = 7; a start read when the tween was made would give 5.
    step(16);
    EXPECT_NEAR(g->transform()->position().x, 4, 0.3f);
    step(15);
    EXPECT_NEAR(g->transform()->position().x, 7, 0.3f);
    step(20);
    EXPECT_EQ(g->transform()->position().x, 10);
}

TEST_F(Tweens, StopAllEndsEveryTweenOfTheObjectOnly) {
    GameObject* a = GameObject::create("A");
    GameObject* b = GameObject::create("B");
    bool completed = false;
    Tween::move_to(a, {10, 0, 0}, 1).on_complete([&] { completed = true; });
    Tween::scale_to(a, {2, 2, 2}, 1);
    Tween::move_to(b, {10, 0, 0}, 1);
    step(10);
    EXPECT_EQ(Tween::count(a), 2);
    Tween::stop_all(a);
    Vec3 held = a->transform()->position();
    step(70);
    EXPECT_EQ(a->transform()->position(), held);
    EXPECT_FALSE(completed);
    EXPECT_EQ(b->transform()->position().x, 10);
}

class Starter : public Component {
    ENGINE_COMPONENT(Starter)
public:
    void start() override { Tween::scale_to(game_object(), {0, 0, 0}, 0.2f, Ease::OutExpo, true); }
};

TEST_F(Tweens, OutlivesTheComponentThatStartedIt) {
    GameObject* g = GameObject::create("Zoom");
    Starter* s = g->add_component<Starter>();
    // start() needs a frame to run, or there would be no tween yet when the component is
    // destroyed.
    step();
    destroy(s);
    step(20);
    EXPECT_EQ(g->transform()->local_scale(), Vec3(0, 0, 0));
}

TEST_F(Tweens, DroppedSafelyWhenItsObjectDies) {
    GameObject* g = GameObject::create("Particle");
    bool completed = false;
    TweenHandle h = Tween::move_to(g, {100, 0, 0}, 1, Ease::OutExpo, true);
    h.on_complete([&] { completed = true; });
    step(5);
    destroy(g);
    step(70);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(h.active());
    h.stop();  // harmless
    EXPECT_EQ(TweenSystem::current()->active_count(), 0);
}

TEST_F(Tweens, ANewEngineRunsItsOwnTweensAfterTheOldOneIsGone) {
    // The first engine's system has been found (and kept) by the tweens it ran.
    GameObject* first = GameObject::create("First");
    Tween::move_to(first, {10, 0, 0}, 0.1f);
    step(30);
    ASSERT_EQ(first->transform()->position(), Vec3(10, 0, 0));

    // The next engine is often made where the last one was: its tweens must reach its own system.
    restart_in_editor();
    TweenSystem* system = eng->subsystem<TweenSystem>();
    ASSERT_NE(system, nullptr);
    // An equal address alone would not prove much if the new system sits where the old one was, so
    // the count and the final position are checked as well.
    EXPECT_EQ(TweenSystem::current(), system);
    GameObject* second = GameObject::create("Second");
    Tween::move_to(second, {0, 20, 0}, 0.1f);
    EXPECT_EQ(system->active_count(), 1);
    step(30);
    EXPECT_EQ(second->transform()->position(), Vec3(0, 20, 0));
}

TEST_F(Tweens, CompletionMayStartTheNextTween) {
    GameObject* g = GameObject::create("Chain");
    // The callback adds a tween while the finished one is still being dealt with. Each leg takes 6
    // frames, so both fit in the 30.
    Tween::move_to(g, {10, 0, 0}, 0.1f).on_complete([g] { Tween::move_to(g, {10, 10, 0}, 0.1f); });
    step(30);
    EXPECT_EQ(g->transform()->position(), Vec3(10, 10, 0));
}

TEST_F(Tweens, UnknownEaseNameEasesLinearlyWithAWarning) {
    GameObject* g = GameObject::create("G");
    Tween::move_to(g, {10, 0, 0}, 1, "easeOutWobble");
    EXPECT_TRUE(Log::contains("unknown ease type 'easeOutWobble', easing linearly"));
    step(30);
    EXPECT_NEAR(g->transform()->position().x, 5, 0.01f);
}

TEST_F(Tweens, ValueTweenFeedsItsSetter) {
    GameObject* g = GameObject::create("Fade");
    float alpha = 1;
    Tween::value(g, 1, 0, 0.5f, [&](float v) { alpha = v; });
    step(15);
    EXPECT_NEAR(alpha, 0.5f, 0.01f);
    step(20);
    EXPECT_EQ(alpha, 0.f);
}

}  // namespace
