/*
 * Shows or hides the airborne-height label each frame from the ground trigger's flight state and
 * the vehicle's static fly_distance, starting out hidden.
 */
#include "game/race/fly_txt.h"

#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/ui/Text.h"
#include "game/race/CarController.h"
#include "game/race/ground_trigger_v1.h"

namespace game {

std::string fly_txt::height_text(float height) { return engine::NumberFormat::fixed(height, 1) + "m"; }

void fly_txt::show(bool visible) { show(visible, game_object()->get_component<engine::Text>()); }

void fly_txt::show(bool visible, engine::Text* text) {
    // Only the text component is disabled, not its object, so this component's update can show the
    // label again.
    if (text) text->set_enabled(visible);
    const auto& children = transform()->children();
    if (!children.empty()) children.front()->game_object()->set_active(visible);
}

void fly_txt::start() { show(false); }

void fly_txt::update() {
    // The limit itself does not count: 8.0 stays hidden, 8.1 shows.
    const bool visible = ground_trigger_v1::is_fly() && CarController::fly_distance > kMinHeight;
    engine::Text* text = game_object()->get_component<engine::Text>();
    show(visible, text);
    if (visible && text) text->set_text(height_text(CarController::fly_distance));
}

}  // namespace game
