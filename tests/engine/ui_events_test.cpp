/*
 * Drives the UI through its input and checks which objects hear about it. Boxes, buttons and
 * scroll views are placed on a canvas, pointer or key events are fed to the engine's input, and a
 * stepped frame lets the event system deliver them; the outcome is read from the click list, from
 * probe logs or from the state and look of the widgets. What a pointer hits depends on canvas
 * order, sibling order and blocking graphics, and keys and scripted clicks respect what lies on
 * top as well. Where a test sends press, move and release itself, it steps a frame after each, so
 * that they are seen as separate stages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui_test_support.h"

using namespace engine;
using uitest::PointerProbe;

namespace {

class UiEvents : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = make_canvas();
    }
    Button* make_button(const std::string& name, GameObject* parent, Rect r) {
        GameObject* g = make_box(name, parent, r);
        auto* b = g->add_component<Button>();
        // The name is captured by value because the listener outlives this call's reference
        // parameter; this is needed to reach the list in the fixture.
        b->on_click().add_listener([this, name] { clicks.push_back(name); });
        return b;
    }
    GameObject* canvas = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(UiEvents, OverlappingButtonsTheLaterSiblingWins) {
    make_button("A", canvas, {100, 100, 200, 100});
    Button* b = make_button("B", canvas, {150, 120, 200, 100});
    tap({200, 150});  // inside both
    tap({120, 110});  // only A
    EXPECT_EQ(clicks, (std::vector<std::string>{"B", "A"}));

    // Moving A to the end puts it on top.
    clicks.clear();
    GameObject::find("A")->transform()->set_as_last_sibling();
    tap({200, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
    (void)b;
}

TEST_F(UiEvents, ChildrenDrawOverTheirParentAndGetTheClick) {
    Button* parent = make_button("Panel", canvas, {0, 0, 600, 400});
    make_button("Inner", parent->game_object(), {100, 100, 100, 100});
    tap({150, 150});
    tap({400, 300});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Inner", "Panel"}));
}

TEST_F(UiEvents, BlockerStopsClicksUnlessItLetsRaycastsThrough) {
    make_button("Play", canvas, {100, 100, 200, 100});
    GameObject* blocker = make_box("Blocker", canvas, {0, 0, 1280, 720});
    blocker->get_component<Image>()->set_color({0, 0, 0, 0});  // transparent still blocks
    tap({200, 150});
    EXPECT_TRUE(clicks.empty());

    blocker->get_component<Image>()->set_raycast_target(false);
    tap({200, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));

    clicks.clear();
    blocker->get_component<Image>()->set_raycast_target(true);
    blocker->add_component<CanvasGroup>()->set_blocks_raycasts(false);
    tap({200, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

TEST_F(UiEvents, InactiveAndZeroScaleObjectsAreNotHit) {
    make_button("Under", canvas, {100, 100, 200, 100});
    Button* over = make_button("Over", canvas, {100, 100, 200, 100});
    over->game_object()->set_active(false);
    tap({200, 150});
    over->game_object()->set_active(true);
    over->transform()->set_local_scale({0, 0, 0});
    tap({200, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Under", "Under"}));
}

TEST_F(UiEvents, HigherSortOrderCanvasIsOnTopWhateverTheHierarchy) {
    GameObject* popup_canvas = make_canvas("Popups", 10);
    make_button("OnPopup", popup_canvas, {100, 100, 200, 100});
    // Made after the popup's button, this one would win if creation order decided; all three
    // buttons share one rectangle, and order 10 beats the others.
    make_button("OnHud", canvas, {100, 100, 200, 100});
    // The HUD canvas came first in the hierarchy, but a canvas made later with a lower order is below too.
    GameObject* low = make_canvas("Low", -5);
    make_button("OnLow", low, {100, 100, 200, 100});
    tap({200, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"OnPopup"}));
}

TEST_F(UiEvents, ClickNeedsTheReleaseOnTheSameObject) {
    std::vector<std::string> log;
    GameObject* a = make_box("A", canvas, {0, 0, 100, 100});
    GameObject* b = make_box("B", canvas, {200, 0, 100, 100});
    for (auto [g, l] : {std::pair{a, "A"}, std::pair{b, "B"}}) {
        auto* p = g->add_component<PointerProbe>();
        p->log = &log;
        p->label = l;
    }
    eng->input().pointer_event(0, {50, 50}, PointerPhase::Down);
    step();
    // The pointer goes over B while A holds the press. B hears nothing of the release, and A gets
    // its up but no click, as the pointer is no longer over it.
    eng->input().pointer_event(0, {250, 50}, PointerPhase::Move);
    step();
    eng->input().pointer_event(0, {250, 50}, PointerPhase::Up);
    step();
    // The release goes to the pressed object; no click anywhere.
    EXPECT_EQ(log, (std::vector<std::string>{"A.down#0", "A.up#0"}));
}

TEST_F(UiEvents, EveryHandlerOnTheObjectGetsTheEventAndParentsDoNot) {
    std::vector<std::string> log;
    GameObject* outer = make_box("Outer", canvas, {0, 0, 400, 400});
    auto* po = outer->add_component<PointerProbe>();
    po->log = &log;
    po->label = "outer";
    GameObject* inner = make_box("Inner", outer, {50, 50, 100, 100});
    for (const char* l : {"p1", "p2"}) {
        auto* p = inner->add_component<PointerProbe>();
        p->log = &log;
        p->label = l;
    }
    // The point is inside both boxes. Each stage reaches p1 and p2 in the order they were added
    // before the next stage begins, and outer, though it has a handler, gets none.
    tap({100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"p1.down#0", "p2.down#0", "p1.up#0", "p2.up#0", "p1.click#0",
                                             "p2.click#0"}));
}

TEST_F(UiEvents, ALabelWithoutHandlersPassesTheClickToItsButton) {
    Button* b = make_button("Buy", canvas, {100, 100, 300, 100});
    // The label lies over the button at the tapped point. With no handler of its own there, the
    // search goes up to the parent that has one.
    GameObject* label = make_box("Text", b->game_object(), {110, 110, 280, 80}, false);
    label->add_component<Text>()->set_text("BUY");
    tap({200, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Buy"}));
}

TEST_F(UiEvents, NonInteractableButtonSwallowsTheClick) {
    // Back covers the whole canvas underneath; the locked button must still take the tap, or Back
    // would be logged.
    Button* back = make_button("Back", canvas, {0, 0, 1280, 720});
    Button* b = make_button("Locked", canvas, {100, 100, 200, 100});
    b->set_interactable(false);
    tap({200, 150});
    EXPECT_TRUE(clicks.empty());
    b->set_interactable(true);
    tap({200, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Locked"}));
    (void)back;
}

TEST_F(UiEvents, RemovedListenersAreNotCalled) {
    Button* b = make_button("Nitro", canvas, {100, 100, 200, 100});
    int uses = 0;
    b->on_click().remove_all_listeners();
    b->on_click().add_listener([&] { ++uses; });
    tap({200, 150});
    EXPECT_EQ(uses, 1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiEvents, TwoPedalsHeldAtOnce) {
    std::vector<std::string> log;
    GameObject* brake = make_box("Brake", canvas, {0, 500, 200, 200});
    GameObject* gas = make_box("Gas", canvas, {1080, 500, 200, 200});
    for (auto [g, l] : {std::pair{brake, "brake"}, std::pair{gas, "gas"}}) {
        auto* p = g->add_component<PointerProbe>();
        p->log = &log;
        p->label = l;
    }
    EventSystem* es = EventSystem::current();
    ASSERT_NE(es, nullptr);
    // Each finger has its own id and its own pressed object, so letting go of the brake leaves the
    // gas held. The log's #1 and #2 are those ids.
    down(1, {1180, 600});
    step();
    down(2, {100, 600});
    step();
    EXPECT_TRUE(es->is_pressed(gas));
    EXPECT_TRUE(es->is_pressed(brake));
    EXPECT_EQ(es->held_pointer_count(), 2);
    up(2, {100, 600});
    step();
    EXPECT_TRUE(es->is_pressed(gas));
    EXPECT_FALSE(es->is_pressed(brake));
    up(1, {1180, 600});
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"gas.down#1", "brake.down#2", "brake.up#2", "brake.click#2",
                                             "gas.up#1", "gas.click#1"}));
}

// A pointer that vanishes with the input's reset, without a release, is released where it was in the next
// frame, though no pointer is down any more; frames with no pointer at all deliver nothing.
TEST_F(UiEvents, APointerGoneWithoutAReleaseIsReleasedWhereItWas) {
    std::vector<std::string> log;
    GameObject* gas = make_box("Gas", canvas, {1080, 500, 200, 200});
    auto* p = gas->add_component<PointerProbe>();
    p->log = &log;
    p->label = "gas";
    EventSystem* es = EventSystem::current();
    ASSERT_NE(es, nullptr);
    step(2);
    EXPECT_TRUE(log.empty());
    down(1, {1180, 600});
    step();
    ASSERT_TRUE(es->is_pressed(gas));
    // The reset drops the pointer without an up event. As the release is then placed where the
    // pointer last was, still on the gas, it makes a click as well as an up.
    eng->input().reset();
    step();
    EXPECT_FALSE(es->is_pressed(gas));
    EXPECT_EQ(es->held_pointer_count(), 0);
    step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"gas.down#1", "gas.up#1", "gas.click#1"}));
}

TEST_F(UiEvents, PressTransitionTintsAndScalesOnlyWhileHeld) {
    Button* b = make_button("Play", canvas, {100, 100, 200, 100});
    Image* img = b->get_component<Image>();
    down(0, {200, 150});
    step();
    // No transition has been chosen, so the default applies, a tint. Each part ends with a release
    // that must restore the look fully, because the next one starts from it.
    EXPECT_LT(img->tint().r, 1.f);
    up(0, {200, 150});
    step();
    EXPECT_EQ(img->tint(), Color::white());

    b->set_transition(Selectable::Transition::Scale);
    down(0, {200, 150});
    step();
    EXPECT_LT(b->transform()->local_scale().x, 1.f);
    EXPECT_EQ(img->tint(), Color::white());
    up(0, {200, 150});
    step();
    EXPECT_EQ(b->transform()->local_scale(), Vec3(1, 1, 1));

    b->set_transition(Selectable::Transition::None);
    down(0, {200, 150});
    step();
    EXPECT_EQ(b->transform()->local_scale(), Vec3(1, 1, 1));
    EXPECT_EQ(img->tint(), Color::white());
    up(0, {200, 150});
    step();
}

TEST_F(UiEvents, ToggleFlipsOnClick) {
    GameObject* g = make_box("Sound", canvas, {100, 100, 100, 100});
    auto* t = g->add_component<Toggle>();
    GameObject* check = make_box("Check", g, {110, 110, 80, 80});
    t->set_graphic(check->get_component<Image>());
    std::vector<bool> values;
    t->on_value_changed().add_listener([&](bool v) { values.push_back(v); });
    // The check mark lies over the toggle here and takes no clicks itself, so the tap goes up to
    // the parent. Its graphic is shown or hidden by alpha: 1 when on, 0 when off.
    tap({150, 150});
    EXPECT_TRUE(t->is_on());
    EXPECT_EQ(check->get_component<Image>()->tint().a, 1.f);
    tap({150, 150});
    EXPECT_FALSE(t->is_on());
    EXPECT_EQ(check->get_component<Image>()->tint().a, 0.f);
    // The toggle is off here; turning it on silently leaves the next call with nothing to change,
    // so the list keeps its two entries.
    t->set_is_on_without_notify(true);
    t->set_is_on(true);  // no change, no call
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
}

// Sits beside a ScrollRect on the same object and notes the x given with each drag's begin and
// end, so a test can compare both receivers of one drag.
class DragProbe : public Component, public IBeginDragHandler, public IEndDragHandler {
    ENGINE_COMPONENT(DragProbe)
public:
    std::vector<float> begins, ends;
    void on_begin_drag(const PointerEventData& e) override { begins.push_back(e.position.x); }
    void on_end_drag(const PointerEventData& e) override { ends.push_back(e.position.x); }
};

TEST_F(UiEvents, DragOnAScrollViewMovesItsContentAndCancelsTheButtonPress) {
    GameObject* view = make_box("VehicleSelector", canvas, {0, 200, 1280, 300});
    GameObject* content = make_box("LevelRoot", view, {0, 200, 3000, 300});
    auto* sr = view->add_component<ScrollRect>();
    sr->set_content(content->get_component<RectTransform>());
    sr->set_inertia(false);
    auto* probe = view->add_component<DragProbe>();
    std::vector<float> sr_begin, sr_end;
    sr->on_begin_drag_x().add_listener([&](float x) { sr_begin.push_back(x); });
    sr->on_end_drag_x().add_listener([&](float x) { sr_end.push_back(x); });
    make_button("Car", content, {500, 250, 200, 200});

    float start_x = content->get_component<RectTransform>()->anchored_position().x;
    down(0, {600, 350});
    step();
    move(0, {500, 350});
    step();
    move(0, {400, 350});
    step();
    up(0, {400, 350});
    step();
    EXPECT_TRUE(clicks.empty());
    // The drag begins with the place of the press, 600, not the 500 where the move was first seen.
    EXPECT_EQ(probe->begins, (std::vector<float>{600}));
    EXPECT_EQ(probe->ends, (std::vector<float>{400}));
    EXPECT_EQ(sr_begin, (std::vector<float>{600}));
    EXPECT_EQ(sr_end, (std::vector<float>{400}));
    // The pointer went from 600 to 400 and the content follows by the full 200; with 3000 of
    // content in a view of 1280 that is well within its range of 1720.
    EXPECT_FLOAT_EQ(content->get_component<RectTransform>()->anchored_position().x, start_x - 200);

    // A short press without moving is still a click on the car.
    tap({600, 350});
    // The car now spans x 300 to 500, so the tap at 600 misses it and this one at 420 is the
    // single click.
    tap({420, 350});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Car"}));
}

TEST_F(UiEvents, ElasticScrollViewSpringsBackAndStopMovementHalts) {
    GameObject* view = make_box("View", canvas, {0, 200, 1280, 300});
    GameObject* content = make_box("Content", view, {0, 200, 3000, 300});
    auto* sr = view->add_component<ScrollRect>();
    auto* crt = content->get_component<RectTransform>();
    sr->set_content(crt);
    float left = crt->anchored_position().x;
    // Drag past the left edge: the content follows only part of the way.
    down(0, {100, 300});
    step();
    move(0, {400, 300});
    step();
    // The content starts at its left limit, so pulling it right by 300 stretches it, and the
    // elastic edge gives way by less than the pointer's path.
    float stretched = crt->anchored_position().x - left;
    EXPECT_GT(stretched, 0);
    EXPECT_LT(stretched, 300);
    up(0, {400, 300});
    step(60);
    EXPECT_NEAR(crt->anchored_position().x, left, 1.0f);

    // Fling to the left and stop it at once.
    down(0, {900, 300});
    step();
    move(0, {700, 300});
    step();
    move(0, {500, 300});
    step();
    up(0, {500, 300});
    step();
    // One frame after the release the content would still be gliding. Its place is read after the
    // stop, and ten frames later it must be unchanged.
    sr->stop_movement();
    float after = crt->anchored_position().x;
    step(10);
    EXPECT_FLOAT_EQ(crt->anchored_position().x, after);
}

TEST_F(UiEvents, LocateFindsObjectsByPathOrNameAndScriptClicksGoThroughEvents) {
    GameObject* panel = make_box("Panel", canvas, {0, 0, 1280, 720}, false);
    make_button("Play", panel, {540, 500, 200, 100});
    Vec2 p;
    ASSERT_TRUE(EventSystem::locate("Canvas/Panel/Play", p));
    EXPECT_FLOAT_EQ(p.x, 640);
    EXPECT_FLOAT_EQ(p.y, 550);
    ASSERT_TRUE(EventSystem::locate("Panel/Play", p));
    ASSERT_TRUE(EventSystem::locate("Play", p));
    EXPECT_FALSE(EventSystem::locate("Panel/Nothing", p));
    // Path parts must match whole names: this text ends the real path but starts in the middle of
    // "Panel".
    EXPECT_FALSE(EventSystem::locate("anel/Play", p));

    std::string err;
    auto cmds = ScriptRunner::parse("at 0.1 click Panel/Play\nat 0.2 click Nowhere\n", "t.txt", err);
    ASSERT_TRUE(cmds) << err;
    ScriptRunner runner(
        *cmds, {[](const std::string& s, Vec2& out) { return EventSystem::locate(s, out); }, nullptr, nullptr});
    for (int i = 0; i < 30; ++i) {
        // Commands that are due are issued before the frame that is to deliver them. Thirty frames
        // run well past 0.2 s, so the second command is reached too; its target is not found,
        // which is logged with the script's line number.
        runner.before_frame(eng->time_state().unscaled_time);
        step();
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
    EXPECT_TRUE(Log::contains("script line 2: nothing to click at 'Nowhere'"));
}

TEST_F(UiEvents, ScriptClickHitsWhatIsOnTopAtThatPoint) {
    make_button("Play", canvas, {540, 500, 200, 100});
    make_box("Overlay", canvas, {0, 0, 1280, 720});
    Vec2 p;
    ASSERT_TRUE(EventSystem::locate("Play", p));
    // locate tells where Play is without asking what covers it. The tap hits the Overlay, which
    // has no handler, and nothing passes on to the button beneath.
    tap(p, 100);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiEvents, ButtonDestroyedInItsOwnClickIsSafe) {
    Button* b = make_button("Close", canvas, {100, 100, 200, 100});
    // Added after the logging listener from make_button, this one destroys the button while its
    // click is still being handled. The extra frame below lets the destruction finish before the
    // name is looked up.
    b->on_click().add_listener([b] { destroy(b->game_object()); });
    tap({200, 150});
    step();
    EXPECT_EQ(GameObject::find("Close"), nullptr);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Close"}));
}

}  // namespace

namespace {

// A key goes to the topmost button bound to it that a pointer could reach: a popup's button wins over the
// screen's, a covered or inactive one never fires, and one key press clicks once.
TEST_F(UiEvents, AKeyPressesTheTopmostReachableButtonBoundToIt) {
    // Down and up each get a frame, so the next press of the same key counts as a new one.
    auto press = [&](Key k) {
        eng->input().key_event(k, true);
        step();
        eng->input().key_event(k, false);
        step();
    };
    make_button("Back", canvas, {20, 20, 80, 60})->add_shortcut(Key::Escape);
    make_button("Play", canvas, {900, 500, 200, 100})->add_shortcut(Key::Return);
    press(Key::Escape);
    press(Key::Return);
    press(Key::Space);  // bound to nothing
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back", "Play"}));

    // A popup over the screen: its own main button takes Return; Escape reaches nothing under it.
    clicks.clear();
    // The popup's full-size graphic covers Back and Play, which puts both out of a pointer's
    // reach. Return is bound to Play and Collect at once, and the covered one must not fire.
    GameObject* popup = make_box("Popup", canvas, {0, 0, 1280, 720});
    make_button("Collect", popup, {540, 400, 200, 80})->add_shortcut(Key::Return);
    press(Key::Escape);
    press(Key::Return);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Collect"}));

    // Alt with Return is the full screen key; a popup gone leaves the screen's buttons to their keys.
    clicks.clear();
    eng->input().key_event(Key::Alt, true);
    press(Key::Return);
    eng->input().key_event(Key::Alt, false);
    // With the popup off, Return reaches Play again. The list holds that one click, so Return with
    // Alt held has pressed neither Collect nor Play.
    popup->set_active(false);
    press(Key::Return);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

// The mouse over a button lightens its graphic until it leaves, while it is not held; a touch never does.
TEST_F(UiEvents, TheMouseOverAButtonLightensItsGraphic) {
    Button* b = make_button("Play", canvas, {100, 100, 200, 100});
    Graphic* g = b->target_graphic();
    move(0, {150, 150});
    step();
    EXPECT_GT(g->lighten(), 0.f);
    down(0, {150, 150});
    step();
    EXPECT_EQ(g->lighten(), 0.f);  // pressed: the press look only
    up(0, {150, 150});
    step();
    EXPECT_GT(g->lighten(), 0.f);
    move(0, {600, 600});
    step();
    EXPECT_EQ(g->lighten(), 0.f);
    move(0, {150, 150});
    step();
    eng->input().pointer_event(0, {}, PointerPhase::Leave);
    step();
    EXPECT_EQ(g->lighten(), 0.f);
    // Pointer 7 stands for a finger. It too is released over the button, but unlike the mouse it
    // leaves no lightening behind.
    tap({150, 150}, 7);
    EXPECT_EQ(g->lighten(), 0.f);
}

}  // namespace
