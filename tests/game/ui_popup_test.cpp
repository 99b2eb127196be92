/*
 * Checks how popups are shown, closed and logged, together with the back key, the close button,
 * the popup root with its click-blocking overlay, and the loading overlay. PopupTest installs fake
 * services and registers the popup templates, then reads the recorded analytics events to see
 * which actions ran and how often. Most popups are bare objects from make_popup(); tests of the
 * root and the loading overlay call create_popup_root() first, since these hang under share_GUI.
 * Popups are hidden by deactivation and stay usable, while plain objects with a back handler and
 * the close button's parent are destroyed.
 */
#include <string>
#include <utility>
#include <vector>

#include "content/ui/PopupContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/resources_controller_v1.h"
#include "game/sound_support.h"
#include "game/ui/back_android.h"
#include "game/ui/close_btn.h"
#include "game/ui/effect_popup_show.h"
#include "game/ui/loading_GUI_v1.h"
#include "game/ui/popup_core.h"
#include "game/ui/share_GUI.h"
#include "support/EngineFixture.h"
#include "tests/game/services_fixture.h"

namespace {

using engine::GameObject;
using game::popup_core;

class PopupTest : public testsupport::EngineFixture {
protected:
    // The fakes are installed anew for each test, so the events counted are those of that test
    // alone, and a count covers everything since its set-up.
    void SetUp() override {
        EngineFixture::SetUp();
        analytics = engine::Services::install_fakes().analytics;
        content::register_popup_templates();
    }

    // The "message" parameters of the events with this category, in order.
    std::vector<std::string> messages(const std::string& category) const {
        return testsupport::analytics_messages(*analytics, category);
    }
    int count(const std::string& category, const std::string& message) const {
        int n = 0;
        for (const auto& m : messages(category)) n += m == message;
        return n;
    }

    // A popup under `parent` with an inner panel.
    popup_core* make_popup(const std::string& name, GameObject* parent, bool with_panel = true) {
        // Without a parent the object sits at the top of the scene. Without a panel `popup->panel`
        // stays unset, which show() accepts.
        GameObject* go = GameObject::create(name, parent ? parent->transform() : nullptr);
        auto* popup = go->add_component<popup_core>();
        if (with_panel) popup->panel = GameObject::create("panel", go->transform());
        return popup;
    }

    engine::FakeAnalytics* analytics = nullptr;
};

TEST_F(PopupTest, LabelKeepsThePieceAfterTheBracketsAndTheParentheses) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[12] daily gift", "_daily_gift"}, {"help(2)x", "x"},
        {"game_over_GUI_popup(Clone)", ""}, {"[2]receive_GUI", "receive_GUI"},
        {"settings GUI", "settings_GUI"},   {"[1]a]b", "a"},
        {"[3]ask(1)yes(2)", "yes(2"},       {"", ""},
    };
    // The name is cut at ']' and the second piece taken, then the same is done at ')'; a name
    // without the sign is kept whole, and spaces become underscores. "[3]ask(1)yes(2)" gives
    // "ask(1)yes(2)" and then "yes(2", while "[1]a]b" gives "a" and drops what follows the second
    // bracket.
    for (const auto& [name, label] : cases) EXPECT_EQ(popup_core::make_label(name), label) << name;
}

TEST_F(PopupTest, ShowActivatesPopsThePanelInRaisesAndLogs) {
    GameObject* parent = GameObject::create("root");
    popup_core* popup = make_popup("[12] daily gift", parent);
    GameObject::create("sibling", parent->transform());
    // Popup and panel are both switched off, so show() has to activate each of them.
    popup->game_object()->set_active(false);
    popup->panel->set_active(false);

    popup->show(true);

    EXPECT_TRUE(popup->game_object()->active_self());
    EXPECT_TRUE(popup->panel->active_self());
    EXPECT_NE(popup->panel->get_component<game::effect_popup_show>(), nullptr);
    // The sibling was created later and lay on top at index 1; show() moves the popup behind it in
    // the order, so it is drawn over it.
    EXPECT_EQ(popup->transform()->get_sibling_index(), 1);
    // "show", an underscore and the label: the label "_daily_gift" brings its own underscore from
    // the space in the name, hence two in a row.
    EXPECT_EQ(messages("popup"), std::vector<std::string>{"show__daily_gift"});

    step();  // the pop-in starts: the panel begins at 0.6 and the component removes itself
    EXPECT_LT(popup->panel->transform()->local_scale().x, 1.f);
    step();
    EXPECT_EQ(popup->panel->get_component<game::effect_popup_show>(), nullptr);
    advance(0.6);
    EXPECT_FLOAT_EQ(popup->panel->transform()->local_scale().x, 1.f);
}

TEST_F(PopupTest, ShowOnAVisiblePopupPopsInAgainAndLogsAgain) {
    popup_core* popup = make_popup("help_GUI(Clone)", nullptr);
    popup->show(false);
    // The first pop-in has to be over, so that a scale below 1 after the second show() can come
    // only from a new one.
    advance(0.6);
    popup->show(false);
    step();
    EXPECT_LT(popup->panel->transform()->local_scale().x, 1.f);
    EXPECT_EQ(count("popup", "show"), 2);  // an empty label leaves the bare action
}

TEST_F(PopupTest, ShowWithoutPanelHasNoPopIn) {
    game::SoundManager* sound = testsupport::sounding_manager();
    popup_core* popup = make_popup("plain", nullptr, /*with_panel=*/false);
    popup->show(true);
    step(2);
    EXPECT_TRUE(popup->game_object()->active_self());
    EXPECT_FLOAT_EQ(popup->transform()->local_scale().x, 1.f);
    EXPECT_EQ(count("popup", "show_plain"), 1);
    EXPECT_EQ(sound->swipe->one_shot_count(), 0);  // the swipe belongs to the pop-in
    // The same showing with a panel pops in with its swipe.
    make_popup("framed", nullptr)->show(true);
    step();
    EXPECT_EQ(sound->swipe->one_shot_count(), 1);
}

TEST_F(PopupTest, CloseTwiceLogsOnce) {
    popup_core* popup = make_popup("settings_GUI", nullptr);
    popup->close();
    // The second close() finds the popup inactive and does nothing, so it logs nothing. The event
    // is a bare "close", without the label that show() adds.
    popup->close();
    EXPECT_FALSE(popup->game_object()->active_self());
    EXPECT_EQ(messages("popup"), std::vector<std::string>{"close"});
}

TEST_F(PopupTest, CloseOutSideLogsWhateverTheState) {
    popup_core* popup = make_popup("pause_GUI", nullptr);
    popup->close_out_side();
    // Unlike close(), this logs on an already hidden popup too, so two calls make two events.
    popup->close_out_side();
    EXPECT_FALSE(popup->game_object()->active_self());
    EXPECT_EQ(count("popup", "close_out_side"), 2);
}

TEST_F(PopupTest, BackKeyClosesEveryActivePopupAndRemovesPlainObjects) {
    GameObject* root = GameObject::create("root");
    popup_core* a = make_popup("a", root);
    popup_core* b = make_popup("b", root);
    popup_core* hidden = make_popup("hidden", root);
    popup_core* no_back = make_popup("no_back", root);
    // `no_back` is left out and has to stay open: the key works through the back_android
    // component, not through popup_core.
    for (popup_core* p : {a, b, hidden}) p->game_object()->add_component<game::back_android>();
    hidden->game_object()->set_active(false);
    GameObject* plain = GameObject::create("plain", root->transform());
    plain->add_component<game::back_android>();
    engine::Ref<GameObject> plain_ref(plain);
    // One frame lets the new components start before the key goes down.
    step();

    press(engine::Key::Escape);
    step();
    release(engine::Key::Escape);

    // A single key press closes both open popups, not only the topmost one.
    EXPECT_FALSE(a->game_object()->active_self());
    EXPECT_FALSE(b->game_object()->active_self());
    EXPECT_TRUE(no_back->game_object()->active_self());
    EXPECT_FALSE(plain_ref);
    // Two and not three: the hidden popup gets no frames and does not answer the key. The closes
    // are logged by the popups, the "back" events by the key handler, which tells "popup" from
    // "destroy".
    EXPECT_EQ(count("popup", "close"), 2);
    EXPECT_EQ(count("back", "popup"), 2);
    EXPECT_EQ(count("back", "destroy"), 1);

    step(3);  // held or released, the key acts only in the frame it went down
    EXPECT_EQ(count("back", "popup"), 2);
}

TEST_F(PopupTest, CloseButtonRemovesItsParent) {
    GameObject* dialog = GameObject::create("dialog");
    GameObject* button_obj = GameObject::create("close", dialog->transform());
    auto* button = button_obj->add_component<engine::Button>();
    bool old_handler_ran = false;
    button->on_click().add_listener([&] { old_handler_ran = true; });
    // The component takes the button over and drops the listener added above. The frame that
    // follows gives it time to do so before the click.
    button_obj->add_component<game::close_btn>();
    engine::Ref<GameObject> dialog_ref(dialog);
    step();

    button->click();
    // The parent is looked at after a frame, by which time its removal has been carried out. The
    // whole dialog goes, not just the button.
    step();
    EXPECT_FALSE(old_handler_ran);
    EXPECT_FALSE(dialog_ref);
}

TEST_F(PopupTest, SecondPopupRootRemovesItselfAndTheFirstSurvivesSceneLoads) {
    // The scene makes a popup root every time it loads, so loading it twice is what produces a
    // second one.
    engine::Engine::register_scene("popup_test_scene", [] { content::create_popup_root(); });
    ASSERT_TRUE(eng->load_scene_now("popup_test_scene"));
    game::share_GUI* first = game::share_GUI::Instance.get();
    ASSERT_NE(first, nullptr);
    engine::Ref<GameObject> first_obj(first->game_object());
    popup_core* popup = make_popup("kept_popup", first->game_object());
    // The popup hangs under the first root and is watched as well: if the root did not outlast the
    // scene change, its open popups would go with it.
    engine::Ref<popup_core> popup_ref(popup);

    ASSERT_TRUE(eng->load_scene_now("popup_test_scene"));
    // The surplus root is counted after a frame, so that its own removal is complete.
    step();

    EXPECT_EQ(game::share_GUI::Instance.get(), first);
    EXPECT_TRUE(first_obj);
    EXPECT_TRUE(popup_ref);
    EXPECT_EQ(engine::find_objects_of_type<game::share_GUI>().size(), 1u);
    EXPECT_NE(first->game_object()->get_component<engine::Canvas>(), nullptr);
}

TEST_F(PopupTest, AntiClickKeepsOneHandlerWithTheLatestTag) {
    game::share_GUI* root = content::create_popup_root();
    ASSERT_NE(root, nullptr);
    GameObject* overlay = root->anti_click.get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->active_self());
    // Added after the overlay and therefore above it, so that show_anti_click() has to raise the
    // overlay to the last place to catch clicks meant for this popup.
    make_popup("later_popup", root->game_object());

    root->show_anti_click(true, "first");
    // The second call replaces the first one's tag and handler. If it added another handler, the
    // single click below would log both "first" and "second". Its false also leaves the overlay's
    // children hidden while the overlay itself stays active.
    root->show_anti_click(false, "second");

    EXPECT_TRUE(overlay->active_self());
    EXPECT_EQ(overlay->transform()->get_sibling_index(), root->transform()->child_count() - 1);
    // Guards the loop below, which would pass without checking anything if the overlay had no
    // children.
    ASSERT_GT(overlay->transform()->child_count(), 0);
    for (engine::Transform* child : overlay->transform()->children())
        EXPECT_FALSE(child->game_object()->active_self());
    overlay->get_component<engine::Button>()->click();
    EXPECT_EQ(messages("anti_click"), std::vector<std::string>{"second"});
}

TEST_F(PopupTest, HideAntiClickWithNoDelayHidesOnTheNextFrame) {
    game::share_GUI* root = content::create_popup_root();
    root->show_anti_click(true, "t");
    root->hide_anti_click(0.f);
    // Even with a delay of 0 the overlay is still there when the call returns, so it goes on
    // blocking clicks for the rest of this frame.
    EXPECT_TRUE(root->anti_click->active_self());
    step();
    EXPECT_FALSE(root->anti_click->active_self());
}

TEST_F(PopupTest, HideAntiClickWaitsGameTime) {
    game::share_GUI* root = content::create_popup_root();
    root->show_anti_click(true, "t");
    root->hide_anti_click(0.5f);
    // A second at time scale 0 does not count towards the delay. Once time runs again, 0.4 s is
    // short of the 0.5 s and 0.6 s is past it.
    engine::Time::set_time_scale(0.f);
    advance(1.0);
    EXPECT_TRUE(root->anti_click->active_self());
    engine::Time::set_time_scale(1.f);
    advance(0.4);
    EXPECT_TRUE(root->anti_click->active_self());
    advance(0.2);
    EXPECT_FALSE(root->anti_click->active_self());
}

TEST_F(PopupTest, LoadWithEmptyTextShowsTheShortTextOnly) {
    game::share_GUI* root = content::create_popup_root();
    game::loading_GUI_v1* overlay = game::loading_GUI_v1::load("", false);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(game::loading_GUI_v1::Instance.get(), overlay);
    // load() places the overlay under the popup root, which is why the root is created first.
    EXPECT_EQ(overlay->transform()->parent(), root->transform());
    EXPECT_TRUE(overlay->game_object()->active_self());
    EXPECT_TRUE(overlay->empty_txt->game_object()->active_self());
    EXPECT_FALSE(overlay->long_txt->game_object()->active_self());
    EXPECT_FALSE(overlay->close_btn->active_self());
    // Checked before a frame runs, as the pop-in component removes itself soon after it starts.
    EXPECT_NE(overlay->panel->get_component<game::effect_popup_show>(), nullptr);
}

TEST_F(PopupTest, LoadReusesTheOverlayAndItsCloseButtonClosesIt) {
    content::create_popup_root();
    game::loading_GUI_v1* first = game::loading_GUI_v1::load("", false);
    first->close();
    game::loading_GUI_v1* overlay = game::loading_GUI_v1::load("Connecting to the server", true);
    // The closed overlay is used again instead of a second one being made, so load() must set both
    // texts and the X on every call; here they change from the state the first call left.
    ASSERT_EQ(overlay, first);
    EXPECT_TRUE(overlay->game_object()->active_self());
    EXPECT_FALSE(overlay->empty_txt->game_object()->active_self());
    EXPECT_TRUE(overlay->long_txt->game_object()->active_self());
    EXPECT_EQ(overlay->long_txt->text(), "Connecting to the server");
    EXPECT_TRUE(overlay->close_btn->active_self());
    advance(0.6);  // the panel's pop-in ends

    // A press and release on the corner X, as a player's finger: the X takes it, not the dim behind.
    engine::EventSystem::layout_all();
    // Read after the pop-in and the layout pass: while the panel is still scaling, the X would not
    // yet be in its final place.
    const engine::Vec2 x = overlay->close_btn->get_component<engine::RectTransform>()->screen_center();
    eng->input().pointer_event(1, x, engine::PointerPhase::Down);
    step();
    eng->input().pointer_event(1, x, engine::PointerPhase::Up);
    step();
    EXPECT_FALSE(overlay->game_object()->active_self());
    // One close comes from the direct call near the top, the other from the X.
    EXPECT_EQ(count("popup", "close"), 2);
}

}  // namespace
