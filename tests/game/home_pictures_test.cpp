#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/common/LaterPictures.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/pref_keys.h"
#include "game/flow/HomeManager.h"
#include "game/flow/map_data.h"
#include "support/EngineFixture.h"
#include "support/UiClick.h"
#include "tests/game/services_fixture.h"

namespace {

namespace prefs = game::prefs;

using engine::GameObject;
using engine::ImageData;
using engine::Preferences;
using engine::Vec2;

// A 2 x 1 picture in one colour, counting how often it was painted.
std::shared_ptr<ImageData> counted_picture(int& painted, std::uint8_t shade) {
    return content::later::picture(2, 1, [&painted, shade] {
        ++painted;
        auto img = std::make_shared<ImageData>();
        img->width = 2;
        img->height = 1;
        img->id = ImageData::next_id();
        img->rgba.assign(8, shade);
        return img;
    });
}

TEST(LaterPictures, APictureIsPaintedOnceWhenFirstMadeAndKeepsItsSizeAndId) {
    int painted = 0;
    auto img = counted_picture(painted, 77);
    const std::uint64_t id = img->id;
    EXPECT_EQ(img->width, 2);
    EXPECT_EQ(img->height, 1);
    EXPECT_TRUE(img->rgba.empty());
    EXPECT_TRUE(content::later::pending(img.get()));
    EXPECT_EQ(painted, 0);

    content::later::make(img.get());
    content::later::make(img.get());
    EXPECT_EQ(painted, 1);
    EXPECT_FALSE(content::later::pending(img.get()));
    EXPECT_EQ(img->id, id);
    EXPECT_EQ(img->rgba, std::vector<std::uint8_t>(8, 77));
}

TEST(LaterPictures, MakingLeavesOtherPicturesAlone) {
    ImageData plain;
    plain.width = 1;
    plain.height = 1;
    plain.id = ImageData::next_id();
    plain.rgba = {1, 2, 3, 4};
    content::later::make(&plain);
    content::later::make(nullptr);
    EXPECT_EQ(plain.rgba, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_FALSE(content::later::pending(&plain));
    EXPECT_FALSE(content::later::pending(nullptr));
}

// An object that makes its pictures on show: those of its images, inactive ones too, and the ones it is
// told to, but no others and not before it shows.
class MakeOnShowTest : public testsupport::EngineFixture {};

TEST_F(MakeOnShowTest, ShowingTheObjectMakesItsImagesPicturesAndTheExtraOnes) {
    for (const bool images : {true, false}) {
        SCOPED_TRACE(images ? "with its images" : "the extra pictures only");
        int on_child = 0, on_hidden = 0, extra = 0, elsewhere = 0;
        GameObject* panel = GameObject::create("panel");
        panel->set_active(false);
        GameObject* child = GameObject::create("child", panel->transform());
        child->add_component<engine::Image>()->set_sprite(counted_picture(on_child, 1));
        GameObject* hidden = GameObject::create("hidden", child->transform());
        hidden->add_component<engine::Image>()->set_sprite(counted_picture(on_hidden, 2));
        hidden->set_active(false);
        auto extra_picture = counted_picture(extra, 3);
        GameObject* other = GameObject::create("other");
        other->add_component<engine::Image>()->set_sprite(counted_picture(elsewhere, 4));
        auto* maker = panel->add_component<content::later::make_on_show>();
        maker->also = {extra_picture};
        maker->images = images;
        step();
        EXPECT_EQ(on_child + on_hidden + extra, 0);

        panel->set_active(true);
        EXPECT_EQ(on_child, images ? 1 : 0);
        EXPECT_EQ(on_hidden, images ? 1 : 0);
        EXPECT_EQ(extra, 1);
        EXPECT_EQ(elsewhere, 0);
        EXPECT_EQ(extra_picture->rgba.size(), 8u);
        engine::destroy(panel);
        engine::destroy(other);
        step();
    }
}

// An idle maker paints nothing for its first frames, then one waiting picture a frame, the one that has
// waited longest first, passing over pictures freed unmade, and nothing once none waits.
class MakeWhenIdleTest : public testsupport::EngineFixture {};

TEST_F(MakeWhenIdleTest, PaintsOneWaitingPictureAFrameOldestFirstAfterItsFirstFrames) {
    while (content::later::make_oldest()) {
    }
    int first = 0, freed = 0, second = 0, third = 0;
    auto a = counted_picture(first, 1);
    auto gone = counted_picture(freed, 2);
    auto b = counted_picture(second, 3);
    auto c = counted_picture(third, 4);
    gone.reset();
    GameObject* screen = GameObject::create("screen");
    screen->add_component<content::later::make_when_idle>()->after_frames = 3;
    const std::uint64_t before = content::later::painted_count();
    struct Frame {
        int first, second, third;
    } expected[] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 1, 1}};
    for (size_t f = 0; f < std::size(expected); ++f) {
        step();
        EXPECT_EQ(first, expected[f].first) << "frame " << f + 1;
        EXPECT_EQ(second, expected[f].second) << "frame " << f + 1;
        EXPECT_EQ(third, expected[f].third) << "frame " << f + 1;
    }
    EXPECT_EQ(freed, 0);
    EXPECT_EQ(content::later::painted_count() - before, 3u);
    EXPECT_EQ(content::later::waiting_count(), 0u);
    EXPECT_EQ(c->rgba, std::vector<std::uint8_t>(8, 4));
    EXPECT_FALSE(content::later::make_oldest());
    engine::destroy(screen);
    step();
}

// A painter may hand back a picture it keeps for others too: its pixels are copied, not taken from it.
TEST(LaterPictures, APictureMadeFromOneKeptElsewhereLeavesThatOneWhole) {
    auto kept = std::make_shared<ImageData>();
    kept->width = 2;
    kept->height = 1;
    kept->id = ImageData::next_id();
    kept->rgba.assign(8, 9);
    auto img = content::later::picture(2, 1, [kept] { return kept; });
    content::later::make(img.get());
    EXPECT_EQ(img->rgba, std::vector<std::uint8_t>(8, 9));
    EXPECT_EQ(kept->rgba, std::vector<std::uint8_t>(8, 9));
    EXPECT_NE(img->id, kept->id);
}

// The home screen as a returning player sees it, with its pictures made on first use: in every frame,
// each picture on show that reaches the screen has its pixels.
class HomePicturesTest : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        content::register_all();
        past_first_visits();
    }

    // The names of the images on show whose picture has no pixels yet although they reach the screen.
    static std::vector<std::string> unmade_on_screen() {
        engine::EventSystem::layout_all();
        std::vector<std::string> out;
        GameObject* canvas = GameObject::find("Canvas");
        if (!canvas) return {"<no canvas>"};
        for (engine::Image* i : canvas->get_components_in_children<engine::Image>()) {
            const ImageData* s = i->sprite().get();
            if (!s || !i->is_active_and_enabled()) continue;
            const engine::Rect r = i->get_component<engine::RectTransform>()->screen_rect();
            const bool on_screen = r.x < 1280 && r.x + r.w > 0 && r.y < 720 && r.y + r.h > 0;
            if (on_screen &&
                s->rgba.size() < static_cast<size_t>(s->width) * static_cast<size_t>(s->height) * 4)
                out.push_back(i->game_object()->name());
        }
        return out;
    }

    void open_home() {
        ASSERT_TRUE(eng->load_scene_now("Home"));
        step();
        EXPECT_EQ(unmade_on_screen(), std::vector<std::string>{}) << "the home screen's first frame";
    }

    void click(const std::string& path) {
        testsupport::click_ui(*eng, GameObject::find(path), path, [this] { step(); });
    }

    void pointer(Vec2 p, engine::PointerPhase phase) {
        eng->input().pointer_event(7, p, phase);
        step();
        EXPECT_EQ(unmade_on_screen(), std::vector<std::string>{}) << "pointer at " << p.x;
    }
};

TEST_F(HomePicturesTest, EveryTabShowsItsPicturesInTheFrameItOpens) {
    open_home();
    for (const char* tab : {"item_garage", "item_level", "item_shop", "item_map", "item_garage"}) {
        click(std::string("Canvas/Home/TabBar/") + tab);
        EXPECT_EQ(unmade_on_screen(), std::vector<std::string>{}) << tab;
        step(30);
        EXPECT_EQ(unmade_on_screen(), std::vector<std::string>{}) << tab << ", half a second on";
    }
}

// A player who looks at the home screen for a second before opening a tab finds its pictures made while
// the screen was idle: the frames that open the garage, its upgrade panel and the other tabs paint
// nothing, and every picture they show is whole. (Tapping at once is the test above: there the tab
// makes what it shows.)
TEST_F(HomePicturesTest, AfterASecondOnHomeTheTabsOpenWithNothingLeftToPaint) {
    open_home();
    step(60);
    for (const char* tab : {"item_garage", "item_level", "item_shop", "item_map"}) {
        const std::uint64_t before = content::later::painted_count();
        click(std::string("Canvas/Home/TabBar/") + tab);
        EXPECT_EQ(content::later::painted_count(), before) << tab;
        EXPECT_EQ(unmade_on_screen(), std::vector<std::string>{}) << tab;
    }
}

// The upgrade panel under the next vehicle shows that vehicle's tyre from the frame it is swiped in.
TEST_F(HomePicturesTest, TheGarageShowsEachVehiclesTyreAsItIsSwipedIn) {
    Preferences::set_int(prefs::car_unlocked(1).name, 1);
    Preferences::set_int(prefs::car_unlocked(2).name, 1);
    open_home();
    click("Canvas/Home/TabBar/item_garage");
    for (int swipe = 0; swipe < 2; ++swipe) {
        pointer({1000, 300}, engine::PointerPhase::Down);
        pointer({650, 300}, engine::PointerPhase::Move);
        pointer({300, 300}, engine::PointerPhase::Move);
        pointer({300, 300}, engine::PointerPhase::Up);
        for (int k = 0; k < 40; ++k) {
            step();
            EXPECT_EQ(unmade_on_screen(), std::vector<std::string>{}) << "swipe " << swipe << ", frame " << k;
        }
    }
    EXPECT_EQ(Preferences::get_int(prefs::last_show_index_vehicle.name, -1), 3);
}

// Whichever card the carousel opens on, and while the row is dragged or flung along every card.
TEST_F(HomePicturesTest, MapCardsShowTheirPicturesAsTheyComeIntoView) {
    struct Case {
        int stored_card;
        float step_px;  // pointer movement per frame, leftwards: the row moves towards the last card
    } cases[] = {{0, 120}, {7, -400}};
    for (const Case& c : cases) {
        SCOPED_TRACE("card " + std::to_string(c.stored_card) + ", " + std::to_string(c.step_px) + " px");
        Preferences::set_int(prefs::last_show_index_map.name, c.stored_card);
        for (int m = 0; m < 8; ++m) Preferences::set_int("Level" + std::to_string(m), 1);
        open_home();
        Vec2 p{640, 400};
        pointer(p, engine::PointerPhase::Down);
        for (int k = 0; k < 24; ++k) {
            p.x = std::clamp(p.x - c.step_px, 10.f, 1270.f);
            if (p.x == 10.f || p.x == 1270.f) {  // out of room: lift and start over at the other side
                pointer(p, engine::PointerPhase::Up);
                p.x = c.step_px > 0 ? 1270.f : 10.f;
                pointer(p, engine::PointerPhase::Down);
            }
            pointer(p, engine::PointerPhase::Move);
        }
        // Let go while moving: the row runs on by itself.
        pointer(p, engine::PointerPhase::Up);
        for (int k = 0; k < 60; ++k) {
            step();
            EXPECT_EQ(unmade_on_screen(), std::vector<std::string>{}) << "frame " << k << " after letting go";
        }
    }
}

}  // namespace
