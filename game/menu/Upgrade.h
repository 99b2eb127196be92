#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/pref_keys.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Text;
class Toggle;
}  // namespace engine

namespace game {

// The upgrade screen of the car-template menus: four slots (engine, speed, suspension, fuel) for the
// chosen vehicle, each with its own price list whose length is the slot's highest level, the driving
// assistance switch and the start of the race.
class Upgrade : public engine::Component {
    ENGINE_COMPONENT(Upgrade)
public:
    // Set in the content: coins per level.
    std::vector<int> enginePrice;
    std::vector<int> speedPrice;
    std::vector<int> suspensionPrice;
    std::vector<int> fuelPrice;
    // Level labels and price labels (the engine slot's are the torque labels).
    engine::Ref<engine::Text> TorqueTXT;
    engine::Ref<engine::Text> SpeedTXT;
    engine::Ref<engine::Text> SuspensionTXT;
    engine::Ref<engine::Text> FuelTXT;
    engine::Ref<engine::Text> priceTorqueTXT;
    engine::Ref<engine::Text> priceSpeedTXT;
    engine::Ref<engine::Text> priceSuspensionTXT;
    engine::Ref<engine::Text> priceFuelTXT;
    engine::Ref<engine::Text> CoinsTXT;
    engine::Ref<engine::GameObject> Loading;
    std::shared_ptr<engine::AudioClip> Buy;
    std::shared_ptr<engine::AudioClip> Caution;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Toggle> ControllAsist;

    // "SelectedCar", read when the screen starts.
    int car_index = 0;

    void start() override;
    void LoadUpgrade();

    void EngineUpgrade();
    void SpeedUpgrade();
    void SuspensionUpgrade();
    void FuelUpgrade();
    // Stores the assistance switch ("Assistance" 3 on, 0 off) at the end of the frame.
    void SetControll();
    // Shows the loading overlay, loads the race of the chosen level and hides this screen.
    void StartGame();

private:
    struct Slot {
        const prefs::numbered<int>& key;  // the level per vehicle index
        const std::vector<int>& prices;
        engine::Text* level_label;
        engine::Text* price_label;
    };
    Slot slot(int which);
    void buy(const Slot& s);
    int stored_level(const Slot& s) const;
    static void show_price(const Slot& s, int level);
    void play(const std::shared_ptr<engine::AudioClip>& clip);
    engine::Routine store_assistance();
};

}  // namespace game
