/*
 * Checks that screen, quality and camera settings read back as the rest of the engine would see
 * them, and that an animator turns keyed states into transform changes. The screen and camera
 * tests rely on a 1280 by 720 screen, which gives the default aspect. The animation tests build an
 * object with the same states, start one by name, let time run, then read the transform. Keys are
 * offsets from the rest pose, so expected positions are the rest position plus the key.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ScreenMode : public testsupport::EngineFixture {};

TEST_F(ScreenMode, HeadlessKeepsItsSizeButRemembersTheRequest) {
    EXPECT_FALSE(Screen::full_screen());
    Screen::set_resolution(1920, 1080, true);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_TRUE(Screen::full_screen());
    EXPECT_EQ(RenderSystem::instance()->requested_resolution(), (Vec2{1920, 1080}));

    // A size that cannot be changes nothing and says why.
    Screen::set_resolution(0, 720, false);
    // The refused call also asked for windowed mode, so a flag that is still true shows the
    // request was dropped whole, not only its size.
    EXPECT_TRUE(Screen::full_screen());
    EXPECT_TRUE(Log::contains("screen resolution 0x720 ignored: both sides must be positive"));
}

TEST_F(ScreenMode, QualityLevelsAreClampedToTheLevelsThereAre) {
    EXPECT_EQ(QualitySettings::get_quality_level(), QualitySettings::level_count() - 1);
    struct Case {
        int asked, got;
    } cases[] = {{0, 0}, {3, 3}, {5, 5}, {9, 5}, {-2, 0}};
    // Six levels, 0 to 5: asking for 9 gives 5 and asking for -2 gives 0. Names are not clamped,
    // so level 6 reads as an empty string.
    for (const Case& c : cases) {
        QualitySettings::set_quality_level(c.asked);
        EXPECT_EQ(QualitySettings::get_quality_level(), c.got) << c.asked;
    }
    EXPECT_EQ(QualitySettings::level_name(0), "Very Low");
    EXPECT_EQ(QualitySettings::level_name(5), "Ultra");
    EXPECT_EQ(QualitySettings::level_name(6), "");
}

TEST_F(ScreenMode, ASetAspectWidensTheCameraView) {
    auto* cam = GameObject::create("Main Camera")->add_component<Camera>();
    cam->transform()->set_position({0, 0, -10});
    const float height = cam->view_height();
    EXPECT_NEAR(cam->view_width(), height * 1280.f / 720.f, 1e-4f);
    cam->set_aspect(2.f);
    EXPECT_NEAR(cam->view_width(), height * 2.f, 1e-4f);
    // Screen points map through the set aspect too: the right edge is half the view width away.
    EXPECT_NEAR(cam->screen_to_plane({1280, 360}).x, height, 1e-3f);
    cam->reset_aspect();
    EXPECT_NEAR(cam->aspect(), 1280.f / 720.f, 1e-6f);
}

class Animators : public testsupport::EngineFixture {
protected:
    // A state holds its name, length in seconds, loop flag and keys; a key holds time, offset,
    // rotation in degrees and scale. Idle is added first and is the current state before any play
    // call.
    Animator* make(Vec3 rest = {100, 50, 0}) {
        GameObject* g = GameObject::create("picture");
        g->transform()->set_local_position(rest);
        auto* a = g->add_component<Animator>();
        a->add_state({"Idle", 0.1f, false, {{0, {}, 0, 1}}});
        a->add_state({"Slide", 0.5f, false, {{0, {0, 0}, 0, 1}, {0.5f, {50, 0}, 0, 2}}});
        a->add_state({"Spin", 1.f, true, {{0, {}, 0, 1}, {1.f, {}, 360, 1}}});
        return a;
    }
};

TEST_F(Animators, NothingMovesBeforeAStateIsPlayed) {
    Animator* a = make();
    step(10);
    EXPECT_EQ(a->current_state(), "Idle");
    EXPECT_EQ(a->transform()->local_position(), (Vec3{100, 50, 0}));
    EXPECT_EQ(a->started_count(), 0);
}

TEST_F(Animators, AStateMovesFromTheRestPoseAndHoldsItsLastKey) {
    Animator* a = make();
    step();
    a->play("Slide");
    advance(0.25);
    // Halfway through Slide: 100 + 50 * 0.5 = 125, and scale 1.5. The tolerance leaves room for
    // time moving in whole steps.
    EXPECT_NEAR(a->transform()->local_position().x, 125, 1.0f);
    EXPECT_NEAR(a->transform()->local_scale().x, 1.5f, 0.05f);
    advance(1.0);
    EXPECT_NEAR(a->transform()->local_position().x, 150, 1e-3f);
    EXPECT_NEAR(a->transform()->local_scale().x, 2.f, 1e-4f);
    // Back to a state at rest: the rest pose again, not a pose on top of the slid one.
    a->play("Idle");
    step();
    EXPECT_EQ(a->transform()->local_position(), (Vec3{100, 50, 0}));
}

TEST_F(Animators, CrossFadeBlendsFromThePoseShownIntoTheNewState) {
    Animator* a = make();
    step();
    a->play("Slide");
    advance(1.0);  // held at +50, scale 2
    // A fade of half of Idle's length (0.05 s) starts where the slide stood.
    a->cross_fade("Idle", 0.5f);
    EXPECT_TRUE(a->in_transition());
    EXPECT_NEAR(a->transform()->local_position().x, 150, 1e-3f);
    step(2);  // 1/30 s of the 0.05 s
    const float mid = a->transform()->local_position().x;
    EXPECT_GT(mid, 100.5f);
    EXPECT_LT(mid, 149.5f);
    // Five steps of 1/60 s make about 0.083 s, past the end of the fade.
    step(3);
    EXPECT_FALSE(a->in_transition());
    EXPECT_NEAR(a->transform()->local_position().x, 100, 1e-3f);
    // Both play and cross_fade count as a start.
    EXPECT_EQ(a->started_count(), 2);
}

TEST_F(Animators, LoopingStatesWrapAndUnknownStatesChangeNothing) {
    Animator* a = make();
    step();
    a->play("Spin");
    advance(1.25);
    // 1.25 s into a 1 s loop wraps to 0.25 s, a quarter of 360 degrees.
    EXPECT_NEAR(a->transform()->local_rotation(), 90, 2.f);
    a->cross_fade("Jump", 0.1f);
    EXPECT_EQ(a->current_state(), "Spin");
    EXPECT_TRUE(Log::contains("Animator on picture: no state named \"Jump\""));
}

}  // namespace
