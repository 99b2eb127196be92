/*
 * Start and enabling both lead to set_version, which replaces the whole text, so running it twice
 * does no harm.
 */
#include "game/core/version_txt_obj.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void version_txt_obj::start() { set_version(); }

void version_txt_obj::on_enable() { set_version(); }

void version_txt_obj::set_version() {
    if (engine::Text* text = get_component<engine::Text>()) text->set_text(engine::Application::version());
}

}  // namespace game
