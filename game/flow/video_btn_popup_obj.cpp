/*
 * Ties a popup's button to a free-coins video. init adds the component and fills its fields, start
 * looks up the controller, and the refresh on each update sets the button's visibility and
 * attaches the click once.
 */
#include "game/flow/video_btn_popup_obj.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/flow/game_controller.h"

namespace game {

video_btn_popup_obj* video_btn_popup_obj::init(engine::GameObject* target, engine::GameObject* button,
                                               bool hard_reward, const std::string& refer) {
    // Null is returned only for a missing target; a null button is accepted and refresh_button
    // then returns early.
    if (!target) return nullptr;
    auto* c = target->add_component<video_btn_popup_obj>();
    c->video_btn = button;
    c->is_HARD_reward = hard_reward;
    c->analytics_refer = refer;
    return c;
}

void video_btn_popup_obj::start() { controller = game_controller::instance(); }

void video_btn_popup_obj::refresh_button() {
    engine::GameObject* btn = video_btn.get();
    if (!btn) return;
    game_controller* gc = controller.get();
    // Without a controller the button is hidden.
    btn->set_active(gc && gc->is_video_ready_for_popup());
    if (!is_bound) {
        if (auto* b = btn->get_component<engine::Button>()) {
            // The listener holds a Ref instead of a bare this and checks it on every click.
            engine::Ref<video_btn_popup_obj> self = this;
            b->on_click().add_listener([self] {
                if (video_btn_popup_obj* me = self.get()) me->on_video_click();
            });
        }
        // Raised even if no Button was found, so the lookup is not repeated on later updates.
        is_bound = true;
    }
}

void video_btn_popup_obj::on_video_click() {
    if (game_controller* gc = game_controller::instance())
        gc->show_video_ads(VideoPurpose::FreeCoins,
                           is_HARD_reward ? bonus_video_kind::HARD : bonus_video_kind::SOFT, analytics_refer);
    engine::Log::info("show video from popup");
}

}  // namespace game
