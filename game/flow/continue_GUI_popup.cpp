/*
 * Builds the offer's object in code on first request, inactive from the start, and keeps it in a
 * shared reference for later calls.
 */
#include "game/flow/continue_GUI_popup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/race/GameManager.h"

namespace game {

engine::Ref<continue_GUI_popup> continue_GUI_popup::instance;
int continue_GUI_popup::continueCount = 1;

continue_GUI_popup* continue_GUI_popup::Instance() {
    if (!instance) {
        engine::GameObject* obj = engine::GameObject::create("continue_GUI_popup");
        obj->set_active(false);
        instance = obj->add_component<continue_GUI_popup>();
    }
    return instance.get();
}

void continue_GUI_popup::Show() {
    // Without a race manager, or while the driver is not dead, nothing happens.
    if (GameManager* gm = GameManager::Instance.get())
        if (gm->isDead) gm->StartDead();
}

void continue_GUI_popup::Hide() {
    game_object()->set_active(false);
    engine::Time::set_time_scale(1);
}

}  // namespace game
