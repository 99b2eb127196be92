/*
 * Creates and refreshes the developer text of a race. load clones the overlay under the popup
 * root, and update then rewrites its text from diagnostics. That text joins strings kept by the
 * ground trigger and the vehicle with two counts taken at the moment of the call.
 */
#include "game/race/dev_screen_log.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/helper.h"
#include "game/core/resources_controller_v1.h"
#include "game/race/CarController.h"
#include "game/race/ground_trigger_v1.h"
#include "game/race/race_run.h"
#include "game/ui/effect_earning_controller.h"
#include "game/ui/share_GUI.h"

namespace game {

namespace {

// Looks at direct children only, by each child's own active flag; a null object gives 0.
int active_children(const engine::GameObject* obj) {
    if (!obj) return 0;
    int n = 0;
    for (engine::Transform* ch : obj->transform()->children())
        if (ch->game_object()->active_self()) ++n;
    return n;
}

}  // namespace

void dev_screen_log::awake() { take_instance(); }

void dev_screen_log::load() {
    share_GUI* root = share_GUI::Instance.get();
    engine::GameObject* overlay =
        resources_controller_v1::load_prefab_CLONE(kTemplatePath, root ? root->transform() : nullptr, false);
    if (overlay && !helper::is_editor()) overlay->set_active(false);
}

std::string dev_screen_log::diagnostics() {
    int effects = 0;
    if (effect_earning_controller* fx = effect_earning_controller::Instance.get())
        effects = active_children(fx->effect_earning_container.get());
    int spawned = 0;
    if (race_run* race = race_run::current()) spawned = race->spawned_count();
    return ground_trigger_v1::test_str + "\n" + CarController::track_rotate_speed_str + "\n" +
           CarController::track_rotate_force + "\neffect active: " + std::to_string(effects) +
           "\nspawn item: " + std::to_string(spawned);
}

void dev_screen_log::update() {
    // The same editor test as in load, so an overlay that gets switched on elsewhere still writes
    // nothing.
    if (!helper::is_editor()) return;
    if (engine::Text* text = get_component<engine::Text>()) text->set_text(diagnostics());
}

}  // namespace game
