#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/core/has_instance.h"
#include "game/ui/popup_core.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The loading overlay shown across a scene change: a short "loading" text, or a message, and an optional
// close button. It lives under the popup root, so the scene that was loaded closes it.
class loading_GUI_v1 : public popup_core, public has_instance<loading_GUI_v1> {
    ENGINE_COMPONENT(loading_GUI_v1)
public:
    static constexpr const char* kTemplatePath = "popup/loading_GUI";

    // The overlay that woke last.
    using has_instance::Instance;

    engine::Ref<engine::Text> empty_txt;  // shown when there is no message
    engine::Ref<engine::Text> long_txt;   // shows the message
    engine::Ref<engine::GameObject> close_btn;

    void awake() override;

    // Opens the cached overlay under the popup root and fills it (show_full).
    static loading_GUI_v1* load(const std::string& text, bool closable);
    // Shows the message (or the short text when it is empty) and the close button when closable, then
    // shows the overlay with the swipe sound.
    void show_full(const std::string& text, bool closable);
};

}  // namespace game
