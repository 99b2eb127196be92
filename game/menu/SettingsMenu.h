#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/pref_keys.h"

namespace engine {
class GameObject;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

// The settings screen of the car-template menus: sound and music volumes, the distance and coin-sound
// switches (3 on, 0 off), the resolution choice and the engine's quality level.
class SettingsMenu : public engine::Component {
    ENGINE_COMPONENT(SettingsMenu)
public:
    engine::Ref<engine::Slider> engineVolume;
    engine::Ref<engine::Slider> musicVolume;
    engine::Ref<engine::Toggle> showDistance;
    engine::Ref<engine::Toggle> coinAudio;
    engine::Ref<engine::Text> currentResolution;
    engine::Ref<engine::Text> currentQuality;
    // A cheat entry that the menus never use.
    engine::Ref<engine::GameObject> cheatBox;
    bool activateCheats = false;

    void start() override;

    void SetEngineVolume();
    void SetMusicVolume();
    // Store their switch at the end of the frame.
    void SetShowDistance();
    void SetCoinAudio();
    // Stores the choice (0, 1, 2) and shows it; the screen itself keeps its size.
    void SetResolution(int n);
    // Stores the level, shows it and sets the engine's quality level.
    void SetQualityLevel(int n);
    void EnterCheat() {}

    // "500", "720P", "1080P" for 0, 1, 2; nothing for other values.
    static std::optional<std::string> resolution_label(int n);
    // "Low", "Medium", "High" for 0, 3, 5; nothing for other values.
    static std::optional<std::string> quality_label(int n);

private:
    void show_resolution(int n);
    void show_quality(int n);
    engine::Routine store_switch(prefs::key<int> key, engine::Ref<engine::Toggle> toggle);
};

}  // namespace game
