#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/ui_callback.h"

namespace engine {
class GameObject;
}

namespace game {

// The base of every dialog: shows it with a pop-in of its inner panel, hides it, and reports both to
// analytics. A closed popup is only deactivated, so the resource cache hands back the same object the
// next time it is loaded.
class popup_core : public engine::Component {
    ENGINE_COMPONENT(popup_core)
public:
    // The inner panel that pops in when the popup shows (set in the template).
    engine::Ref<engine::GameObject> panel;
    // Configuration marks of the template; nothing reads them.
    bool is_ads = false;
    bool is_hide_ads_when_done = true;
    std::string POPUP_EXTEND____________ = "------";
    // Runs each time the popup hides through close or close_out_side, whatever asked for it (its close
    // button, the back key, a tab that replaces it).
    ui_callback on_closed;

    // Activates the popup, pops its panel in (with the swipe sound when play_sound), draws it above its
    // siblings and logs ("popup", "show", label from the object's name).
    void show(bool play_sound);
    // Hides the popup when it is visible and logs ("popup", "close"); a hidden popup is left alone.
    void close();
    // Hides the popup whatever its state and logs ("popup", "close_out_side").
    void close_out_side();

    // The analytics label of an object name: blanks become "_"; then the piece after the first "]" (up to
    // the next "]"), then the piece after the first ")" (up to the next ")").
    static std::string make_label(const std::string& object_name);

private:
    void closed();
};

}  // namespace game
