/*
 * Writes the application's version into the object's text component at start, if it has one.
 */
#include "game/core/version_obj.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void version_obj::start() {
    if (engine::Text* text = get_component<engine::Text>()) text->set_text(engine::Application::version());
}

}  // namespace game
