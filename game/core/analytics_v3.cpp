#include "game/core/analytics_v3.h"

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/core/helper.h"

namespace game {

void analytics_v3::log(const std::string& category, const std::string& action, const std::string& label) {
    engine::Log::info("_________________ " + category + " _ " + action + " _ " + label);

    std::string editor_line = helper::Capitalize(category);
    if (!action.empty()) editor_line += "_";
    editor_line += helper::Capitalize(action);
    if (!label.empty()) editor_line += "_";
    editor_line += helper::Capitalize(label);
    helper::LOG_EDITOR(editor_line);

    sendCustomEvent(category, action, label);
}

void analytics_v3::sendCustomEvent(const std::string& category, const std::string& action,
                                   const std::string& label) {
    std::string message = action;
    if (!label.empty()) message += "_" + label;
    engine::Services::analytics().custom_event(category, {{"message", message}});
}

}  // namespace game
