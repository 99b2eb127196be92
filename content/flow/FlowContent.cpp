#include "content/flow/FlowContent.h"

#include <string>

#include "content/common/Templates.h"
#include "content/common/UiKit.h"
#include "content/flow/BadgeContent.h"
#include "content/race/ContinueContent.h"
#include "content/rewards/BoostContent.h"
#include "content/services/ServicesContent.h"
#include "content/ui/PopupContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/FacebookController.h"
#include "game/core/SoundManager.h"
#include "game/core/resources_controller_v1.h"
#include "game/flow/game_controller.h"
#include "game/rewards/NotificationManager.h"
#include "game/services/fb.h"
#include "game/ui/draw_layer.h"

namespace content {

namespace {

using namespace ui::builder_names;

// The floating free-coins video button: a round coin badge on the left edge of the screen, level with
// the tops of the home screen's cards. The cards still to be opened come in from the right, so there it
// would cover the padlock of the next one. It sorts on its own under every popup: it lives on the popup
// root, where it would otherwise draw over the popups opened before it.
GameObject* build_video_btn_sign() {
    GameObject* root = ui_object("video_btn_sign", nullptr);
    rect(root)->place({0, 0.5f}, {112, 112}, {24, 90}, {0, 0.5f});
    auto* canvas = root->add_component<engine::Canvas>();
    canvas->set_override_sorting(true);
    canvas->set_sort_order(game::draw_layer::VIDEO_BUTTON);
    add_image(root, kGold, engine::Image::Shape::Circle, true);
    auto* button = root->add_component<engine::Button>();
    button->set_transition(engine::Selectable::Transition::Scale);

    GameObject* play = ui_object("play_icon", root);
    rect(play)->place({0.5f, 0.5f}, {80, 60}, {0, 14});
    add_text(play, "\xE2\x96\xB6", 40, Color::rgb(120, 70, 0), true);  // U+25B6 play sign

    GameObject* label = ui_object("free_txt", root);
    rect(label)->place({0.5f, 0.5f}, {110, 32}, {0, -28});
    add_text(label, "FREE", 24, Color::white(), true);
    return root;
}

}  // namespace

void register_flow_templates() {
    register_prefab("video_btn_sign", build_video_btn_sign);
    register_continue_template();
    register_badge_template();
}

game::game_controller* place_game_controller() {
    GameObject* obj = GameObject::create("game_controller");
    // The page component sits beside the controller: the like link opens the page through it.
    auto* page = obj->add_component<game::fb>();
    page->page_id = engine::Settings::social_page_id();
    page->web_base = engine::Settings::social_web_base();
    obj->add_component<game::game_controller>();
    return game::game_controller::instance();
}

void place_notification_manager() {
    GameObject::create("NotificationManager")->add_component<game::NotificationManager>();
}

void place_kept_services() {
    game::create_sound_manager_object();
    create_popup_root();
    place_game_controller();
    place_timer_manager();
    place_notification_manager();
    GameObject::create("FacebookController")->add_component<game::FacebookController>();
    place_ads_handler();
    GameObject::create("resources_controller")->add_component<game::resources_controller_v1>();
}

}  // namespace content
