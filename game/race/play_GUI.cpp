#include "game/race/play_GUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/core/resources_controller_v1.h"

namespace game {

engine::Ref<play_GUI> play_GUI::Instance;
int play_GUI::no2ClickCounter = 0;

void play_GUI::awake() { Instance = this; }

play_GUI* play_GUI::load() {
    if (engine::Resources::has_template(std::string(resources_controller_v1::PREFAB_ROOT) + "racing/play_GUI")) {
        engine::GameObject* obj = resources_controller_v1::load_prefab_CLONE("racing/play_GUI", nullptr, false);
        if (obj) {
            obj->transform()->set_as_first_sibling();
            if (auto* hud = obj->get_component<play_GUI>()) return hud;
        }
    }
    if (auto* hud = Instance.get()) {
        hud->game_object()->set_active(true);
        return hud;
    }
    engine::GameObject* obj = engine::GameObject::create("play_GUI");
    return obj->add_component<play_GUI>();
}

void play_GUI::init() {}

void play_GUI::effect_fuel_work(bool) {}

}  // namespace game
