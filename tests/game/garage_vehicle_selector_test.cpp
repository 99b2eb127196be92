/*
 * Checks the garage's vehicle carousel in three layers: its static rules on plain numbers, a
 * hand-built carousel of any size, and the real Home scene driven by simulated taps, drags, keys
 * and wheel turns. The layers share one numbering: cells are 800 pixels apart, the first and last
 * cells are spacers, and show index i stands for vehicle i - 1. The rule tests fix how cell
 * positions become visible shares and then a landing index, and the scene tests see the same rules
 * through the content's x, the stored preferences, the visible panels and the analytics messages.
 * State such as the last index and the selected vehicle lives in preferences, so a test stores
 * what it needs before the carousel is activated or the garage opened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/race/VehicleTable.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/economy_helper.h"
#include "game/core/pref_keys.h"
#include "game/flow/HomeManager.h"
#include "game/flow/home_GUI.h"
#include "game/flow/ui_helper.h"
#include "game/garage/car_preview.h"
#include "game/garage/garage_selector_GUI.h"
#include "game/garage/vehicle_selector.h"
#include "game/ui/shop_GUI.h"
#include "game/ui/social_share_GUI.h"
#include "support/EngineFixture.h"
#include "support/VehicleLikeness.h"
#include "tests/game/services_fixture.h"

namespace {

namespace prefs = game::prefs;

using engine::GameObject;
using engine::Log;
using engine::Preferences;
using engine::Vec2;
using game::garage_selector_GUI;
using game::HomeManager;
using game::vehicle_selector;
using game::visible_item;

// ---- the rules of the drag, on plain numbers ----

// Cells 800 apart with cell `centred` in the middle of a 1280-pixel screen, moved by `shift` pixels.
std::vector<float> cells_at(int n, int centred, float shift) {
    // With cell 3 of 7 centred and no shift, the positions run -1760, -960, -160, 640, 1440, 2240,
    // 3040. A negative shift moves the cells left, as a finger dragging left does.
    std::vector<float> xs;
    for (int k = 0; k < n; ++k) xs.push_back(640.f + 800.f * static_cast<float>(k - centred) + shift);
    return xs;
}

// The part of a visible_item that the rules compute, kept apart from its first member, which the
// rule tests leave empty.
struct Seen {
    int index;
    float percent;
};

std::vector<Seen> seen(const std::vector<visible_item>& v) {
    std::vector<Seen> out;
    for (const visible_item& i : v) out.push_back({i.index, i.percent});
    return out;
}

// The chosen cell has the smallest x that is strictly greater than 0, not the one closest to the
// middle of the screen. Shifted by -400, cell 3 stands at 240 and still wins over cell 4 at 1040.
// Index 0 doubles as the answer when no cell qualifies, so callers can't tell it from a real hit
// on the first spacer.
TEST(VehicleCarouselRules, NearestCellRightOfTheLeftEdge) {
    struct Case {
        const char* name;
        std::vector<float> xs;
        int nearest;
    } cases[] = {
        {"the centre cell", cells_at(7, 3, 0), 3},
        {"a cell just inside the edge", cells_at(7, 3, -400), 3},
        {"equal x: the lower index", {-10, 300, 300, 900}, 1},
        {"the edge itself is not right of it", {-800, 0, 800}, 2},
        {"none right of the edge", {-900, -100, 0}, 0},
        {"no cells", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vehicle_selector::nearest_right_child(c.xs), c.nearest);
    }
}

// The middle entry is always 1 here, while a side entry is the share of an 800-pixel cell that
// lies on the screen. On the left that is 0.5 + x / 800: x = -160 gives 0.3 and x = 240 gives 0.8.
// On the right it is 0.5 + (1280 - x) / 800: x = 1440 gives 0.3 and x = 1840 gives -0.2, so a cell
// wholly off the screen goes negative. A missing third cell becomes index 0 with share 0, and a
// spacer as the nearest cell yields an empty list.
TEST(VehicleCarouselRules, VisibleCellsAroundTheCentre) {
    struct Case {
        const char* name;
        std::vector<float> xs;
        std::vector<Seen> expected;
    } cases[] = {
        {"at rest", cells_at(7, 3, 0), {{2, 0.3f}, {3, 1}, {4, 0.3f}}},
        {"400 px to the left", cells_at(7, 3, -400), {{3, 0.8f}, {4, 1}, {5, -0.2f}}},
        {"400 px to the right", cells_at(7, 3, 400), {{2, 0.8f}, {3, 1}, {4, -0.2f}}},
        {"past the last vehicle: no third cell", cells_at(7, 5, -400), {{5, 0.8f}, {6, 1}, {0, 0}}},
        {"the nearest is the first spacer", cells_at(7, 1, 600), {}},
        {"the nearest is the last spacer", cells_at(7, 6, 0), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = seen(vehicle_selector::get_visible_items(c.xs, 1280));
        // Stops the test on a size mismatch, because the loop below indexes the expected list by
        // the size of the result.
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].index, c.expected[i].index) << i;
            EXPECT_FLOAT_EQ(got[i].percent, c.expected[i].percent) << i;
        }
    }
}

// Position is judged first: the side cell the finger pulls in wins once its share reaches 0.8,
// otherwise the middle cell stays. A short drag matters only if that result is still the last
// shown index; it then steps one cell in the finger's direction and reports the step. Results are
// held within 1 to n - 2, here 1 to 5, so a flick at either end reports a step but does not move.
TEST(VehicleCarouselRules, WhereADragLands) {
    const int n = 7;
    // Cells 2, 3 and 4 with 3 in the middle. The side shares are free, so a case can sit right at
    // the 0.8 threshold without having to match real positions.
    auto three = [](float left, float right) {
        return std::vector<visible_item>{{{}, 2, left}, {{}, 3, 1}, {{}, 4, right}};
    };
    struct Case {
        const char* name;
        std::vector<visible_item> visible;
        int nearest;
        bool right;  // the finger moved right
        bool short_drag;
        int last;
        int lands;
        bool stepped;
    } cases[] = {
        {"right, first cell at 0.8", three(0.8f, 0.2f), 3, true, false, 3, 2, false},
        {"right, first cell at 0.79", three(0.79f, 0.2f), 3, true, false, 3, 3, false},
        {"left, third cell at 0.8", three(0.2f, 0.8f), 3, false, false, 3, 4, false},
        {"left, third cell at 0.79", three(0.2f, 0.79f), 3, false, false, 3, 3, false},
        {"left, third cell at 0", three(0.9f, 0), 3, false, false, 3, 3, false},
        {"left, third cell below 0", three(0.9f, -0.2f), 3, false, false, 3, 3, false},
        {"short left on the same cell", three(0.3f, 0.4f), 3, false, true, 3, 4, true},
        {"short right on the same cell", three(0.4f, 0.3f), 3, true, true, 3, 2, true},
        {"short, but it left the cell", three(0.2f, 0.85f), 3, false, true, 3, 4, false},
        {"short right at the first vehicle",
         {{{}, 0, 0.4f}, {{}, 1, 1}, {{}, 2, 0.2f}},
         1,
         true,
         true,
         1,
         1,
         true},
        {"short left at the last vehicle",
         {{{}, 4, 0.2f}, {{}, 5, 1}, {{}, 0, 0}},
         5,
         false,
         true,
         5,
         5,
         true},
        {"nothing visible, nearest is the first spacer", {}, 0, true, false, 1, 1, false},
        {"nothing visible, nearest is the last spacer", {}, 6, false, false, 5, 5, false},
        {"nothing visible, nearest is a vehicle", {}, 4, false, false, 2, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out =
            vehicle_selector::drag_target(c.visible, c.nearest, c.right, c.short_drag, c.last, n);
        EXPECT_EQ(out.index, c.lands);
        EXPECT_EQ(out.short_step, c.stepped);
    }
}

// ---- a bare carousel of any size ----

class BareCarouselTest : public testsupport::ServicesFixture {
protected:
    // A carousel object with n cells under "LevelRoot" and a list of n - 2 vehicles.
    vehicle_selector* carousel(int n) {
        // The object is inactive while it is put together, so the components meet a finished set
        // of cells and a sized vehicle list when set_active(true) brings them up. Activating
        // earlier would let the carousel clamp its index against an empty list.
        GameObject* p = GameObject::create("VehicleSelector");
        p->set_active(false);
        GameObject* root = GameObject::create("LevelRoot");
        root->transform()->set_parent(p->transform());
        // The y of 37 is arbitrary but not zero, so a test can tell whether moving the content
        // along x has disturbed y.
        root->transform()->set_local_position({0, 37, 0});
        for (int k = 0; k < n; ++k)
            GameObject::create("cell_" + std::to_string(k))->transform()->set_parent(root->transform());
        auto* s = p->add_component<vehicle_selector>();
        auto* list = p->add_component<garage_selector_GUI>();
        // Two fewer entries than cells, because the spacers at both ends carry no vehicle. At
        // least two cells are needed, or the size would wrap around in the cast.
        list->_item.resize(static_cast<size_t>(n - 2));
        p->set_active(true);
        return s;
    }
    static float root_x(vehicle_selector* s) { return s->transform()->find("LevelRoot")->local_position().x; }
};

// The expected x is 400 * cells - 800 * index - 400. For 10 cells and index 4 that is 4000 - 3200
// - 400 = 400, and for 3 cells the only vehicle sits at 0.
TEST_F(BareCarouselTest, ShowIndexPlacesTheContentAndStoresTheVehicle) {
    struct Case {
        int cells;
        int shown;
        float x;
    } cases[] = {{10, 1, 2800}, {10, 8, -2800}, {10, 4, 400}, {7, 1, 1600}, {7, 5, -1600}, {3, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cells) + " cells, index " + std::to_string(c.shown));
        vehicle_selector* s = carousel(c.cells);
        vehicle_selector::set_last_show_index(-7);  // so that the click moves
        s->show_item(c.shown);
        EXPECT_EQ(root_x(s), c.x);
        EXPECT_EQ(s->transform()->find("LevelRoot")->local_position().y, 37) << "y stays";
        EXPECT_EQ(vehicle_selector::last_show_index(), c.shown);
        EXPECT_EQ(vehicle_selector::selected_vehicle(), c.shown - 1);
        // The carousel is destroyed and a frame run before the next case builds another one with
        // the same object names.
        engine::destroy(s->game_object());
        step();
    }
}

// Covers both ways a bad index can arrive: read from preferences when the carousel is activated,
// or passed to show_item later. Either way it is clamped to 1 to 8 for ten cells, the clamped
// value is what gets stored, and the log names both numbers.
TEST_F(BareCarouselTest, AnIndexOutsideTheVehiclesIsClampedAndLogged) {
    struct Case {
        const char* name;
        bool stored;  // else a cell's button passes it
        int index;
        int shown;
    } cases[] = {
        {"stored past the last vehicle", true, 42, 8}, {"stored below the first", true, -3, 1},
        {"stored on the last spacer", true, 9, 8},     {"the first spacer's button", false, 0, 1},
        {"a button past the end", false, 12, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wipes the index stored by the previous case; without this a button case would start from
        // that vehicle and not from a fresh garage.
        Preferences::delete_all();
        Log::clear();
        // Must come before carousel(10), since the stored value is read and corrected while the
        // object is activated.
        if (c.stored) vehicle_selector::set_last_show_index(c.index);
        vehicle_selector* s = carousel(10);
        if (!c.stored) s->show_item(c.index);
        EXPECT_EQ(vehicle_selector::last_show_index(), c.shown);
        EXPECT_EQ(vehicle_selector::selected_vehicle(), c.shown - 1);
        // For ten cells the content's x is 2800 at index 1 and -2800 at index 8, so this proves
        // the clamped cell is also the one centred.
        EXPECT_EQ(root_x(s), 4000.f - 800.f * static_cast<float>(c.shown) - 400.f);
        EXPECT_TRUE(Log::contains("vehicle_selector: show index " + std::to_string(c.index) +
                                  " is not a vehicle cell; showing " + std::to_string(c.shown)));
        engine::destroy(s->game_object());
        step();
    }
    // Nothing stored: the first vehicle, quietly.
    Preferences::delete_all();
    Log::clear();
    vehicle_selector* s = carousel(10);
    EXPECT_EQ(vehicle_selector::last_show_index(), 1);
    EXPECT_EQ(vehicle_selector::selected_vehicle(), 0);
    EXPECT_EQ(root_x(s), 2800);
    for (const std::string& line : Log::lines()) EXPECT_EQ(line.find("vehicle_selector"), std::string::npos);
}

// The picture is chosen when the preview is activated, which is why each case turns it on and off
// again around its check. With no stored vehicle the first picture shows; with vehicle 7 and only
// four pictures none does.
TEST_F(BareCarouselTest, PreviewShowsTheSelectedVehiclesPicture) {
    GameObject* preview = GameObject::create("preview");
    preview->set_active(false);
    for (int k = 0; k < 4; ++k)
        GameObject::create("car_" + std::to_string(k))->transform()->set_parent(preview->transform());
    preview->add_component<game::car_preview>();
    // Encodes the children's own active flags as digits in child order, so "0010" means that only
    // the third picture is on.
    auto shown = [&] {
        std::string out;
        for (engine::Transform* t : preview->transform()->children())
            out += t->game_object()->active_self() ? "1" : "0";
        return out;
    };
    struct Case {
        int selected;  // -1: none stored
        const char* pictures;
    } cases[] = {{-1, "1000"}, {2, "0010"}, {3, "0001"}, {7, "0000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        if (c.selected == -1)
            Preferences::delete_key(prefs::selected_car.name);
        else
            vehicle_selector::set_selected_vehicle(c.selected);
        preview->set_active(true);
        EXPECT_EQ(shown(), c.pictures);
        preview->set_active(false);
    }
}

// ---- the garage on the home screen, as a player uses it ----

constexpr float kBandY = 252;  // screen y of the carousel's band

// Runs the Home scene with registered content and first-visit behaviour already past, so that a
// test starts at an ordinary home screen. Helpers find objects by scene path and send input
// through the engine, so the checks cover event routing as well as the carousel.
class GarageCarouselTest : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        content::register_all();
        past_first_visits();
        Preferences::set_int(prefs::is_fist_time_play.name, 1);
    }

    // Leaves the garage open and settled on show index `shown`, or on the vehicle it picks by
    // itself when -1 is passed. It may be called again within a test, because it reloads Home. A
    // failed ASSERT in here returns from this helper only, and the calling test goes on.
    void open_garage(int shown = -1) {
        if (shown != -1) vehicle_selector::set_last_show_index(shown);
        ASSERT_TRUE(eng->load_scene_now("Home"));
        step(2);
        click_at(at("Canvas/Home/TabBar/item_garage"));
        step(30);  // the pop-ins settle
        // The garage opens on an owned vehicle; a locked one asked for is then centred as a swipe would.
        if (shown != -1 && vehicle_selector::last_show_index() != shown) {
            at("Canvas/Home/Panel/VehicleSelector")->get_component<vehicle_selector>()->scroll_to(shown);
            step(30);
        }
        // Drops what opening the garage reported, so that later checks see only messages caused by
        // the test's own actions.
        fakes.analytics->events.clear();
        fakes.social->app_events.clear();
    }

    static GameObject* at(const std::string& path) { return GameObject::find(path); }
    static GameObject* garage(const std::string& path) {
        return at("Canvas/Home/Panel/VehicleSelector/" + path);
    }
    static bool shows(GameObject* g) { return g && g->active_in_hierarchy(); }
    // Searches by component over the engine's objects rather than by path, so it does not depend
    // on where the popup is attached.
    static bool share_popup_shown() {
        for (GameObject* o : engine::Engine::instance().all_objects())
            if (o->get_component<game::social_share_GUI>() && o->active_in_hierarchy()) return true;
        return false;
    }

    // Down and Up go in separate frames so that the press and the release are each processed.
    // Layout is refreshed first, so the point is tested against current rectangles.
    void tap(Vec2 p) {
        engine::EventSystem::layout_all();
        eng->input().pointer_event(3, p, engine::PointerPhase::Down);
        step();
        eng->input().pointer_event(3, p, engine::PointerPhase::Up);
        step();
    }
    void click_at(GameObject* g) {
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(g->active_in_hierarchy()) << g->name();
        engine::EventSystem::layout_all();
        tap(g->get_component<engine::RectTransform>()->screen_center());
    }
    // The neighbour cells show their inner edges: a tap there centres them.
    void tap_next() { tap({1100, 330}); }
    void tap_previous() { tap({150, 330}); }

    // A finger drag across the band from the middle of the screen: down, a first move that starts the
    // drag, then `dx` pixels in all, released `seconds` after the drag began.
    void drag(float dx, float seconds) {
        const Vec2 from{640, kBandY};
        const float lead = dx < 0 ? -12.f : 12.f;
        eng->input().pointer_event(5, from, engine::PointerPhase::Down);
        step();
        eng->input().pointer_event(5, {from.x + lead, kBandY}, engine::PointerPhase::Move);
        step();
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int f = 1; f < frames; ++f) {
            const float t = static_cast<float>(f) / static_cast<float>(frames);
            eng->input().pointer_event(5, {from.x + lead + (dx - lead) * t, kBandY},
                                       engine::PointerPhase::Move);
            step();
        }
        eng->input().pointer_event(5, {from.x + dx, kBandY}, engine::PointerPhase::Up);
        step();
    }

    // Whether a badge picture shows on `g`.
    static bool badge_on(GameObject* g) {
        if (!g) return false;
        for (engine::Transform* t : g->transform()->children())
            if (t->game_object()->name().rfind("badge_sign", 0) == 0 &&
                t->game_object()->active_in_hierarchy())
                return true;
        return false;
    }
    static vehicle_selector* vehicle_selector_on_home() {
        return manager().vehiclePanel->get_component<vehicle_selector>();
    }
    static float root_x() { return garage("LevelRoot")->transform()->local_position().x; }
    // Needs the Home scene to be loaded, because the instance is dereferenced directly.
    static HomeManager& manager() { return *HomeManager::Instance(); }
    std::vector<std::string> messages(const std::string& category) const {
        return testsupport::analytics_messages(*fakes.analytics, category);
    }
    // The names come in the fixed order vehicle, upgrade, shop, so tests can compare whole lists.
    // Because it lists just the active ones, a comparison also proves that the other panels are
    // off.
    static std::vector<std::string> shown_panels() {
        std::vector<std::string> out;
        HomeManager& hm = manager();
        for (GameObject* p : {hm.vehiclePanel.get(), hm.upgradeCarPanel.get(), hm.shopPanel.get()})
            if (p && p->active_self()) out.push_back(p->name());
        return out;
    }
};

// The garage shows each vehicle as the race draws it, painted when owned and dark when locked. The
// pictures are drawn when the garage first opens, not while the home screen comes up on the maps.
TEST_F(GarageCarouselTest, EachCellShowsTheVehicleAsTheRaceDrawsIt) {
    Preferences::set_int(prefs::car_unlocked(2).name, 1);
    Preferences::set_int(prefs::car_unlocked(4).name, 1);
    ASSERT_TRUE(eng->load_scene_now("Home"));
    step(2);
    // Gives null when the object, its Image or the sprite is absent. That is why the later pass
    // first asserts that the object exists.
    auto sprite_of = [](const std::string& path) -> std::shared_ptr<engine::ImageData> {
        GameObject* g = garage(path);
        auto* img = g ? g->get_component<engine::Image>() : nullptr;
        return img ? img->sprite() : nullptr;
    };
    const size_t vehicles = content::vehicle_table().size();
    for (size_t i = 0; i < vehicles; ++i) {
        const std::string cell = "LevelRoot/cell_" + std::to_string(i + 1) + "/";
        const std::string shown = i == 0 || i == 2 || i == 4 ? "car" : "car (1)";
        EXPECT_EQ(sprite_of(cell + shown), nullptr) << "drawn before the garage opened: vehicle " << i;
    }
    click_at(at("Canvas/Home/TabBar/item_garage"));
    step(30);
    for (size_t i = 0; i < vehicles; ++i) {
        SCOPED_TRACE("vehicle " + std::to_string(i));
        const std::string cell = "LevelRoot/cell_" + std::to_string(i + 1) + "/";
        const bool locked = !(i == 0 || i == 2 || i == 4);
        ASSERT_TRUE(garage(cell + (locked ? "car (1)" : "car")));
        auto picture = sprite_of(cell + (locked ? "car (1)" : "car"));
        ASSERT_NE(picture, nullptr);
        const testsupport::Resemblance seen = testsupport::most_like(*picture);
        // Both checks are needed: the picture must resemble its own vehicle more than the others,
        // and the resemblance itself must reach 0.9.
        EXPECT_EQ(seen.vehicle, i) << "looks more like another vehicle";
        EXPECT_GE(seen.likeness, 0.9) << "the race draws this vehicle otherwise";
    }
}

// With nothing stored, index 1 is centred, which for this scene's seven cells puts the content at
// 2800 - 800 - 400 = 1600. Vehicle 0 is owned, so the upgrade panel accompanies it and no unlock
// button shows.
TEST_F(GarageCarouselTest, FirstVisitCentresTheFirstVehicleWithItsUpgradePanel) {
    ASSERT_TRUE(eng->load_scene_now("Home"));
    step(2);
    click_at(at("Canvas/Home/TabBar/item_garage"));
    EXPECT_EQ(vehicle_selector::last_show_index(), 1);
    EXPECT_EQ(Preferences::get_int(prefs::selected_car.name, -1), 0);
    EXPECT_EQ(root_x(), 1600);
    EXPECT_EQ(shown_panels(), (std::vector<std::string>{"VehicleSelector", "UpgradeCar"}));
    EXPECT_FALSE(shows(garage("unlock_btn")));
    // Shown when the panel is enabled and again when it starts.
    EXPECT_EQ(messages("garage"), (std::vector<std::string>{"select_car_0", "select_car_0"}));
}

// Walks right to the last vehicle and back, with one extra tap at each end to show that the index
// does not move onto a spacer. The steps build on each other, so their order matters. The unlock
// button and the upgrade panel exclude one another at every stop.
TEST_F(GarageCarouselTest, TappingTheNeighboursWalksTheGarageAndALockedVehicleOffersItsUnlock) {
    open_garage();
    struct Step {
        bool next;
        int shown;
        float x;
        bool locked;
    } steps[] = {{true, 2, 800, true},   {true, 3, 0, true},     {true, 4, -800, true},
                 {true, 5, -1600, true}, {true, 5, -1600, true}, {false, 4, -800, true},
                 {false, 3, 0, true},    {false, 2, 800, true},  {false, 1, 1600, false},
                 {false, 1, 1600, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.shown));
        s.next ? tap_next() : tap_previous();
        EXPECT_EQ(vehicle_selector::last_show_index(), s.shown);
        EXPECT_EQ(vehicle_selector::selected_vehicle(), s.shown - 1);
        EXPECT_EQ(root_x(), s.x);
        EXPECT_EQ(shows(garage("unlock_btn")), s.locked);
        EXPECT_EQ(shows(manager().upgradeCarPanel.get()), !s.locked) << "no play control under a locked one";
    }
}

// A tap on the cell already in the middle sends a message but no selection, so the list of
// messages must hold exactly that one entry.
TEST_F(GarageCarouselTest, TappingTheCentredVehicleOnlyReportsIt) {
    open_garage(3);
    click_at(garage("LevelRoot/cell_3/car (1)"));
    EXPECT_EQ(messages("garage"), std::vector<std::string>{"click_on_car_no_show"});
    EXPECT_EQ(vehicle_selector::last_show_index(), 3);
}

// With cell 3 centred, 400 pixels right brings cell 2 to x = 240, a share of exactly 0.8, so it
// lands there. At 392 pixels the x is 232 and the share 0.79, so it falls back to 3. A drag counts
// as short below a tenth of the 1280-pixel width, so 127 qualifies and 128 does not, and it must
// also be quick: 0.2 seconds is, 0.3 is not.
TEST_F(GarageCarouselTest, DragsLandByHowFarAndHowFastTheFingerWent) {
    struct Case {
        const char* name;
        float dx;
        float seconds;
        int lands;
        const char* report;
    } cases[] = {
        {"400 px left", -400, 0.5f, 4, "drag_R_L"},
        {"400 px right", 400, 0.5f, 2, "drag_L_R"},
        {"392 px right falls back", 392, 0.5f, 3, "drag_L_R"},
        {"100 px flick left in 0.2 s", -100, 0.2f, 4, "short_drag_R_L"},
        {"100 px left in 0.3 s", -100, 0.3f, 3, "drag_R_L"},
        {"100 px flick right", 100, 0.2f, 2, "short_drag_L_R"},
        {"127 px quick", -127, 0.1f, 4, "short_drag_R_L"},
        {"128 px quick is a tenth of the screen", -128, 0.1f, 3, "drag_R_L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_garage(3);
        drag(c.dx, c.seconds);
        EXPECT_EQ(vehicle_selector::last_show_index(), c.lands);
        EXPECT_EQ(vehicle_selector::selected_vehicle(), c.lands - 1);
        // For seven cells, landing on 4 means 2800 - 3200 - 400 = -800. It must hold right after
        // the release, and again 30 frames later, so no leftover motion may shift the content.
        EXPECT_EQ(root_x(), 2800.f - 800.f * static_cast<float>(c.lands) - 400.f);
        const auto reports = messages("garage");
        ASSERT_FALSE(reports.empty());
        // Only the first message is compared, because landing on a vehicle may add reports after
        // the one for the drag.
        EXPECT_EQ(reports.front(), c.report);
        step(30);
        EXPECT_EQ(root_x(), 2800.f - 800.f * static_cast<float>(c.lands) - 400.f) << "it stays put";
    }
}

// From index 1, 700 pixels right puts the first spacer at x = 540. That makes it the nearest cell,
// nothing counts as visible, and the landing is pulled back to 1. The 60-pixel cases take the
// other route: they are quick flicks whose step is held at the end.
TEST_F(GarageCarouselTest, DragsPastTheEndsSnapBackToTheFirstOrLastVehicle) {
    struct Case {
        int from;
        float dx;
        int lands;
    } cases[] = {{1, 700, 1}, {1, 1200, 1}, {5, -700, 5}, {5, -1200, 5}, {1, 60, 1}, {5, -60, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.dx));
        open_garage(c.from);
        drag(c.dx, c.dx > 100 || c.dx < -100 ? 0.6f : 0.1f);
        EXPECT_EQ(vehicle_selector::last_show_index(), c.lands);
    }
}

// Both are hidden as soon as the drag starts, not when it lands. On release the nitro row returns
// at once, while the upgrade panel depends on the vehicle landed on and stays away for a locked
// one.
TEST_F(GarageCarouselTest, TheNitroRowAndTheUpgradePanelStepAsideWhileDragging) {
    open_garage(1);
    GameObject* nitro = garage("NO2_container");
    ASSERT_TRUE(shows(nitro));
    eng->input().pointer_event(5, {640, kBandY}, engine::PointerPhase::Down);
    step();
    eng->input().pointer_event(5, {500, kBandY}, engine::PointerPhase::Move);
    step();
    EXPECT_FALSE(shows(nitro));
    EXPECT_FALSE(shows(manager().upgradeCarPanel.get()));
    eng->input().pointer_event(5, {300, kBandY}, engine::PointerPhase::Up);
    step();
    EXPECT_TRUE(shows(nitro));
    EXPECT_EQ(vehicle_selector::last_show_index(), 2);
    EXPECT_FALSE(shows(manager().upgradeCarPanel.get())) << "vehicle 1 is locked";
}

// A price is the dollar amount times 100000 times the gain of a level-table row. The product with
// 100000 is rounded to float, whose steps near 30000 are 1/512, so 0.3 becomes 30000.001953125.
// Vehicle 1 costs ten times that, 300000.01953125, and exact comparison only works with these
// tails written out.
TEST_F(GarageCarouselTest, EachVehicleIsPricedFromItsRowOfTheLevelTable) {
    open_garage();
    auto* list = garage_selector_GUI::Instance.get();
    ASSERT_NE(list, nullptr);
    const double prices[] = {0, 300000.01953125, 5000000, 160000000, 1200000078.125};
    const char* shown[] = {"", "300.0K", "5.0M", "160.0M", "1.2B"};
    ASSERT_EQ(list->_item.size(), std::size(prices));
    for (size_t i = 0; i < list->_item.size(); ++i) {
        SCOPED_TRACE(i);
        // price_coin reads index_temp to find its row, so it has to be set before the price is
        // asked for.
        list->_item[i].index_temp = static_cast<int>(i);
        EXPECT_EQ(list->_item[i].price_coin(), prices[i]);
        if (i > 0) {
            EXPECT_EQ(list->_item[i].mapPrice->text(), shown[i]);
        }
    }

    // Any entry by its price and its row.
    const auto& rows = game::economy_helper::level_table();
    // Index and row are not the same throughout: index 4 uses row 4, but 5 uses row 6 and 7 uses
    // row 8. An index beyond the table, such as 90, takes the last row.
    struct Case {
        float usd;
        int index;
        double coins;
    } cases[] = {
        {0.5f, 0, 50000},
        {0.3f, 0, 30000.001953125},
        {1.0f, 4, rows[4].gain_percent * 100000},
        {1.0f, 5, rows[6].gain_percent * 100000},
        {1.0f, 7, rows[8].gain_percent * 100000},
        {1.0f, 90, rows.back().gain_percent * 100000},
    };
    // The first two cases are plain products of dollars and 100000, which holds only while row 0
    // has a gain of 1.
    ASSERT_EQ(rows[0].gain_percent, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.usd) + " at " + std::to_string(c.index));
        garage_selector_GUI::Item item;
        item.price_usd = c.usd;
        item.index_temp = c.index;
        EXPECT_EQ(item.price_coin(), c.coins);
    }
}

// Any non-zero mark counts as owned, so both 3 and -1 unlock their vehicles. Vehicle 2 sits in
// cell 3 and vehicle 3 in cell 4, which leaves cells 2 and 5 locked.
TEST_F(GarageCarouselTest, TheListDrawsLockedAndOwnedVehiclesAndCountsAnyMarkAsOwned) {
    Preferences::set_int(prefs::car_unlocked(2).name, 3);  // the mark of the other menus
    Preferences::set_int(prefs::car_unlocked(3).name, -1);
    open_garage();
    struct Case {
        int cell;
        bool locked;
    } cases[] = {{1, false}, {2, true}, {3, false}, {4, false}, {5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const std::string cell = "LevelRoot/cell_" + std::to_string(c.cell) + "/";
        EXPECT_EQ(garage(cell + "lock") != nullptr, c.locked);
        EXPECT_EQ(garage(cell + "car") != nullptr, !c.locked);
        EXPECT_EQ(garage(cell + "car (1)") != nullptr, c.locked);
        if (c.locked) {
            EXPECT_TRUE(shows(garage(cell + "lock/price_row/unit_img")));
            EXPECT_FALSE(shows(garage(cell + "lock/price_row/level_img")));
            EXPECT_FALSE(
                garage(cell + "lock/price_row/price_txt")->get_component<engine::Text>()->text().empty());
        }
    }
    // Owned by another menu's mark: centring it brings the upgrade panel, not the unlock.
    tap_next();
    tap_next();
    EXPECT_EQ(vehicle_selector::selected_vehicle(), 2);
    EXPECT_TRUE(shows(manager().upgradeCarPanel.get()));
    EXPECT_FALSE(shows(garage("unlock_btn")));
    // The upgrade panel's tyre is that vehicle's.
    auto* tyre = vehicle_selector_on_home()->tired.get();
    ASSERT_NE(tyre, nullptr);
    EXPECT_EQ(tyre->sprite(), garage_selector_GUI::Instance->_item[2].tired->sprite());
    // Comparing with vehicle 0 as well shows that the tyre changed with the selection and is not
    // one picture shared by both.
    EXPECT_NE(tyre->sprite(), garage_selector_GUI::Instance->_item[0].tired->sprite());
}

// Buying needs at least the exact price, fraction included: 300000 coins do not cover
// 300000.01953125. The balance left is a whole number, so 300001 minus that price, 0.98046875, is
// kept as 1. When the coins fall short, nothing is charged or unlocked and the shop opens on its
// coin tab.
TEST_F(GarageCarouselTest, UnlockPaysSelectsAndOffersTheShareOrOpensTheShopWhenShort) {
    struct Case {
        const char* name;
        int taps;  // to the vehicle's cell
        double coins;
        bool bought;
        double coins_after;
        double price;
    } cases[] = {
        {"one coin over the price", 1, 300001, true, 1, 300000.01953125},
        {"exactly the price", 2, 5000000, true, 0, 5000000},
        {"a fraction short", 1, 300000, false, 300000, 300000.01953125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the fixture by hand so that a purchase in one case does not carry over. The
        // framework's own SetUp and TearDown still pair up around the loop.
        TearDown();
        SetUp();
        game::economy_helper::set_soft(c.coins);
        open_garage();
        for (int i = 0; i < c.taps; ++i) tap_next();
        // The garage opens on vehicle 0, and each tap moves on by one, so the number of taps is
        // also the vehicle's number.
        const int car = c.taps;
        // The stored name is spelled out, "Car1" for the first case, so the check on it does not
        // go through prefs::car_unlocked.
        const std::string key = "Car" + std::to_string(car);
        fakes.analytics->events.clear();
        Log::clear();
        // Taken before the click, since the later checks compare the counter's change and not its
        // absolute value.
        const double shown_before = game::shop_GUI::Instance->coins_shown;
        EXPECT_EQ(badge_on(garage("unlock_btn")), c.bought) << "marked when the coins reach the price";
        click_at(garage("unlock_btn"));
        advance(2);  // the coin counter runs to its new value
        EXPECT_EQ(game::economy_helper::get_soft(), c.coins_after);
        EXPECT_EQ(Preferences::get_int(key, 0), c.bought ? 1 : 0);
        EXPECT_EQ(vehicle_selector::selected_vehicle(), car) << "the centred one either way";
        EXPECT_EQ(share_popup_shown(), c.bought) << "the share popup of the new vehicle";
        if (!c.bought) {
            EXPECT_EQ(messages("garage"), std::vector<std::string>{"press_unlock_" + std::to_string(car)});
            EXPECT_EQ(messages("shop"), std::vector<std::string>{"Car"});
            EXPECT_EQ(shown_panels(), std::vector<std::string>{"ShopPanel"});
            EXPECT_TRUE(game::shop_GUI::Instance->list_tabs[0].tab->active_self()) << "the coin offers";
            EXPECT_TRUE(fakes.social->app_events.empty());
            EXPECT_EQ(game::shop_GUI::Instance->coins_shown, shown_before);
            // Back leads to the garage, where the vehicle still waits to be unlocked.
            click_at(at("Canvas/Home/TopBar/back_btn"));
            EXPECT_EQ(shown_panels(), std::vector<std::string>{"VehicleSelector"});
            EXPECT_TRUE(shows(garage("unlock_btn")));
            continue;
        }
        EXPECT_EQ(Preferences::get_string(prefs::soft_currency.name, ""), c.coins_after == 1 ? "1" : "0");
        EXPECT_EQ(shown_panels(), (std::vector<std::string>{"VehicleSelector", "UpgradeCar"}));
        EXPECT_FALSE(shows(garage("unlock_btn")));
        const std::string cell = "LevelRoot/cell_" + std::to_string(car + 1) + "/";
        EXPECT_TRUE(shows(garage(cell + "car")));
        EXPECT_EQ(garage(cell + "lock"), nullptr);
        // The counter falls by the full price with its fraction, unlike the stored balance, which
        // was rounded. Hence the tolerant comparison here and the exact one above.
        EXPECT_DOUBLE_EQ(game::shop_GUI::Instance->coins_shown - shown_before, -c.price);
        const std::string n = std::to_string(car);
        EXPECT_EQ(messages("garage"), (std::vector<std::string>{"press_unlock_" + n, "unlock_success_" + n}));
        ASSERT_EQ(fakes.social->app_events.size(), 1u);
        EXPECT_EQ(fakes.social->app_events[0].name, "CarBought");
        ASSERT_EQ(fakes.social->app_events[0].parameters.size(), 1u);
        EXPECT_EQ(fakes.social->app_events[0].parameters[0].key, "Car");
        EXPECT_EQ(fakes.social->app_events[0].parameters[0].value_text(), n);
    }
}

// Vehicle 1 was centred on the way and offered its own unlock, so a button still bound to it would
// buy the wrong one or both. The balance confirms it: only vehicle 2's 5000000 is gone.
TEST_F(GarageCarouselTest, TheUnlockButtonBuysOnlyTheVehicleCentredLast) {
    game::economy_helper::set_soft(1e12);
    open_garage();
    tap_next();
    tap_next();
    ASSERT_EQ(vehicle_selector::selected_vehicle(), 2);
    click_at(garage("unlock_btn"));
    EXPECT_EQ(Preferences::get_int(prefs::car_unlocked(1).name, 0), 0);
    EXPECT_EQ(Preferences::get_int(prefs::car_unlocked(2).name, 0), 1);
    EXPECT_EQ(game::economy_helper::get_soft(), 1e12 - 5000000);
}

TEST_F(GarageCarouselTest, TheDeveloperLogGetsTheGaragesTotalPrice) {
    // The release pass runs first on the fixture as SetUp left it. The editor pass restarts the
    // engine and so repeats the needed setup: new fakes, content and first visits. `fakes` must be
    // reassigned because open_garage clears events through it.
    for (bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "editor" : "release");
        if (editor) {
            restart_in_editor();
            fakes = engine::Services::install_fakes();
            fakes.social->set_initialized(true);
            content::register_all();
            past_first_visits();
        }
        // Cleared before the garage opens, so a line found afterwards belongs to this pass.
        Log::clear();
        open_garage();
        EXPECT_EQ(Log::contains("Car COST: $2.8"), editor);
    }
}

}  // namespace

namespace {

// The desktop's way through the garage: Right and Left, or a turn of the wheel, step to the next or the
// previous vehicle and centre it, and stop at the first and the last; under a popup they do nothing.
TEST_F(GarageCarouselTest, TheArrowsAndTheWheelStepOneVehicleAndStopAtTheEnds) {
    open_garage();
    auto key = [&](engine::Key k) { tap_key(k); };
    auto wheel = [&](float notches) { turn_wheel(notches); };
    // The steps run in order on one open garage, so each expected index follows from the one
    // before. The last two press on past the first vehicle and must leave index and position
    // unchanged.
    struct Step {
        std::function<void()> act;
        int shown;
        float x;
    } steps[] = {
        {[&] { key(engine::Key::Right); }, 2, 800},  {[&] { wheel(-1); }, 3, 0},
        {[&] { wheel(-3); }, 4, -800},               {[&] { key(engine::Key::Left); }, 3, 0},
        {[&] { wheel(1); }, 2, 800},                 {[&] { key(engine::Key::Left); }, 1, 1600},
        {[&] { key(engine::Key::Left); }, 1, 1600},  {[&] { wheel(2); }, 1, 1600},
    };
    for (const Step& s : steps) {
        s.act();
        SCOPED_TRACE(std::to_string(s.shown));
        EXPECT_EQ(vehicle_selector::last_show_index(), s.shown);
        EXPECT_EQ(vehicle_selector::selected_vehicle(), s.shown - 1);
        EXPECT_EQ(root_x(), s.x);
    }
    // Eight presses are more than the four steps from index 1 to 5, so the surplus ones test the
    // stop at the last vehicle.
    for (int k = 0; k < 8; ++k) key(engine::Key::Right);
    EXPECT_EQ(vehicle_selector::last_show_index(), 5) << "the last vehicle";

    // The settings popup over the garage keeps the arrows from the carousel behind it.
    click_at(at("Canvas/Home/TopBar/settings_btn"));
    step(30);
    // Both inputs ask for the previous vehicle, which exists from index 5. An unchanged index
    // therefore shows that the popup held them back, not that the carousel had reached its end.
    key(engine::Key::Left);
    wheel(1);
    EXPECT_EQ(vehicle_selector::last_show_index(), 5);
}

}  // namespace
