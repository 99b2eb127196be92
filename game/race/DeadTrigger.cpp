#include "game/race/DeadTrigger.h"

#include "engine/physics/Collider2D.h"
#include "game/race/CarController.h"
#include "game/race/GameManager.h"
#include "game/race/continue_GUI_popup.h"

namespace game {

void DeadTrigger::on_trigger_enter_2d(engine::Collider2D& other) {
    if (!other.compare_tag("Ground") && !other.compare_tag("rope2D")) return;
    GameManager* gm = GameManager::Instance.get();
    // Once the run has ended (finished, or its ending runs) a head contact changes nothing.
    if (!gm || gm->isDead || gm->is_end_game()) return;
    gm->isDead = true;
    if (CarController* car = CarController::Instance.get()) car->ResetCar();
    if (continue_GUI_popup* offer = continue_GUI_popup::Instance()) offer->Show();
}

}  // namespace game
