#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "content/flow/LevelPopupContent.h"
#include "content/ui/PopupContent.h"
#include "content/ui/RewardContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Preferences.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/core/economy_helper.h"
#include "game/core/pref_keys.h"
#include "game/flow/level_GUI.h"
#include "game/ui/progress_bar.h"
#include "game/ui/receive_GUI_popup.h"
#include "tests/game/services_fixture.h"

namespace {

namespace prefs = game::prefs;

using engine::GameObject;
using engine::Preferences;
using game::economy_helper;
using game::level_GUI;

// The home screen as far as the level popup cares: the scene's canvas it opens under, and the kept popup
// root that the bonus receipt opens under.
void build_home_stand_in() {
    GameObject* canvas = GameObject::create("Canvas");
    canvas->add_component<engine::Canvas>();
    canvas->add_component<engine::RectTransform>()->stretch();
    content::create_popup_root();
}

// Each test starts on a new visit, with the templates registered before the scene is loaded and
// the popup asked for.
class LevelPopupTest : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        content::register_reward_templates();
        content::register_level_popup_template();
        // SetUp runs for every test, but the scene needs to be registered only once per process;
        // the static flag outlives the fixture object.
        static bool registered = false;
        if (!registered) {
            engine::Engine::register_scene("LevelPopupHome", build_home_stand_in);
            registered = true;
        }
        visit_home();
    }

    // A new visit of the home screen: the popup of the last visit goes with its scene.
    void visit_home() {
        ASSERT_TRUE(eng->load_scene_now("LevelPopupHome"));
        step();
    }

    // Opens the popup as the level tab does and lets it start.
    level_GUI* open() {
        // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The result
        // can therefore be null, and callers have to check it.
        level_GUI::load();
        level_GUI* popup = level_GUI::Instance.get();
        EXPECT_NE(popup, nullptr);
        step();
        return popup;
    }

    // A press and a release on the middle of a UI object, one frame apart, as a player's click.
    void click(GameObject* target) {
        ASSERT_NE(target, nullptr);
        // The click goes by screen position, so a hidden target fails here instead of passing the
        // click to whatever else lies at that spot.
        ASSERT_TRUE(target->active_in_hierarchy()) << target->name();
        engine::EventSystem::layout_all();
        const engine::Vec2 p = target->get_component<engine::RectTransform>()->screen_center();
        eng->input().pointer_event(2, p, engine::PointerPhase::Down);
        step();
        eng->input().pointer_event(2, p, engine::PointerPhase::Up);
        step();
    }

    // Answers from the level-up image and also checks that the strike and the old gain agree with
    // it, so calling it is a test in itself: the three show or hide together.
    static bool marks_shown(const level_GUI* p) {
        const bool level_up = p->level_up_img->active_in_hierarchy();
        EXPECT_EQ(p->strike_img->active_in_hierarchy(), level_up);
        EXPECT_EQ(p->percent_old_txt->game_object()->active_in_hierarchy(), level_up);
        return level_up;
    }
    static bool bonus_shown(const level_GUI* p) { return p->collect_container->active_in_hierarchy(); }
    static float bar_size(const level_GUI* p) {
        return p->exp_progress_bar->get_component<engine::Scrollbar>()->size();
    }

    // LEVEL_POPUP_SHOT=prefix keeps a picture of the screen for a look by eye.
    void capture(const std::string& tag) {
        // Does nothing unless the variable is set and there is a renderer, so a normal run does
        // not spend the extra second. With the prefix "out" and an earned value of 0.5 the picture
        // is out_5.png.
        const char* keep = std::getenv("LEVEL_POPUP_SHOT");
        if (!keep || !engine::RenderSystem::instance()) return;
        advance(1.0);  // the pop-in and the fade are over
        engine::RenderSystem::instance()->capture_screen(std::string(keep) + tag + ".png");
    }
};

TEST_F(LevelPopupTest, TextsFollowTheEarnedValue) {
    // Level 1 begins at 0.5 and level 2 at 1.1, so 0.8 fills (0.8 - 0.5) / 0.6 = 0.5 of the bar.
    // The need runs at 24000 per unit: 0.5 gives 12.0K and 0.6 gives 14.4K. A bar without progress
    // still shows 0.05. The bonus is not simply the level: level 12 has 15 to collect.
    struct Case {
        float earned;
        const char* level;
        const char* gain;                // null: not checked
        std::optional<const char*> old;  // the struck-through gain; nullopt: hidden
        const char* next;
        const char* need;
        float bar;
        std::optional<bool> marks;
        int bonus;  // 0: no bonus area
    };
    const Case cases[] = {
        {0.f, "LEVEL 0", "+100%", std::nullopt, "(NEXT: +1000%)", "NEED MORE 12.0K", 0.05f, false, 0},
        {0.5f, "LEVEL 1", "+1000%", "+100%", "(NEXT: +10.0K%)", "NEED MORE 14.4K", 0.05f, true, 1},
        {0.8f, "LEVEL 1", nullptr, std::nullopt, nullptr, nullptr, 0.5f, std::nullopt, 1},
        {13.f, "LEVEL 12", nullptr, std::nullopt, nullptr, nullptr, -1.f, std::nullopt, 15},
        // Beyond the top row the wallet counts nothing more to earn and a full bar.
        {150.f, "LEVEL 49", nullptr, std::nullopt, nullptr, "NEED MORE 0", 1.f, std::nullopt, 149},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.earned);
        // Without this the gain seen and the bonus paid in an earlier row would decide what this
        // row shows. The new visit then drops the old popup, so that each row opens its own.
        Preferences::delete_all();
        economy_helper::set_earned_usd(c.earned);
        visit_home();
        level_GUI* p = open();
        ASSERT_NE(p, nullptr);
        step();
        EXPECT_EQ(p->level_txt->text(), c.level);
        if (c.gain) {
            EXPECT_EQ(p->percent_txt->text(), c.gain);
        }
        // An empty value skips the text; whether the old gain is hidden is checked through
        // marks_shown, in the rows that set marks.
        if (c.old) {
            EXPECT_EQ(p->percent_old_txt->text(), *c.old);
        }
        if (c.next) {
            EXPECT_EQ(p->next_percent_txt->text(), c.next);
        }
        if (c.need) {
            EXPECT_EQ(p->need_txt->text(), c.need);
        }
        // A negative size means that the row leaves the bar unchecked.
        if (c.bar >= 0) {
            EXPECT_NEAR(bar_size(p), c.bar, 1e-5f);
        }
        if (c.marks) {
            EXPECT_EQ(marks_shown(p), *c.marks);
        }
        EXPECT_EQ(bonus_shown(p), c.bonus > 0);
        if (c.bonus > 0) {
            EXPECT_EQ(p->amount_bonus_txt->text(), std::to_string(c.bonus));
        }
        capture("_" + std::to_string(static_cast<int>(c.earned * 10)));
    }
}

TEST_F(LevelPopupTest, NewGainIsAnnouncedForTheWholeOpeningThenNoMore) {
    economy_helper::set_earned_usd(0.5f);
    level_GUI* p = open();
    ASSERT_NE(p, nullptr);
    step(2);
    EXPECT_TRUE(marks_shown(p)) << "the refresh at start keeps the announcement";
    // The gain is stored as a plain factor in text form: "10" is what the popup shows as +1000%.
    // It is already stored while the marks still show, so a refresh during the same opening must
    // not take them down.
    EXPECT_EQ(Preferences::get_string(prefs::last_view_gain.name), "10");
    // The new gain fades in and ends fully drawn.
    advance(1.5);
    EXPECT_FLOAT_EQ(p->percent_txt->color().a, 1.f);
    EXPECT_FLOAT_EQ(p->percent_txt->transform()->local_scale().x, 1.f);

    click(p->panel->transform()->find("close_btn")->game_object());
    EXPECT_FALSE(p->game_object()->active_self());
    level_GUI* again = open();
    EXPECT_EQ(again, p) << "the closed popup is reused";
    EXPECT_FALSE(marks_shown(again));

    // Turns false once its object is destroyed, which makes the check after the visit possible;
    // the raw pointer p must not be followed from then on.
    const engine::Ref<level_GUI> first_visit(p);
    visit_home();
    EXPECT_FALSE(first_visit) << "the popup went with the home scene";
    level_GUI* next_visit = open();
    ASSERT_NE(next_visit, nullptr);
    // The new popup has no memory of the old one, so the marks stay away only because of the
    // stored gain.
    EXPECT_FALSE(marks_shown(next_visit));
    EXPECT_EQ(Preferences::get_string(prefs::last_view_gain.name), "10");
}

TEST_F(LevelPopupTest, CollectingPaysTheBonusOnceAndShowsTheReceipt) {
    economy_helper::set_earned_usd(0.5f);
    economy_helper::set_hard(3);
    level_GUI* p = open();
    ASSERT_NE(p, nullptr);
    level_GUI::load();  // the tab chosen again: one more refresh, still one listener on the button
    step();
    ASSERT_TRUE(bonus_shown(p));

    click(p->collect_btn->game_object());
    // The 3 gold set above plus a bonus of 1. A second listener left by the repeated load could
    // pay again or report "collect" twice.
    EXPECT_FLOAT_EQ(economy_helper::get_hard(), 4.f);
    EXPECT_EQ(Preferences::get_int(prefs::last_level_bonus.name, -1), 1);
    EXPECT_FALSE(bonus_shown(p));
    EXPECT_EQ(messages("level"), std::vector<std::string>{"collect"});
    game::receive_GUI_popup* receipt = game::receive_GUI_popup::instance.get();
    ASSERT_NE(receipt, nullptr);
    EXPECT_TRUE(receipt->game_object()->active_in_hierarchy());
    EXPECT_EQ(receipt->message_txt->text(), "LEVEL UP BONUS");
    EXPECT_FLOAT_EQ(receipt->gold_amount, 1.f);
    EXPECT_EQ(receipt->gold_image_index, 0);
    EXPECT_EQ(receipt->coin_amount, 0);
    // With no coins in the bonus the receipt gets -1 in place of a picture index.
    EXPECT_EQ(receipt->coin_image_index, -1);
    EXPECT_FLOAT_EQ(receipt->exp_amount, 0.f);
    EXPECT_EQ(receipt->gold_amount_txt->text(), "1");
    capture("_receipt");
    // Closed before going on, since the later click on the collect button goes by screen position.
    receipt->close();

    level_GUI::load();
    step();
    EXPECT_FALSE(bonus_shown(p)) << "nothing more to collect at the same level";

    // Level 2 offers one more gold.
    economy_helper::set_earned_usd(1.1f);
    // The popup is still open, so this refreshes the same object and p stays valid.
    level_GUI::load();
    step();
    ASSERT_TRUE(bonus_shown(p));
    // Only the part not yet paid is offered: level 1 was collected before, which leaves 1 for
    // level 2 and brings the gold from 4 to 5.
    EXPECT_EQ(p->amount_bonus_txt->text(), "1");
    click(p->collect_btn->game_object());
    EXPECT_FLOAT_EQ(economy_helper::get_hard(), 5.f);
    EXPECT_EQ(Preferences::get_int(prefs::last_level_bonus.name, -1), 2);
}

}  // namespace
