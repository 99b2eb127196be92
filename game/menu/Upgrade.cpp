/*
 * Shows and sells upgrade levels for the selected car, with one shared path for all four slots.
 * slot() gathers a slot's key, price list and labels, and the loading and buying code works only
 * on that bundle. The stored level is the single source of truth: buy reads it again on every
 * press and does not rely on the label. LoadUpgrade must run before a purchase, because it sets
 * the car index used to form the keys.
 */
#include "game/menu/Upgrade.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/pref_keys.h"
#include "game/menu/menu_store.h"
#include "game/race/racing_controller.h"

namespace game {

namespace {
// LoadUpgrade loops from kEngine to kFuel, so a new slot must lie within that range and have its
// own case in slot(), or it would be treated as fuel.
enum SlotIndex { kEngine, kSpeed, kSuspension, kFuel };

// Prefix "Level: ", level 2 and count 4 give "Level: 2 / 4".
std::string level_text(const char* prefix, int level, size_t count) {
    return prefix + std::to_string(level) + " / " + std::to_string(count);
}
}  // namespace

// The bundle refers to this component's price lists without copying them, so it must not outlive
// the component.
Upgrade::Slot Upgrade::slot(int which) {
    switch (which) {
        case kEngine:
            return {prefs::upgrade_engine, enginePrice, TorqueTXT.get(), priceTorqueTXT.get()};
        case kSpeed:
            return {prefs::upgrade_speed, speedPrice, SpeedTXT.get(), priceSpeedTXT.get()};
        case kSuspension:
            return {prefs::upgrade_suspension, suspensionPrice, SuspensionTXT.get(),
                    priceSuspensionTXT.get()};
        default:
            return {prefs::upgrade_fuel, fuelPrice, FuelTXT.get(), priceFuelTXT.get()};
    }
}

void Upgrade::start() { LoadUpgrade(); }

int Upgrade::stored_level(const Slot& s) const {
    const prefs::made_key<int> key = s.key(car_index);
    const int level = prefs::get(key);
    // A negative level would otherwise index before the start of the price list. The stored value
    // itself is left alone.
    if (level >= 0) return level;
    engine::Log::warning("Upgrade: stored " + key.name + " " + std::to_string(level) +
                         " is negative; reading 0");
    return 0;
}

// prices[level] is the cost of the next level. With three prices, level 1 shows the second price
// and level 3 shows "Completed".
void Upgrade::show_price(const Slot& s, int level) {
    if (!s.price_label) return;
    if (level >= static_cast<int>(s.prices.size()))
        s.price_label->set_text("Completed");
    else
        s.price_label->set_text(std::to_string(s.prices[static_cast<size_t>(level)]) + " $");
}

void Upgrade::LoadUpgrade() {
    // Read again on each call, so calling LoadUpgrade after another car is selected switches the
    // whole screen to it.
    car_index = prefs::get(prefs::selected_car);
    for (int which = kEngine; which <= kFuel; ++which) {
        const Slot s = slot(which);
        const int level = stored_level(s);
        if (s.level_label) s.level_label->set_text(level_text("Level: ", level, s.prices.size()));
        show_price(s, level);
    }
    menu_store::show_coins(CoinsTXT.get());
}

// With prices 100, 200 and 300 at level 1, a purchase takes 200, stores 2 and then shows "Level :
// 2 / 3" and "300 $".
void Upgrade::buy(const Slot& s) {
    const int level = stored_level(s);
    // A finished slot returns silently; the caution sound is kept for too few coins.
    if (level >= static_cast<int>(s.prices.size())) return;
    if (!menu_store::pay(s.prices[static_cast<size_t>(level)])) {
        play(Caution);
        return;
    }
    play(Buy);
    const int next = level + 1;
    // Stored only after pay succeeded, so a refused purchase leaves the level unchanged.
    prefs::set(s.key(car_index), next);
    menu_store::show_coins(CoinsTXT.get());
    // The label after a purchase has a space before the colon.
    if (s.level_label) s.level_label->set_text(level_text("Level : ", next, s.prices.size()));
    show_price(s, next);
}

void Upgrade::EngineUpgrade() { buy(slot(kEngine)); }
void Upgrade::SpeedUpgrade() { buy(slot(kSpeed)); }
void Upgrade::SuspensionUpgrade() { buy(slot(kSuspension)); }
void Upgrade::FuelUpgrade() { buy(slot(kFuel)); }

void Upgrade::play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (engine::AudioSource* a = audioSource.get(); a && clip) a->play_one_shot(clip);
}

// Waits so that the toggle's state at the end of the frame is stored; a missing toggle counts as
// off.
engine::Routine Upgrade::store_assistance() {
    co_await engine::end_of_frame();
    const engine::Toggle* t = ControllAsist.get();
    prefs::set(prefs::assistance, t && t->is_on() ? menu_store::kOn : menu_store::kOff);
}

void Upgrade::SetControll() { start_routine(store_assistance()); }

void Upgrade::StartGame() {
    // The overlay is shown before the load is requested, and this screen is hidden last.
    if (engine::GameObject* loading = Loading.get()) loading->set_active(true);
    racing_controller::load_chosen_race();
    game_object()->set_active(false);
}

}  // namespace game
