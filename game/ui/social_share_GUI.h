#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/ui/popup_core.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class ShareScreenshot;

// The popup that celebrates a newly unlocked map or vehicle: a copy of the unlocked item taken from the
// home screen, a congratulation, and a button that shares the screen. It also owns the share text that
// every share of the game uses.
class social_share_GUI : public popup_core {
    ENGINE_COMPONENT(social_share_GUI)
public:
    static constexpr const char* kTemplatePath = "popup/social_share_GUI";

    // Asks for the home screen's object, whose map cards and vehicle cells the popup pictures. The home
    // screen answers from when it wakes; while there is no home screen there is nothing to show.
    static inline engine::Signal<engine::Transform*()> home_screen;

    // ---- template ----
    engine::Ref<engine::Text> message_txt;
    engine::Ref<engine::Button> share_btn;
    // The parent of the copied item.
    engine::Ref<engine::GameObject> content_container;
    // The close mark; the template wires it, the code does not use it.
    engine::Ref<engine::GameObject> close_btn;
    engine::Ref<ShareScreenshot> shareScreenShot;

    // Opens the popup under the popup root (the same copy as the last time, while it lives), shows the
    // unlocked map (is_map) or vehicle and pops it in; play_sound adds the congratulations sound.
    static void load(bool is_map, bool play_sound);
    // Rebuilds the content: the card of the map "SelectedLevel" names, or the cell of the vehicle
    // "SelectedCar" names, copied from the home screen; the message; the share button's one listener.
    void init(bool is_map);

    // "\n", the short store link, "\n", the call to action in upper case and " #brackenrush\n".
    static std::string GetMessage();
    // One of four calls to action, drawn with helper::random(1, 4), before upper-casing.
    static std::string get_random_phrase();

    // The items the popup can show, from the home screen: each map card (child 0 of each cell of
    // "Panel/MAP/LevelRoot") and each vehicle cell ("Panel/VehicleSelector/LevelRoot" without the
    // spacers at both ends). Empty without a home screen.
    static std::vector<engine::GameObject*> map_items();
    static std::vector<engine::GameObject*> vehicle_items();

private:
    void on_share_click(bool is_map);
};

}  // namespace game
