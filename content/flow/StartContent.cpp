#include "content/flow/StartContent.h"

#include <cstdint>
#include <string>

#include "content/common/UiKit.h"
#include "content/flow/FlowContent.h"
#include "content/flow/HomeArt.h"
#include "content/flow/HomeKit.h"
#include "content/rewards/BoostContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/pref_keys.h"
#include "game/flow/GUI_manager.h"
#include "game/flow/loading.h"

namespace content {

namespace {

using namespace ui::builder_names;

// The consent screen: two answers about personalised ads, each stored at once, and a continue control
// that leads on once an answer was given. It starts no ad or telemetry service.
class consent_screen : public engine::Component {
    ENGINE_COMPONENT(consent_screen)
public:
    engine::Ref<engine::Image> yes_frame;
    engine::Ref<engine::Image> no_frame;
    engine::Ref<engine::Button> continue_btn;

    void start() override {
        store_arrivals_ = engine::Preferences::arrival_count();
        draw();
        // A busy store may open after the start screen chose this screen and before it starts: the answer
        // it brings counts as one that arrives while the screen shows.
        if (store_arrivals_ > 0) go_on_if_answered();
    }

    // The store was busy when the game started and has opened since: a player who answered before
    // goes on without being asked again.
    void update() override {
        if (engine::Preferences::arrival_count() == store_arrivals_) return;
        store_arrivals_ = engine::Preferences::arrival_count();
        draw();
        go_on_if_answered();
    }

    void answer(bool personalised) {
        game::prefs::set(game::prefs::result_gdpr, 1);
        game::prefs::set(game::prefs::result_gdpr_sdk, personalised ? 1 : 0);
        draw();
    }

    void proceed() {
        if (game::prefs::get(game::prefs::result_gdpr) != 0) engine::SceneManager::load_scene(kMainScene);
    }

private:
    void go_on_if_answered() {
        if (game::prefs::get(game::prefs::result_gdpr) == 0) return;
        engine::Log::info("the stored progress has arrived; the consent was given before, going on");
        proceed();
    }
    // The chosen answer framed, and the continue control usable once there is one.
    void draw() {
        const bool answered = game::prefs::get(game::prefs::result_gdpr) != 0;
        const int choice = game::prefs::get(game::prefs::result_gdpr_sdk);
        if (Image* f = yes_frame.get()) f->game_object()->set_active(answered && choice == 1);
        if (Image* f = no_frame.get()) f->game_object()->set_active(answered && choice == 0);
        if (engine::Button* b = continue_btn.get()) b->set_interactable(answered);
    }
    std::uint64_t store_arrivals_ = 0;
};

GameObject* canvas_with_camera(Color sky) {
    GameObject* cam = GameObject::create("Main Camera");
    cam->set_tag("MainCamera");
    cam->add_component<engine::Camera>()->set_background_color(sky);
    GameObject* canvas = GameObject::create("Canvas");
    canvas->add_component<engine::Canvas>();
    return canvas;
}

// The boot and consent scenes carry only the midnight reminder of the kept services, so that it runs
// from the first start of the game; the main scene brings the rest.
void build_boot() {
    place_notification_manager();
    canvas_with_camera(ui::kScreenBack);
    // The boost countdowns run from the first scene on (they neither show nor send anything here).
    place_timer_manager();
    GameObject::create("loading")->add_component<game::loading>()->main_scene = kMainScene;
}

// One answer: a button, and behind it the frame that marks it as chosen.
Image* answer_button(GameObject* card, const std::string& name, float x, const std::string& text, Color c,
                     consent_screen* screen, bool personalised) {
    Image* frame =
        ui::shape(name + "_chosen", card, {340, 96}, {x, -70}, ui::kTextLight, Image::Shape::RoundedRect, 30);
    engine::Ref<consent_screen> self(screen);
    home::button(name, card, ui::kCentre, {320, 76}, {x, -70}, c, text, 24, [self, personalised] {
        if (consent_screen* s = self.get()) s->answer(personalised);
    });
    return frame;
}

void build_consent() {
    place_notification_manager();
    GameObject* canvas = canvas_with_camera(ui::kScreenBack);
    place_timer_manager();  // keeps the boosts ticking; it is no ad or telemetry service
    GameObject* root = ui::ui_object("GDPR", canvas);
    ui::rect(root)->stretch();
    ui::add_image(ui::ui_object("background", root), Color::white())->set_sprite(home_background_normal());
    ui::rect(root->transform()->find("background")->game_object())->stretch();
    ui::add_image(ui::ui_object("shade", root), ui::kDim);
    ui::rect(root->transform()->find("shade")->game_object())->stretch();

    auto* screen = root->add_component<consent_screen>();
    GameObject* card = home::card("notice", root, ui::kCentre, {820, 470}, {0, 0});
    // A solid plate: the long notice is read over it, and the sky's clouds must not show through.
    if (auto* plate = card->transform()->find("plate")->game_object()->get_component<engine::Image>()) {
        Color solid = home::kCard;
        solid.a = 1;
        plate->set_color(solid);
    }
    home::line("title_txt", card, {760, 56}, {0, 180}, "YOUR PRIVACY", 40, home::kAccent);
    ui::label("notice_txt", card, {740, 170}, {0, 62},
              "Bracken Rush shows short videos from an ad network when you ask for a free reward. "
              "May the network use data about this device to choose videos that suit you? "
              "You can play either way and change nothing else by your answer.",
              23, ui::kTextLight, false);
    screen->yes_frame = answer_button(card, "yes_btn", -175, "YES, PERSONALISE", home::kPlay, screen, true);
    screen->no_frame = answer_button(card, "no_btn", 175, "NO, THANKS", home::kButton, screen, false);
    engine::Ref<consent_screen> self(screen);
    engine::Button* go = home::button("continue_btn", card, ui::kCentre, {300, 70}, {0, -172}, home::kAccent,
                                      "CONTINUE", 28, [self] {
                                          if (consent_screen* s = self.get()) s->proceed();
                                      });
    go->set_transition(engine::Selectable::Transition::ColorTint);
    go->add_shortcut(engine::Key::Return);
    go->set_disabled_color(Color{0.5f, 0.5f, 0.5f, 0.6f});
    screen->continue_btn = go;
}

// The main scene carries the kept services and leads straight on to the home screen.
class open_home : public engine::Component {
    ENGINE_COMPONENT(open_home)
public:
    void start() override { engine::SceneManager::load_scene("Home"); }
};

void build_main() {
    place_kept_services();
    GameObject* canvas = canvas_with_camera(ui::kScreenBack);
    home::line("title_txt", canvas, {800, 90}, {0, 30}, "BRACKEN RUSH", 72, home::kAccent);
    GameObject::create("GUI_manager")->add_component<game::GUI_manager>();
    GameObject::create("open_home")->add_component<open_home>();
}

}  // namespace

void register_start_scenes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::Engine::register_scene(kBootScene, build_boot);
    engine::Engine::register_scene("GDPR", build_consent);
    engine::Engine::register_scene(kMainScene, build_main);
}

}  // namespace content
