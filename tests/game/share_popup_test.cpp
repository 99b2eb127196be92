/*
 * Opens the share popup over the full home screen and compares the card or cell it copies with the
 * one it was copied from. A test stores a selection, calls open(), and then uses copies() for the
 * popup's side and home() for the source. The popup object is reused between openings while its
 * content is rebuilt, so item pointers must be fetched again after each open(). Sharing is checked
 * by the analytics message it sends and by the log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/race/MapTable.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/core/pref_keys.h"
#include "game/flow/HomeManager.h"
#include "game/flow/home_GUI.h"
#include "game/services/ShareScreenshot.h"
#include "game/ui/social_share_GUI.h"
#include "support/EngineFixture.h"
#include "tests/game/services_fixture.h"

namespace {

namespace prefs = game::prefs;

using engine::GameObject;
using engine::Preferences;
using engine::Vec2;
using engine::Vec3;
using game::social_share_GUI;

// The home screen of a returning player, over which the share popup of a new unlock opens.
class SharePopupTest : public testsupport::ServicesFixture {
protected:
    // The order matters: the content must be registered before the home scene loads, and the
    // first-visit flags must be stored by then too, or the tutorial or welcome gift could cover
    // the screen that the tests click on.
    void SetUp() override {
        ServicesFixture::SetUp();
        content::register_all();
        past_first_visits();
        ASSERT_TRUE(eng->load_scene_now("Home"));
        step(2);
    }

    // Opens the popup as an unlock does and runs the frame in which the old content goes.
    social_share_GUI* open(bool is_map, bool play_sound = false) {
        social_share_GUI::load(is_map, play_sound);
        step();
        // The popup is looked up by its component among the active objects, so one that was closed
        // earlier and not shown again isn't returned. The result is null if the popup didn't open.
        for (GameObject* o : eng->all_objects())
            if (auto* s = o->get_component<social_share_GUI>(); s && o->active_in_hierarchy()) return s;
        return nullptr;
    }
    static bool showing(social_share_GUI* s) { return s && s->game_object()->active_in_hierarchy(); }

    // The items in the popup's container.
    static std::vector<GameObject*> copies(social_share_GUI* s) {
        // Items that are marked for destruction can still be in the child list, so they are
        // skipped; otherwise old content would be counted together with its replacement.
        std::vector<GameObject*> out;
        for (engine::Transform* t : s->content_container->transform()->children())
            if (!t->game_object()->is_destroy_pending()) out.push_back(t->game_object());
        return out;
    }
    static std::string text_of(GameObject* root, const std::string& path) {
        engine::Transform* t = root ? root->transform()->find(path) : nullptr;
        auto* text = t ? t->game_object()->get_component<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    // An object of the home screen's panels, shown or not.
    static GameObject* home(const std::string& path) {
        game::home_GUI* h = game::home_GUI::Instance.get();
        engine::Transform* t = h ? h->transform()->find("Panel/" + path) : nullptr;
        return t ? t->game_object() : nullptr;
    }

    // Takes the object and not its name, because a copied card has children with the same names as
    // the home card. The layout is brought up to date first so that the centre is where the object
    // now stands.
    void click(GameObject* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->active_in_hierarchy()) << target->name();
        engine::EventSystem::layout_all();
        const Vec2 p = target->get_component<engine::RectTransform>()->screen_center();
        eng->input().pointer_event(4, p, engine::PointerPhase::Down);
        step();
        eng->input().pointer_event(4, p, engine::PointerPhase::Up);
        step();
    }

    // SHARE_POPUP_SHOT=prefix keeps a picture of the popup for a look by eye.
    void capture(const std::string& tag) {
        // Without the variable or a render system it returns before advancing time, so ordinary
        // runs skip the wait. A prefix of "shot" and the tag "_map_3" give "shot_map_3.png".
        const char* keep = std::getenv("SHARE_POPUP_SHOT");
        if (!keep || !engine::RenderSystem::instance()) return;
        advance(0.6);  // the pop-in ends
        engine::RenderSystem::instance()->capture_screen(std::string(keep) + tag + ".png");
    }
};

// Each case maps a stored index to the card that must be copied. The last valid index is the
// table's size minus one, and -1 is this test's own sign for deleting the key, which must lead to
// card 0.
TEST_F(SharePopupTest, MapPopupShowsTheCardOfTheChosenMap) {
    const int last = static_cast<int>(content::map_table().size()) - 1;
    struct Case {
        const char* what;
        int stored;  // -1: nothing stored
        int card;
    } cases[] = {
        {"map 3", 3, 3},
        {"the last map", last, last},
        {"nothing chosen yet", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.stored < 0)
            Preferences::delete_key(prefs::selected_level.name);
        else
            Preferences::set_int(prefs::selected_level.name, c.stored);
        social_share_GUI* s = open(true);
        ASSERT_TRUE(showing(s));
        EXPECT_EQ(s->message_txt->text(), "Congratulations!\nUnlocked successfully:");
        const std::vector<GameObject*> items = copies(s);
        ASSERT_EQ(items.size(), 1u) << "the content is rebuilt, not added to";
        // A cell holds its map's card.
        GameObject* cell = home("MAP/LevelRoot/cell_" + std::to_string(c.card));
        ASSERT_NE(cell, nullptr);
        GameObject* card = cell->transform()->get_child(0)->game_object();
        EXPECT_EQ(text_of(items[0], "title_txt"), text_of(card, "title_txt"));
        // The copy must not keep the placement it had in its home cell: it is centred in the
        // container and enlarged to one and a half times its size.
        EXPECT_EQ(items[0]->transform()->local_position(), (Vec3{0, 0, 0}));
        EXPECT_EQ(items[0]->transform()->local_scale(), (Vec3{1.5f, 1.5f, 1.5f}));

        // The best distance of the copy reads PLAY without its caption; the home card keeps both.
        GameObject* best = items[0]->transform()->find("best_score_txt")->game_object();
        EXPECT_EQ(best->get_component<engine::Text>()->text(), "PLAY");
        EXPECT_EQ(best->transform()->find("caption"), nullptr);
        // Checks the source as well, since changing the text or removing the caption on the home
        // card instead of on its copy would satisfy the checks above.
        EXPECT_NE(text_of(card, "best_score_txt"), "PLAY");
        EXPECT_NE(card->transform()->find("best_score_txt/caption"), nullptr);
        capture("_map_" + std::to_string(c.card));
        s->close();
    }
}

TEST_F(SharePopupTest, PlayOnTheCopiedCardClosesThePopupAndTheCardItselfDoesNothing) {
    Preferences::set_int(prefs::selected_level.name, 0);
    social_share_GUI* s = open(true);
    ASSERT_TRUE(showing(s));
    advance(0.6);
    GameObject* copy = copies(s).at(0);
    // The card's own button would choose the map and open the garage behind the popup.
    const bool garage_before = game::HomeManager::Instance()->vehiclePanel->active_self();
    // A click on the picture must neither close the popup nor open the garage, which shows that
    // the copy doesn't carry the home card's action. PLAY is the part of the copy that reacts, and
    // it closes the popup.
    click(copy->transform()->find("thumbnail")->game_object());
    EXPECT_TRUE(showing(s));
    EXPECT_EQ(game::HomeManager::Instance()->vehiclePanel->active_self(), garage_before);
    click(copy->transform()->find("best_score_txt")->game_object());
    EXPECT_FALSE(showing(s));
    // The green plate under the word is the same button.
    s = open(true);
    // Reopening plays the pop-in again, so the click waits for it to end, and the copy is fetched
    // anew because the earlier one was replaced.
    advance(0.6);
    click(copies(s).at(0)->transform()->find("play_plate")->game_object());
    EXPECT_FALSE(showing(s));
}

TEST_F(SharePopupTest, VehiclePopupShowsTheChosenVehiclesCellWithTheVehicleInTheGlow) {
    // The spacer at the front of the band is no vehicle: vehicle 1 is the band's third cell.
    GameObject* cell = home("VehicleSelector/LevelRoot/cell_2");
    ASSERT_NE(cell, nullptr);
    // The overlay is added to the home cell before the popup opens so that the copy includes it.
    // The copy must then hide its own overlay while the one on the home screen stays active.
    GameObject* dark = GameObject::create("dark_bg_img", cell->transform());
    Preferences::set_int(prefs::selected_car.name, 1);
    social_share_GUI* s = open(false);
    ASSERT_TRUE(showing(s));
    const std::vector<GameObject*> items = copies(s);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(text_of(items[0], "name_txt"), text_of(cell, "name_txt"));
    EXPECT_EQ(items[0]->transform()->local_scale(), (Vec3{1.5f, 1.5f, 1.5f}));
    // The vehicle itself stands in the middle of the popup's glow.
    advance(0.6);  // the pop-in ends
    engine::EventSystem::layout_all();
    engine::Transform* picture = items[0]->transform()->find("car (1)");
    engine::Transform* glow = s->transform()->find("panel/rays/glow_inner");
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(glow, nullptr);
    const Vec2 car_at = picture->game_object()->get_component<engine::RectTransform>()->screen_center();
    const Vec2 glow_at = glow->game_object()->get_component<engine::RectTransform>()->screen_center();
    // The two centres needn't match exactly: up to 20 units apart sideways and 40 in height is
    // accepted. Both are read after the pop-in and a fresh layout, since positions taken during
    // the animation would be off.
    EXPECT_NEAR(car_at.x, glow_at.x, 20.f);
    EXPECT_NEAR(car_at.y, glow_at.y, 40.f);
    EXPECT_FALSE(items[0]->transform()->find("dark_bg_img")->game_object()->active_self());
    EXPECT_TRUE(dark->active_self()) << "the home screen's cell is left as it was";
    dark->set_active(false);
    capture("_vehicle_1");
}

// Covers an index past the end for both lists and a negative one for vehicles. The popup must
// still open with an empty container, log one line about it, and keep a share button that reports
// the right action.
TEST_F(SharePopupTest, StoredIndexOutsideTheListsCopiesNothingAndStillShares) {
    struct Case {
        bool is_map;
        const char* key;
        int stored;
        const char* action;
    } cases[] = {
        {true, prefs::selected_level.name, 99, "unlock_map"},
        {false, prefs::selected_car.name, -3, "unlock_car"},
        {false, prefs::selected_car.name, 5, "unlock_car"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        Preferences::set_int(c.key, c.stored);
        // Cleared for each case, so that the count of exactly one line and the single share
        // message belong to this opening.
        engine::Log::clear();
        fakes.analytics->events.clear();
        social_share_GUI* s = open(c.is_map);
        ASSERT_TRUE(showing(s));
        EXPECT_TRUE(copies(s).empty());
        int lines = 0;
        for (const std::string& l : engine::Log::lines())
            lines += l.find("nothing to show") != std::string::npos;
        EXPECT_EQ(lines, 1);
        click(s->share_btn->game_object());
        EXPECT_EQ(messages("share"), std::vector<std::string>{c.action});
        EXPECT_TRUE(engine::Log::contains("share stopped: there is no data folder for the screenshot"))
            << "the share ran (and found no data folder in this test)";
        advance(2.5);
        s->close();
    }
}

// Opens the popup for a map and then for a vehicle. If the second opening added its listener
// instead of replacing the first, one click would report "unlock_map" as well as "unlock_car".
// Vehicle 0 is compared with cell_1 because cell_0 is the spacer.
TEST_F(SharePopupTest, ReopeningReplacesTheShareListenerAndTheContent) {
    Preferences::set_int(prefs::selected_level.name, 2);
    Preferences::set_int(prefs::selected_car.name, 0);
    social_share_GUI* first = open(true);
    ASSERT_TRUE(showing(first));
    first->close();
    social_share_GUI* s = open(false);
    EXPECT_EQ(s, first) << "the popup is reused";
    ASSERT_EQ(copies(s).size(), 1u);
    EXPECT_EQ(text_of(copies(s)[0], "name_txt"),
              text_of(home("VehicleSelector/LevelRoot/cell_1"), "name_txt"));
    fakes.analytics->events.clear();
    click(s->share_btn->game_object());
    EXPECT_EQ(messages("share"), std::vector<std::string>{"unlock_car"}) << "one listener, the latest";
}

TEST_F(SharePopupTest, TheCongratulationsSoundPlaysWhenAsked) {
    for (bool sound : {false, true}) {
        SCOPED_TRACE(sound ? "with sound" : "silent");
        game::SoundManager* manager = game::SoundManager::Instance.get();
        ASSERT_NE(manager, nullptr);
        // Stopped before each opening, so that a sound still running from elsewhere can't be taken
        // for one started by this popup.
        manager->congratulations->stop();
        social_share_GUI* s = open(true, sound);
        ASSERT_TRUE(showing(s));
        EXPECT_EQ(manager->congratulations->is_playing(), sound);
        s->close();
    }
}

}  // namespace
