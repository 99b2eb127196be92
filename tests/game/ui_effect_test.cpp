/*
 * Runs the timed UI effects frame by frame on small objects built in the tests and checks the
 * scale, angle, alpha or lifetime they leave behind. EffectTest brings up the engine with fake
 * services, and GoalsToastTest adds the templates and popup root its toast hangs under. A test
 * adds the effect, sets its fields before the next frame runs, then moves time on with step() or
 * advance(). An effect's end shows as get_component() giving null or a Ref turning false. Checks
 * sit a little to either side of an expected moment, and several tests change the global time
 * scale to tell game time from real time.
 */
#include <cmath>
#include <vector>

#include "content/ui/PopupContent.h"
#include "engine/core/GameObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/resources_controller_v1.h"
#include "game/sound_support.h"
#include "game/ui/destroy_after_seconds.h"
#include "game/ui/effect_fade_v1.h"
#include "game/ui/effect_popup_show.h"
#include "game/ui/effect_rotate.h"
#include "game/ui/effect_shake.h"
#include "game/ui/effect_slow.h"
#include "game/ui/effect_zoom_v1.h"
#include "game/ui/goals_obj.h"
#include "game/ui/hide_seconds.h"
#include "game/ui/share_GUI.h"
#include "game/ui/show_zoom_after_seconds.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using game::effect_fade_v1;

class EffectTest : public testsupport::EngineFixture {
protected:
    // The engine must be up before the fakes go in; GoalsToastTest calls this set-up in turn
    // before it touches the templates.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Services::install_fakes();
    }

    // Runs frames (1/60 s) until `done` holds, recording `probe` whenever it changes; gives up after
    // `max_frames`.
    template <class Probe, class Done>
    std::vector<float> record_changes(Probe probe, Done done, int max_frames = 600) {
        // Frames that leave the value alone add nothing, so the size of the result counts the
        // effect's own steps and not the frames. The value before the first frame is not recorded
        // either.
        std::vector<float> seen;
        float last = probe();
        // `done` is asked before the next frame, so the value from the frame that ended the effect
        // is still in the list. `probe` is read after that frame too, so its object has to outlive
        // the effect: the callers' effects hide the object or remove just their component. Running
        // out of frames is not reported here; the caller sees it as a wrong count or an end state
        // not reached.
        for (int i = 0; i < max_frames && !done(); ++i) {
            step();
            const float v = probe();
            if (v != last) seen.push_back(v);
            last = v;
        }
        return seen;
    }
};

// ---- fade ----

struct FadeScene {
    GameObject* root;
    engine::Image* image;
    engine::Text* text;
};

// The start alphas differ (image 0.9, text 1, shadow 0.5, outline 1), so each graphic has to fade
// from its own value. The shadow is added first and is effects()[0], the outline effects()[1]; the
// tests index them in that order.
FadeScene make_fade_scene() {
    GameObject* root = GameObject::create("toast");
    auto* image = root->add_component<engine::Image>();
    image->set_color({0.2f, 0.4f, 0.6f, 0.9f});
    GameObject* label = GameObject::create("label", root->transform());
    auto* text = label->add_component<engine::Text>();
    text->set_color({1, 1, 1, 1});
    text->add_shadow({0, 0, 0, 0.5f});
    text->add_outline({0.1f, 0.1f, 0.1f, 1.f});
    return {root, image, text};
}

// A fade-out steps on every effect tick (0.02 s) for its length, by alpha / (length / 0.02) a step,
// then hides the object.
TEST_F(EffectTest, FadeOutStepsForItsLengthThenDeactivates) {
    struct Case {
        const char* name;
        float custom_length;  // -1: the default length
        float length;
        size_t steps;
    } cases[] = {
        {"default length", -1.f, 0.6666667f, 34},
        {"half a second", 0.5f, 0.5f, 25},
    };
    // The step count is the length over the tick, rounded up: 0.6666667 / 0.02 = 33.3 makes 34
    // steps, 0.5 / 0.02 makes 25.
    for (const Case& c : cases) {
        FadeScene s = make_fade_scene();
        effect_fade_v1* fade = effect_fade_v1::init(s.root);
        // init() was called on the root alone, yet the label has a fade of its own: set-up walks
        // down the hierarchy, and every component then steps for itself.
        ASSERT_NE(s.text->game_object()->get_component<effect_fade_v1>(), nullptr) << c.name;
        fade->time_duration_custom = c.custom_length;
        fade->hide_fade_out();

        std::vector<float> alphas =
            record_changes([&] { return s.image->alpha(); }, [&] { return !s.root->active_self(); });
        EXPECT_FALSE(s.root->active_self()) << c.name;
        ASSERT_EQ(alphas.size(), c.steps) << c.name;
        // `n` stays unrounded, as the size of a step depends on it. For the default length a step
        // is 0.9 / 33.3 = 0.027, so 34 steps take off 0.918 and the last alpha is about -0.018: it
        // is not clamped at 0. With 25 steps of 0.036 it lands on 0.
        const float n = c.length / 0.02f;
        EXPECT_NEAR(alphas[0], 0.9f - 0.9f / n, 1e-6) << c.name;
        EXPECT_NEAR(alphas.back(), 0.9f - static_cast<float>(c.steps) * (0.9f / n), 1e-5) << c.name;
        EXPECT_FLOAT_EQ(s.image->color().r, 0.2f) << c.name;
        // The label is out of sight through its parent, so the hierarchy is asked and not the
        // label's own flag.
        EXPECT_FALSE(s.text->game_object()->active_in_hierarchy()) << c.name;
        if (c.custom_length > 0) continue;  // the custom length is the root's alone
        // The text and both its effects fade with it; the root, stepping first, hides the whole
        // hierarchy at its last step, so the child may stop one step short.
        EXPECT_LT(s.text->alpha(), 1.f / n + 1e-4f) << c.name;
        // The shadow loses 0.5 / 33.3 = 0.015 a step. After 33 steps 0.005 is left and after 34 it
        // is below zero, so the bound of one step's worth holds in both cases.
        EXPECT_LT(s.text->effects()[0].color.a, 0.5f / n + 1e-4f) << c.name;
        EXPECT_LT(s.text->effects()[1].color.a, 1.f / n + 1e-4f) << c.name;
        EXPECT_FLOAT_EQ(s.text->effects()[1].color.r, 0.1f) << c.name;
    }
}

// The waiting time has to exceed 0.02 s: one frame is 0.0167 s and does nothing, two make 0.033 s
// and give the first step. A frame of 0.1 s spans five ticks but still gives one step, so at a low
// frame rate a fade takes longer instead of jumping.
TEST_F(EffectTest, FadeStepsAtMostOncePerFrameAndNeedMoreThanATick) {
    FadeScene s = make_fade_scene();
    effect_fade_v1* fade = effect_fade_v1::init(s.root);
    fade->hide_fade_out();
    step();  // 1/60 s: not yet more than 0.02 s
    EXPECT_EQ(fade->step_count, 0.f);
    step();
    EXPECT_EQ(fade->step_count, 1.f);
    for (int i = 0; i < 5; ++i) eng->step_frame(0.1);  // long frames still make one step each
    EXPECT_EQ(fade->step_count, 6.f);
}

// Half a second of real frames passes with no step, because a fade counts game time. A fade
// started while the game is paused therefore waits for the pause to end.
TEST_F(EffectTest, FadeStandsStillAtTimeScaleZero) {
    FadeScene s = make_fade_scene();
    effect_fade_v1* fade = effect_fade_v1::init(s.root);
    fade->hide_fade_out();
    engine::Time::set_time_scale(0.f);
    step(30);
    EXPECT_EQ(fade->step_count, 0.f);
    EXPECT_FLOAT_EQ(s.image->alpha(), 0.9f);
}

TEST_F(EffectTest, FadeOutAndDestroyRemovesTheObject) {
    FadeScene s = make_fade_scene();
    // The Ref is what makes the check possible: it turns false when the object is destroyed, while
    // the plain pointer in `s` would dangle.
    engine::Ref<GameObject> root(s.root);
    effect_fade_v1::init(s.root)->hide_fade_out_and_destroy();
    // At 0.5 s the 34 steps of the default length cannot be done yet, so the object has to be
    // there still; 1.2 s is enough for them.
    advance(0.5);
    EXPECT_TRUE(root);
    advance(0.7);
    EXPECT_FALSE(root);
}

TEST_F(EffectTest, FadeInEndsAtTheCapturedColours) {
    FadeScene s = make_fade_scene();
    effect_fade_v1* fade = effect_fade_v1::init(s.root);
    // transparent() comes after init(), so the colours captured at set-up are the full ones. In
    // the other order the fade-in would have alpha 0 as its target.
    effect_fade_v1::transparent(s.root);
    EXPECT_EQ(s.image->alpha(), 0.f);
    EXPECT_EQ(s.text->effects()[0].color.a, 0.f);
    // Switched off on purpose: show_fade_in() has to activate the object itself, since an inactive
    // one would get no frames to fade in.
    s.root->set_active(false);
    fade->show_fade_in();
    EXPECT_TRUE(s.root->active_self());
    advance(1.5);
    EXPECT_FALSE(fade->is_fading_in);
    EXPECT_EQ(s.image->color(), (engine::Color{0.2f, 0.4f, 0.6f, 0.9f}));
    // The shadow returns to its own alpha of 0.5, not to 1 and not to the image's 0.9.
    EXPECT_EQ(s.text->effects()[0].color, (engine::Color{0, 0, 0, 0.5f}));
}

TEST_F(EffectTest, FadeOutStartsFromTheCapturedColoursAgain) {
    FadeScene s = make_fade_scene();
    effect_fade_v1* fade = effect_fade_v1::init(s.root);
    fade->hide_fade_out();
    advance(0.3);
    // The second call comes in mid-fade. It puts the captured alpha back at once, before a frame
    // has run, and counts its steps from zero, so repeated calls do not darken the object further.
    fade->hide_fade_out();
    EXPECT_FLOAT_EQ(s.image->alpha(), 0.9f);
    EXPECT_EQ(fade->step_count, 0.f);
}

TEST_F(EffectTest, InactiveObjectAtSetUpIsNeverFadedNorMadeTransparent) {
    FadeScene s = make_fade_scene();
    GameObject* hidden = GameObject::create("hidden", s.root->transform());
    auto* hidden_img = hidden->add_component<engine::Image>();
    GameObject* grandchild = GameObject::create("inner", hidden->transform());
    auto* inner_img = grandchild->add_component<engine::Image>();
    // Deactivated before init(), since set-up looks at the state of that moment.
    hidden->set_active(false);

    effect_fade_v1::init(s.root);
    auto* hidden_fade = hidden->get_component<effect_fade_v1>();
    ASSERT_NE(hidden_fade, nullptr);
    // The inactive child gets a component that is marked as not working, and the walk stops there:
    // its own child gets none.
    EXPECT_FALSE(hidden_fade->is_need_work);
    EXPECT_EQ(grandchild->get_component<effect_fade_v1>(), nullptr);

    // transparent() keeps to the same rule as set-up, so the hidden branch stays at alpha 1 and
    // looks right if something else shows it later.
    effect_fade_v1::transparent(s.root);
    EXPECT_EQ(s.image->alpha(), 0.f);
    EXPECT_EQ(hidden_img->alpha(), 1.f);
    EXPECT_EQ(inner_img->alpha(), 1.f);

    // Even a direct call on the marked component starts nothing.
    hidden_fade->hide_fade_out();
    EXPECT_FALSE(hidden_fade->is_fading_out);
}

TEST_F(EffectTest, ClearRemovesTheFadesAndCanRestoreFullAlpha) {
    FadeScene s = make_fade_scene();
    effect_fade_v1::init(s.root);
    effect_fade_v1::transparent(s.root);
    // With true as the second argument, clear() sets alpha to 1 outright and does not go back to
    // the captured values: the image ends at 1 and not 0.9, the shadow at 1 and not 0.5. Red,
    // green and blue are left as they were.
    effect_fade_v1::clear(s.root, true);
    step();
    EXPECT_EQ(s.root->get_component<effect_fade_v1>(), nullptr);
    EXPECT_EQ(s.text->game_object()->get_component<effect_fade_v1>(), nullptr);
    EXPECT_EQ(s.image->color(), (engine::Color{0.2f, 0.4f, 0.6f, 1.f}));
    EXPECT_EQ(s.text->effects()[0].color, (engine::Color{0, 0, 0, 1.f}));
    EXPECT_EQ(s.text->effects()[1].color.a, 1.f);
}

TEST_F(EffectTest, FadeInFromNewPopsInAfterATenthOfASecond) {
    FadeScene s = make_fade_scene();
    effect_fade_v1* fade = effect_fade_v1::init(s.root);
    fade->show_fade_in_from_new();
    // The object is scaled to nothing within the call itself, so it is not seen at full size for a
    // frame before the fade starts.
    EXPECT_EQ(s.root->transform()->local_scale().x, 0.f);
    // After 0.15 s the object is back at full scale but has had only about 0.05 s of fading, which
    // is why its alpha is still low while is_fading_in holds.
    advance(0.15);
    EXPECT_EQ(s.root->transform()->local_scale().x, 1.f);
    EXPECT_TRUE(fade->is_fading_in);
    EXPECT_LT(s.image->alpha(), 0.2f);
    // The logged word is part of what is checked, so changing that message breaks this test.
    EXPECT_TRUE(engine::Log::contains("DONE"));
}

// ---- zoom, rotate, shake ----

TEST_F(EffectTest, ZoomPulseSequence) {
    GameObject* obj = GameObject::create("reward");
    auto* zoom = obj->add_component<game::effect_zoom_v1>();
    // A begin scale equal to the object's own scale of 1 adds no entry to the recorded list, so
    // the list opens with the first real step.
    zoom->scale_begin = 1.f;
    zoom->scale_end = 1.2f;
    zoom->time_duration = 0.1f;
    std::vector<float> scales =
        record_changes([&] { return obj->transform()->local_scale().x; },
                       [&] { return obj->get_component<game::effect_zoom_v1>() == nullptr; });
    // The scale moves by 0.08 a step. From 1.16 the next value would be 1.24, past the end of 1.2,
    // so it is held at 1.201 and turns round; on the way down 1.041 would go to 0.961, so it ends
    // at exactly 1.
    const std::vector<float> expected = {1.08f, 1.16f, 1.201f, 1.121f, 1.041f, 1.f};
    ASSERT_EQ(scales.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(scales[i], expected[i], 1e-5) << i;
    EXPECT_EQ(obj->transform()->local_scale().y, 1.f);
}

TEST_F(EffectTest, ZoomStartsAtItsBeginScale) {
    GameObject* obj = GameObject::create("pulse");
    auto* zoom = obj->add_component<game::effect_zoom_v1>();
    // scale_begin is left at its default, which shows as scale 0 after the first frame.
    zoom->scale_end = 1.2f;
    step();
    EXPECT_EQ(obj->transform()->local_scale().x, 0.f);
}

// A rotation steps one degree a tick from its begin angle and stops one step past its end, upwards or
// reversed.
TEST_F(EffectTest, RotateStopsOneStepPastTheEnd) {
    struct Case {
        const char* name;
        float begin, end;
        bool reverse;
        float first, second, last;
    } cases[] = {
        {"up from 0 to 25", 0.f, 25.f, false, 1.f, 2.f, 26.f},
        {"reversed from 360 to 335", 360.f, 335.f, true, 359.f, 358.f, 334.f},
    };
    for (const Case& c : cases) {
        GameObject* obj = GameObject::create("hand");
        auto* rot = obj->add_component<game::effect_rotate>();
        rot->angle_begin = c.begin;
        rot->angle_end = c.end;
        rot->is_reverse = c.reverse;
        // The reversed case starts at 360 while a new object stands at 0. One frame runs first, so
        // that this jump is not recorded as a change and counted as a 27th step; the upward case
        // begins at 0 and has no jump.
        if (c.reverse) {
            step();  // starts at its begin angle
            EXPECT_EQ(obj->transform()->local_rotation(), c.begin);
        }
        std::vector<float> angles =
            record_changes([&] { return obj->transform()->local_rotation(); },
                           [&] { return obj->get_component<game::effect_rotate>() == nullptr; });
        // From 0 the angles run 1, 2, ... 26 and from 360 they run 359, 358, ... 334. Both make
        // 26, because the end itself (25 or 335) does not stop the rotation, only a value past it
        // does.
        ASSERT_EQ(angles.size(), 26u) << c.name;
        EXPECT_NEAR(game::read_back_angle(angles[0]), c.first, 1e-4) << c.name;
        EXPECT_NEAR(game::read_back_angle(angles[1]), c.second, 1e-4) << c.name;
        EXPECT_NEAR(game::read_back_angle(angles.back()), c.last, 1e-4) << c.name;
    }
}

TEST_F(EffectTest, ShakeSwingsBetweenPlusAndMinusElevenThenStraightens) {
    GameObject* obj = GameObject::create("badge");
    obj->add_component<game::effect_shake>();
    float lo = 0, hi = 0;
    // 170 frames are about 2.83 s, so the component must still be there after the loop; the 0.3 s
    // that follow take it past 3 s.
    for (int i = 0; i < 170; ++i) {  // under 3 s
        step();
        float a = game::read_back_angle(obj->transform()->local_rotation());
        // An angle to the negative side is read back as one below 360, so 349 is folded to -11
        // before the minimum and maximum are taken.
        if (a > 180.f) a -= 360.f;
        lo = std::min(lo, a);
        hi = std::max(hi, a);
    }
    EXPECT_NEAR(hi, 11.f, 1e-3);
    EXPECT_NEAR(lo, -11.f, 1e-3);
    ASSERT_NE(obj->get_component<game::effect_shake>(), nullptr);
    advance(0.3);
    EXPECT_EQ(obj->get_component<game::effect_shake>(), nullptr);
    EXPECT_EQ(obj->transform()->local_rotation(), 0.f);
}

// ---- pop-in and timed actions ----

TEST_F(EffectTest, PopInAdvancesAtTimeScaleZero) {
    // With game time stopped a tween on game time would stay at its first scale, so reaching 1
    // below shows that the pop-in runs on real time and works on a paused game.
    engine::Time::set_time_scale(0.f);
    GameObject* obj = GameObject::create("panel");
    obj->add_component<game::effect_popup_show>()->is_sound_popup = false;
    step();
    EXPECT_EQ(obj->get_component<game::effect_popup_show>(), nullptr);  // removed at once, the tween runs on
    const float early = obj->transform()->local_scale().x;
    EXPECT_GE(early, 0.6f);
    EXPECT_LT(early, 1.f);
    float peak = 0;
    // 40 frames are about 0.67 s, enough for the tween to end. The peak is gathered on the way, as
    // the overshoot is gone by then.
    for (int i = 0; i < 40; ++i) {
        step();
        peak = std::max(peak, obj->transform()->local_scale().x);
    }
    EXPECT_GT(peak, 1.f);  // easeOutBack overshoots before settling
    EXPECT_FLOAT_EQ(obj->transform()->local_scale().x, 1.f);
    EXPECT_FLOAT_EQ(obj->transform()->local_scale().z, 1.f);
}

TEST_F(EffectTest, SlowSetsTheTimeScaleForItsSlowedLength) {
    GameObject* obj = GameObject::create("slow");
    auto* slow = obj->add_component<game::effect_slow>();
    slow->slow_percent = 0.5f;
    // time_slow counts game time, which this effect slows itself: 0.5 s at a scale of 0.5 lasts 1
    // s of real time. It is still slow at about 0.92 s and back to normal at about 1.12 s.
    slow->time_slow = 0.5f;
    step();
    EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0.5f);
    advance(0.9);  // 0.45 s of game time
    EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0.5f);
    advance(0.2);
    EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1.f);
    EXPECT_EQ(obj->get_component<game::effect_slow>(), nullptr);
}

TEST_F(EffectTest, HideSecondsHidesThenPopsInSilently) {
    game::SoundManager* sound = testsupport::sounding_manager();
    GameObject* obj = GameObject::create("no2_button");
    obj->add_component<engine::Image>();
    obj->add_component<game::hide_seconds>()->seconds_wait = 0.5f;
    step();
    // Hiding means scale 0, not deactivation: the object stays active, so its own wait goes on.
    EXPECT_EQ(obj->transform()->local_scale().x, 0.f);
    advance(0.4);
    EXPECT_EQ(obj->transform()->local_scale().x, 0.f);
    advance(0.2);
    EXPECT_EQ(obj->get_component<game::hide_seconds>(), nullptr);
    // The pop-in starts from 0.6, so at this moment the scale is already at least that, though not
    // yet settled at 1.
    EXPECT_GE(obj->transform()->local_scale().x, 0.6f);
    advance(0.6);
    EXPECT_FLOAT_EQ(obj->transform()->local_scale().x, 1.f);
    EXPECT_EQ(sound->swipe->one_shot_count(), 0);
    // A pop-in that sounds does play the swipe: the silence above is the effect's own.
    GameObject::create("panel")->add_component<game::effect_popup_show>()->is_sound_popup = true;
    step();
    EXPECT_EQ(sound->swipe->one_shot_count(), 1);
}

// The race HUD is put away between two runs while its nitro button may still be hidden: the button comes
// back a full wait after the HUD is shown again, instead of staying hidden for good.
TEST_F(EffectTest, HideSecondsCutShortByDeactivationWaitsAgainWhenActiveAgain) {
    GameObject* hud = GameObject::create("hud");
    GameObject* obj = GameObject::create("no2_button", hud->transform());
    obj->add_component<engine::Image>();
    obj->add_component<game::hide_seconds>()->seconds_wait = 0.5f;
    advance(0.3);
    hud->set_active(false);
    advance(1.0);
    hud->set_active(true);
    // Counted together, the 0.3 s before and the 0.3 s after would pass the wait of 0.5 s. The
    // button is still hidden, so the wait starts over. The next second covers the remaining 0.2 s
    // and the pop-in.
    advance(0.3);
    EXPECT_EQ(obj->transform()->local_scale().x, 0.f) << "still waiting";
    advance(1.0);
    EXPECT_EQ(obj->get_component<game::hide_seconds>(), nullptr);
    EXPECT_FLOAT_EQ(obj->transform()->local_scale().x, 1.f);
}

TEST_F(EffectTest, DestroyAfterSecondsWaitsGameTime) {
    struct Case {
        float time_scale;
        double still_there_at, gone_by;  // real seconds
    } cases[] = {{1.f, 0.2, 0.3}, {0.5f, 0.45, 0.55}};
    // The wait of 0.25 s of game time is 0.25 s real at scale 1 and 0.5 s real at scale 0.5, and
    // each pair of times brackets that moment.
    for (const Case& c : cases) {
        engine::Time::set_time_scale(c.time_scale);
        GameObject* obj = GameObject::create("smoke");
        engine::Ref<GameObject> ref(obj);
        obj->add_component<game::destroy_after_seconds>()->seconds_wait = 0.25f;
        advance(c.still_there_at);
        EXPECT_TRUE(ref) << c.time_scale;
        advance(c.gone_by - c.still_there_at);
        EXPECT_FALSE(ref) << c.time_scale;
    }
    // Stopped game time keeps it.
    engine::Time::set_time_scale(0.f);
    GameObject* obj = GameObject::create("smoke");
    engine::Ref<GameObject> ref(obj);
    obj->add_component<game::destroy_after_seconds>()->seconds_wait = 0.25f;
    advance(2);
    EXPECT_TRUE(ref);
}

// Unlike hide_seconds, this effect goes from 0 to full scale with no pop-in, and its component
// stays on the object afterwards.
TEST_F(EffectTest, ShowZoomAfterSecondsShowsAtFullScaleAndStays) {
    GameObject* obj = GameObject::create("tab");
    obj->add_component<game::show_zoom_after_seconds>()->seconds_wait = 0.5f;
    step();
    EXPECT_EQ(obj->transform()->local_scale().x, 0.f);
    advance(0.6);
    EXPECT_EQ(obj->transform()->local_scale().x, 1.f);
    EXPECT_NE(obj->get_component<game::show_zoom_after_seconds>(), nullptr);
}

// ---- goal toast ----

class GoalsToastTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        // The templates are registered before anything is loaded from them, and the root has to
        // exist because spawn() parents the toast to share_GUI::Instance.
        content::register_popup_templates();
        content::create_popup_root();
    }
    GameObject* spawn(int stars) {
        GameObject* toast = game::resources_controller_v1::load_prefab_CLONE(
            game::goals_obj::kTemplatePath, game::share_GUI::Instance->transform(), true);
        // Set right after loading and before a frame runs; the tests step once before they look at
        // the stars.
        toast->get_component<game::goals_obj>()->stars = stars;
        return toast;
    }
    static int shown_stars(GameObject* toast) {
        engine::Transform* c = toast->get_component<game::goals_obj>()->stars_container->transform();
        int n = 0;
        // active_self() is added up as 0 or 1, so this counts the stars that are switched on
        // themselves, whatever the state of their parents.
        for (engine::Transform* star : c->children()) n += star->game_object()->active_self();
        return n;
    }
};

TEST_F(GoalsToastTest, HidesThreeMinusStarsStars) {
    // The number hidden is 3 minus `stars`, kept within what is there: -1 would hide four and
    // hides three, 5 would hide a negative number and hides none.
    const std::vector<std::pair<int, int>> cases = {{3, 3}, {2, 2}, {1, 1}, {0, 0}, {-1, 0}, {5, 3}};
    for (const auto& [stars, shown] : cases) {
        GameObject* toast = spawn(stars);
        step();
        EXPECT_EQ(shown_stars(toast), shown) << stars;
        if (stars == 2) {  // the first star is the one hidden
            auto* c = toast->get_component<game::goals_obj>()->stars_container->transform();
            EXPECT_FALSE(c->get_child(0)->game_object()->active_self());
            EXPECT_TRUE(c->get_child(2)->game_object()->active_self());
        }
        // The stars left stand in the middle of the toast, as far apart as before.
        float sum = 0.f;
        for (engine::Transform* star :
             toast->get_component<game::goals_obj>()->stars_container->transform()->children())
            if (star->game_object()->active_self())
                sum += star->game_object()->get_component<engine::RectTransform>()->anchored_position().x;
        // Positions are offsets from the middle, so a centred row adds up to 0. With no star left
        // the sum is 0 anyway.
        EXPECT_FLOAT_EQ(sum, 0.f) << stars;
        if (stars == 2) {
            auto* c = toast->get_component<game::goals_obj>()->stars_container->transform();
            const float gap =
                c->get_child(2)
                    ->game_object()
                    ->get_component<engine::RectTransform>()
                    ->anchored_position()
                    .x -
                c->get_child(1)->game_object()->get_component<engine::RectTransform>()->anchored_position().x;
            // The two stars left are 80 apart and centred, which puts them at -40 and 40.
            EXPECT_FLOAT_EQ(gap, 80.f);
        }
    }
}

TEST_F(GoalsToastTest, StaysASecondThenFadesOutAndGoes) {
    GameObject* toast = spawn(2);
    engine::Ref<GameObject> ref(toast);
    step();
    auto* bg = toast->get_component<engine::Image>();
    // Read from the toast itself, so the test does not depend on the alpha its template sets.
    const float start_alpha = bg->alpha();
    advance(0.9);
    EXPECT_FLOAT_EQ(bg->alpha(), start_alpha);
    // At about 1.3 s the toast is part way through its fade: still there, but fainter. One more
    // second covers the rest of the fade and the removal.
    advance(0.4);
    ASSERT_TRUE(ref);
    EXPECT_LT(bg->alpha(), start_alpha);
    advance(1.0);
    EXPECT_FALSE(ref);
}

}  // namespace
