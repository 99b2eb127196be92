#include "content/Content.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "content/race/RaceContent.h"
#include "content/sound/Sounds.h"
#include "content/ui/PopupContent.h"

namespace content {

void register_all() {
    static bool done = false;
    if (done) return;
    done = true;
    register_sounds();
    register_popup_templates();
    register_race();
    engine::Engine::register_scene("Boot", [] { engine::GameObject::create("Main Camera"); });
}

std::string start_scene() { return "Level0-1"; }

}  // namespace content
