/*
 * Each call sets both faces, whatever showed before, so repeating it changes nothing; an unset
 * face is skipped.
 */
#include "game/ui/btn_switch.h"

#include "engine/core/GameObject.h"

namespace game {

void btn_switch::on() {
    if (auto* g = btn_on.get()) g->set_active(true);
    if (auto* g = btn_off.get()) g->set_active(false);
}

void btn_switch::off() {
    if (auto* g = btn_on.get()) g->set_active(false);
    if (auto* g = btn_off.get()) g->set_active(true);
}

}  // namespace game
