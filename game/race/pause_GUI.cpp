/*
 * Opens the pause popup and freezes game time by setting the time scale to 0, then leads out of
 * the pause by one of three ways. Resume restores the scale itself, while Retry and Exit leave
 * that to racing_controller, whose Replay and Home set it back to 1.
 */
#include "game/race/pause_GUI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/analytics_v3.h"
#include "game/core/resources_controller_v1.h"
#include "game/race/hud_canvas.h"
#include "game/race/racing_controller.h"

namespace game {

void pause_GUI::awake() { take_instance(); }

void pause_GUI::Pausing() {
    engine::GameObject* obj =
        resources_controller_v1::load_prefab_CLONE(kTemplatePath, hud_canvas::parent(), false);
    if (pause_GUI* popup = obj ? obj->get_component<pause_GUI>() : nullptr) popup->show(true);
    engine::Time::set_time_scale(0);
    analytics_v3::log("pause", "", "");
}

void pause_GUI::Resume(bool outside) {
    engine::Time::set_time_scale(1);
    if (outside)
        close_out_side();
    else
        close();
    analytics_v3::log("pause", "resume", "");
}

void pause_GUI::Retry() {
    close();
    racing_controller::Replay();
}

void pause_GUI::Exit() { racing_controller::Home(); }

}  // namespace game
