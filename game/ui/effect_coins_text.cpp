/*
 * Restarts a pooled reward text through renew(), whose routine times the fade while update() moves
 * the text separately, so it keeps rising as it fades.
 */
#include "game/ui/effect_coins_text.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/effect_earning_controller.h"
#include "game/ui/effect_fade_v1.h"

namespace game {

void effect_coins_text::set_text(const std::string& text) {
    if (auto* t = get_component<engine::Text>()) t->set_text(text);
}

void effect_coins_text::renew() {
    game_object()->set_active(true);
    start_routine(fade_after(show_seconds));
}

engine::Routine effect_coins_text::fade_after(float seconds) {
    effect_fade_v1* fade = get_component<effect_fade_v1>();
    if (!fade) fade = effect_fade_v1::init(game_object());
    fade->renew();
    co_await engine::wait_seconds(static_cast<double>(seconds));
    // Looked up again because the pointer taken before the wait may be stale by now.
    if (effect_fade_v1* f = get_component<effect_fade_v1>()) {
        f->time_duration_custom = 0.5f;
        f->hide_fade_out();
    }
}

void effect_coins_text::update() {
    engine::Transform* t = transform();
    engine::Vec3 p = t->position();
    p.y += rise_per_frame;
    // Only x follows the anchor; once the anchor is gone, the text keeps its last x.
    if (engine::GameObject* anchor = anchor_sprite.get())
        p.x = effect_earning_controller::world_to_canvas_point(anchor->transform()->position()).x;
    t->set_position(p);
}

}  // namespace game
