#include "content/Content.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace content {

void register_all() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::Engine::register_scene("Boot", [] { engine::GameObject::create("Main Camera"); });
}

std::string start_scene() { return "Boot"; }

}  // namespace content
