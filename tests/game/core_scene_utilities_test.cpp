/*
 * Checks the small components and shared texts around the game: label and icon styles, store
 * links, version labels, objects that outlive or leave a scene, the developer overlay and a few
 * debug components. The SceneUtilities fixture registers the content and makes a canvas, and the
 * tests then build their own objects. Many of these components act when the engine runs a frame,
 * so checks on them follow step(); the styles and the re-shown version label are checked at once.
 * Settings, scene names and the overlay's source texts are shared by the process, so tests that
 * change them put them back at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/Content.h"
#include "content/race/DevContent.h"
#include "content/ui/PopupContent.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/constants.h"
#include "game/core/destroy_when_inactive.h"
#include "game/core/dont_destroy.h"
#include "game/core/image_helper.h"
#include "game/core/test.h"
#include "game/core/test_3.h"
#include "game/core/text_helper.h"
#include "game/core/version_obj.h"
#include "game/core/version_txt_obj.h"
#include "game/race/CarController.h"
#include "game/race/dev_screen_log.h"
#include "game/race/ground_trigger_v1.h"
#include "game/ui/shop_GUI.h"
#include "game/ui/test_1.h"
#include "game/ui/test_2.h"
#include "support/EngineFixture.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

const Color kLight = Color::rgb(0xF2, 0xF3, 0xEE);
const Color kDark = Color::rgb(0x24, 0x25, 0x22);

::testing::AssertionResult same_colour(Color a, Color b) {
    // The tolerance of 0.001 absorbs float rounding but is smaller than one step of an 8-bit
    // channel, 1/255 or about 0.004, so neighbouring colours still count as different.
    auto close = [](float x, float y) { return std::fabs(x - y) < 1e-3f; };
    if (close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") vs (" << b.r << ", " << b.g
           << ", " << b.b << ", " << b.a << ")";
}

class SceneUtilities : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // The base comes first, because the content and the canvas made below need the engine it
        // sets up.
        EngineFixture::SetUp();
        content::register_all();
        canvas = GameObject::create("Canvas");
        canvas->add_component<engine::Canvas>();
    }
    // Makes an object under the canvas with a RectTransform, ready for the label or icon a test
    // puts on it.
    GameObject* ui_child(const std::string& name) {
        GameObject* g = GameObject::create(name, canvas->transform());
        g->add_component<engine::RectTransform>();
        return g;
    }
    GameObject* canvas = nullptr;
};

// ---- label and icon styles ----

TEST_F(SceneUtilities, LabelsAndIconsTakeTheStandardStyle) {
    const Color kRed = Color::rgb(200, 30, 30), kBlue = Color::rgb(20, 40, 220);
    const Color kOwn = Color::rgb(90, 160, 60);
    struct Case {
        const char* what;
        bool image;
        bool is_custom, custom_outline, half;
        Color text_or_image;  // the colour the label or icon shows afterwards
        // One colour serves both effects: the outline and the shadow are compared with the same
        // value.
        Color effects;
        // In spite of its name the half effect scales by 0.6: the outline (1, 1) becomes (0.6,
        // 0.6) and the shadow (1, -4) becomes (0.6, -2.4).
        Vec2 outline, shadow;
    } cases[] = {
        {"standard label", false, false, false, false, kLight, kDark, {1, 1}, {1, -4}},
        {"custom text colour", false, true, false, false, kRed, kDark, {1, 1}, {1, -4}},
        {"custom outline and shadow", false, false, true, false, kLight, kBlue, {1, 1}, {1, -4}},
        {"half effect", false, false, false, true, kLight, kDark, {0.6f, 0.6f}, {0.6f, -2.4f}},
        {"icon keeps its colour", true, false, false, false, kOwn, kDark, {1, 1}, {1, -4}},
        {"icon with half effect", true, false, false, true, kOwn, kDark, {0.6f, 0.6f}, {0.6f, -2.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* g = ui_child(c.what);
        // Image and Text share this base, so one set of checks serves both kinds.
        engine::Graphic* graphic = nullptr;
        if (c.image) {
            auto* img = g->add_component<engine::Image>();
            // Differs from the standard light colour, so a style that recoloured icons would be
            // noticed.
            img->set_color(kOwn);
            game::image_helper style;
            style.is_half_effect = c.half;
            // The style is filled in first and then added as a copy, because it takes effect as it
            // is added: the checks below run without a step().
            g->add_component_copy(style);
            graphic = img;
        } else {
            auto* text = g->add_component<engine::Text>();
            text->set_text("LEVEL 3");
            game::text_helper style;
            style.is_custom = c.is_custom;
            // The custom colours are set in every label row, so the rows with the flags off also
            // show that they are then ignored.
            style.color_text_custom = kRed;
            style.is_custome_outline_shadow = c.custom_outline;
            style.color_custom_outline_shadow = kBlue;
            style.is_half_effect = c.half;
            g->add_component_copy(style);
            graphic = text;
        }
        EXPECT_TRUE(same_colour(graphic->color(), c.text_or_image));
        const auto& fx = graphic->effects();
        // Both effects must be there before they are indexed. The outline is expected first and
        // the shadow second.
        ASSERT_EQ(fx.size(), 2u);
        EXPECT_EQ(fx[0].kind, engine::GraphicEffect::Kind::Outline);
        EXPECT_TRUE(same_colour(fx[0].color, c.effects));
        EXPECT_FLOAT_EQ(fx[0].offset.x, c.outline.x);
        EXPECT_FLOAT_EQ(fx[0].offset.y, c.outline.y);
        EXPECT_EQ(fx[1].kind, engine::GraphicEffect::Kind::Shadow);
        EXPECT_TRUE(same_colour(fx[1].color, c.effects));
        EXPECT_FLOAT_EQ(fx[1].offset.x, c.shadow.x);
        EXPECT_FLOAT_EQ(fx[1].offset.y, c.shadow.y);
    }
}

// ---- links ----

TEST_F(SceneUtilities, LinksComeFromTheBuildSettings) {
    // Starts from the values of the build, whatever an earlier test has set.
    engine::Settings::reload();
    struct Case {
        // The links are functions, not constants, so they can be put together from the settings at
        // the time of the call.
        std::string (*member)();
        const char* link;
    } cases[] = {
        {game::constants::URL_STORE_ANDROID,
         "https://store.example/store/apps/details?id=com.velmora.brackenrush"},
        {game::constants::URL_DEVELOPER_AMAZON, "amzn://apps/android?p=com.velmora.brackenrush&showAll=1"},
        {game::constants::URL_STORE_AMAZON,
         "https://appstore-amazon.example/gp/mas/dl/android?p=com.velmora.brackenrush"},
        {game::constants::URL_DEVELOPER_ANDROID, "https://store.example/store/apps/dev?id=Velmora+Games"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.member(), c.link);
    EXPECT_EQ(game::constants::URL_STORE_FULL(), "https://brackenrush.link.example/play");

    // A build that sets another store host changes the links built on it.
    engine::Settings::set(engine::Settings::kStoreWebBase, "https://other-store.example/");
    EXPECT_EQ(game::constants::URL_STORE_ANDROID(),
              "https://other-store.example/store/apps/details?id=com.velmora.brackenrush");
    // Puts the build's host back, so that the change does not reach later tests.
    engine::Settings::reload();
}

// ---- life cycle helpers ----

TEST_F(SceneUtilities, VersionLabelsShowTheGameVersion) {
    GameObject* once = ui_child("version");
    // A placeholder, so that the version seen below must have been written by the component.
    once->add_component<engine::Text>()->set_text("v?");
    once->add_component<game::version_obj>();
    GameObject* each = ui_child("version_txt");
    auto* each_text = each->add_component<engine::Text>();
    each->add_component<game::version_txt_obj>();
    // Both components get their first frame here before the labels are read.
    step();
    EXPECT_EQ(once->get_component<engine::Text>()->text(), "1.0.0");
    EXPECT_EQ(each_text->text(), "1.0.0");

    // Two rounds show that the label is written each time it is shown, not just the first time.
    // There is no step() inside, so the text has to be set within set_active(true).
    for (int shown = 0; shown < 2; ++shown) {
        each_text->set_text("stale");
        each->set_active(false);
        each->set_active(true);
        EXPECT_EQ(each_text->text(), engine::Application::version());
    }
}

TEST_F(SceneUtilities, KeptAndSelfRemovingObjectsAcrossSceneLoads) {
    engine::Engine::register_scene("UtilitiesFirst", [] {
        GameObject::create("kept")->add_component<game::dont_destroy>();
        GameObject::create("plain");
        GameObject::create("goes_with_scene")->add_component<game::destroy_when_inactive>();
    });
    engine::Engine::register_scene("UtilitiesSecond", [] {});
    ASSERT_TRUE(eng->load_scene_now("UtilitiesFirst"));
    // The components need a frame in the first scene before it is left, or dont_destroy might not
    // have marked its object yet.
    step();
    // Unlike load_scene_now, this only asks for the change, which is carried out in the step()
    // that follows.
    eng->load_scene("UtilitiesSecond");
    step();
    EXPECT_NE(GameObject::find("kept"), nullptr);
    EXPECT_EQ(GameObject::find("plain"), nullptr);
    EXPECT_EQ(GameObject::find("goes_with_scene"), nullptr);

    // Hiding the object, or only its parent, removes it by the end of the frame.
    GameObject* hidden = GameObject::create("hidden");
    hidden->add_component<game::destroy_when_inactive>();
    GameObject* parent = GameObject::create("parent");
    GameObject::create("child", parent->transform())->add_component<game::destroy_when_inactive>();
    // Lets both components run once while their objects are still visible, so that what follows is
    // a real change to hidden.
    step();
    hidden->set_active(false);
    // The child's own switch stays on; it becomes inactive through its parent. Counting the
    // parent's children shows that the child is gone while the parent itself remains.
    parent->set_active(false);
    step();
    EXPECT_EQ(GameObject::find("hidden"), nullptr);
    EXPECT_EQ(parent->transform()->child_count(), 0);
    // The names are registered outside this test's scene, so they are taken out again for the
    // tests that follow.
    engine::Engine::unregister_scene("UtilitiesFirst");
    engine::Engine::unregister_scene("UtilitiesSecond");
}

// ---- developer overlay ----

TEST_F(SceneUtilities, DeveloperOverlayStaysHiddenAndBlankOutsideTheEditor) {
    // The popup root is made before the overlay is loaded, here and in the next test.
    content::create_popup_root();
    game::dev_screen_log::load();
    game::dev_screen_log* overlay = game::dev_screen_log::Instance.get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->game_object()->active_self());
    // Gives the overlay something to show, so that the empty text below proves it wrote nothing.
    game::ground_trigger_v1::test_str = "grounded";
    overlay->game_object()->set_active(true);  // even shown, it writes nothing outside the editor
    step(3);
    EXPECT_EQ(overlay->get_component<engine::Text>()->text(), "");
    // test_str is static, and the next test expects its first line to be empty.
    game::ground_trigger_v1::test_str.clear();
}

TEST_F(SceneUtilities, DeveloperOverlayShowsItsFiveLinesInTheEditor) {
    // Restarts first, so that the popup root and the overlay are made in the engine that runs in
    // editor mode.
    restart_in_editor();
    content::create_popup_root();
    game::dev_screen_log::load();
    game::dev_screen_log* overlay = game::dev_screen_log::Instance.get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->game_object()->active_in_hierarchy());
    step();
    // No race manager and no flying rewards: both counts read 0.
    EXPECT_EQ(overlay->get_component<engine::Text>()->text(), "\n\n\neffect active: 0\nspawn item: 0");

    game::ground_trigger_v1::test_str = "ground 2";
    game::CarController::track_rotate_speed_str = "rotate 0.5";
    game::CarController::track_rotate_force = "force 12";
    // The overlay rebuilds its text as frames run, so one step is enough for the new values to
    // appear.
    step();
    EXPECT_EQ(overlay->get_component<engine::Text>()->text(),
              "ground 2\nrotate 0.5\nforce 12\neffect active: 0\nspawn item: 0");
    // Clears all three static texts, or they would still stand on the overlay in a later test.
    game::ground_trigger_v1::test_str.clear();
    game::CarController::track_rotate_speed_str.clear();
    game::CarController::track_rotate_force.clear();
}

// ---- debug components ----

TEST_F(SceneUtilities, HeightProbeLogsItsHeightOrThatNothingIsBelow) {
    GameObject* ground = GameObject::create("Ground");
    // A flat edge at height 0 from x = -10 to 10. The probe at x = 2 stands 2.5 above it and logs
    // that distance; the one at x = 40 is past its end and finds nothing.
    ground->add_component<engine::EdgeCollider2D>()->set_points({{-10, 0}, {10, 0}});
    GameObject* over = GameObject::create("over_ground");
    over->transform()->set_position({2, 2.5f, 0});
    over->add_component<game::test>();
    GameObject* beside = GameObject::create("beside_ground");
    beside->transform()->set_position({40, 2.5f, 0});
    beside->add_component<game::test>();
    step();
    EXPECT_TRUE(engine::Log::contains("over_ground: 2.5"));
    EXPECT_TRUE(engine::Log::contains("beside_ground: nothing below"));
}

TEST_F(SceneUtilities, DebugHelpersActOnTheirOwnObject) {
    GameObject* heavy = GameObject::create("heavy");
    GameObject* first = GameObject::create("first", heavy->transform());
    auto* body = first->add_component<engine::Rigidbody2D>();
    // Set to 1 so that the 30 expected below must come from test_3, which sits on the parent and
    // changes the body of its first child.
    body->set_mass(1);
    heavy->add_component<game::test_3>();
    GameObject::create("childless")->add_component<game::test_3>();  // no child: nothing to do

    GameObject* shop_obj = GameObject::create("shop_obj");
    shop_obj->add_component<game::shop_GUI>();
    shop_obj->add_component<game::test_1>();
    shop_obj->add_component<game::test_2>();
    // Has no shop_GUI, so test_1 finds nothing to name here and logs "Null".
    GameObject::create("bare")->add_component<game::test_1>();
    step(2);
    EXPECT_FLOAT_EQ(body->mass(), 30);
    EXPECT_TRUE(engine::Log::contains("shop_obj (shop_GUI)"));
    EXPECT_TRUE(engine::Log::contains("Null"));
    // The component is gone although its name was logged, so test_1 must have read it before it
    // was removed. The object itself is still there to be asked.
    EXPECT_EQ(shop_obj->get_component<game::shop_GUI>(), nullptr);
}

}  // namespace
