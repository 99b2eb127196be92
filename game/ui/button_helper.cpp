#include "game/ui/button_helper.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/SoundManager.h"

namespace game {

void button_helper::start() {
    if (auto* button = get_component<engine::Button>())
        button->set_transition(engine::Selectable::Transition::None);
}

void button_helper::on_pointer_down(const engine::PointerEventData&) {
    if (is_sound_click)
        if (SoundManager* sound = SoundManager::Instance.get()) sound->click_sound();
    transform()->set_local_scale({zoom_rate, zoom_rate, zoom_rate});
}

void button_helper::on_pointer_up(const engine::PointerEventData&) {
    transform()->set_local_scale({1.f, 1.f, 1.f});
}

}  // namespace game
