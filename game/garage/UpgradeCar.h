#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/garage/UpgradeItem.h"
#include "game/garage/upgrade_screen.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
struct ImageData;
}  // namespace engine

namespace game {

// The upgrade panel of the garage: four upgrades of the selected vehicle ("SelectedCar"), each bought a
// level at a time with coins, one slot offered free for a rewarded video each time the panel opens; the
// recommendation badge on one buy button, the slide-in information panels and the play control.
class UpgradeCar : public engine::Component, public upgrade_screen {
    ENGINE_COMPONENT(UpgradeCar)
public:
    using upgrade_type = UpgradeItem::upgrade_type;

    static constexpr int kSlots = 4;

    // The slots of the panel enabled last (game_controller::_item); the badge queries read them.
    static inline std::vector<UpgradeItem> enabled_slots;

    // ---- content ----
    std::array<UpgradeItem, kSlots> _item;
    engine::Ref<engine::Text> price_txt_1, price_txt_2, price_txt_3, price_txt_4;
    engine::Ref<engine::Image> currency_img_1, currency_img_2, currency_img_3, currency_img_4;
    std::vector<engine::Ref<engine::GameObject>> upgrade_btn;
    engine::Ref<engine::GameObject> check_img_1, check_img_2, check_img_3, check_img_4;
    std::shared_ptr<engine::ImageData> coinSprite, videoSprite;
    std::vector<engine::Ref<engine::Transform>> infoPanel;

    // ---- state ----
    // The slot chosen last; Upgrade acts on it.
    int _type = 0;
    // The slot of the free offer, 0 to 3.
    int free_upgrade_slot = 0;
    engine::RoutineHandle info_routine;

    // The panel on the home screen's upgrade object, looked up on every call (none off the home screen).
    static UpgradeCar* Instance();

    // ---- levels of the selected vehicle ----
    // A stored level above the highest is rewritten as the highest; one below 0 reads as 0 and is kept.
    static int current_engine_level();
    static int current_Speed_level();
    static int current_Suspension_level();
    static int current_Fuel_level();
    static void set_current_engine_level(int v);
    static void set_current_Speed_level(int v);
    static void set_current_Suspension_level(int v);
    static void set_current_Fuel_level(int v);
    // The level of slot s (0 to 3), read the same way; 0 for any other slot.
    static int level_of(int s);
    static void set_level_of(int s, int v);

    bool is_engine_max() const { return is_max(0); }
    bool is_speed_max() const { return is_max(1); }
    bool is_suspension_max() const { return is_max(2); }
    bool is_fuel_max() const { return is_max(3); }
    // The next level's price is within the coins.
    bool is_enought_money_upgrade_engine() const { return is_enough_money(0); }
    bool is_enought_money_upgrade_speed() const { return is_enough_money(1); }
    bool is_enought_money_upgrade_suspension() const { return is_enough_money(2); }
    bool is_enought_money_upgrade_fuel() const { return is_enough_money(3); }
    // Enough coins and not at the highest level.
    bool is_upgrade_engine_available() const { return is_available(0); }
    bool is_upgrade_speed_available() const { return is_available(1); }
    bool is_upgrade_suspension_available() const { return is_available(2); }
    bool is_upgrade_fuel_available() const { return is_available(3); }

    // ---- operations ----
    // The buy button of slot i: the free slot asks for a video, any other buys with coins; the choice is
    // reported whatever the outcome.
    void choose_and_upgrade(int i);
    // Buys one level of slot _type (free: paid by a watched video), then redraws.
    void Upgrade(bool free);
    // The free upgrade by video is on offer; writing it redraws the four slots and leaves _type at 0.
    bool GiveFreeUpgrade() const { return give_free_upgrade_; }
    void set_GiveFreeUpgrade(bool on);

    void upgrade_engine(bool free) { upgrade_slot(0, free); }
    void upgrade_speed(bool free) { upgrade_slot(1, free); }
    void upgrade_suspension(bool free) { upgrade_slot(2, free); }
    void upgrade_fuel(bool free) { upgrade_slot(3, free); }
    void show_engine_price(bool free) { show_price(0, free); }
    void show_speed_price(bool free) { show_price(1, free); }
    void show_suspension_price(bool free) { show_price(2, free); }
    void show_fuel_price(bool free) { show_price(3, free); }

    void SetChooseItem(int i);
    void LoadUpgrade();
    void refresh_level_visuals();
    // Puts the recommendation badge on one buy button (or none).
    void update_UI();
    // The information button of slot i: its panel rises, holds 3 s and sinks again.
    void showInfo(int i);

    // The play control: the start sound, the loading overlay, the race of the chosen map, the report of
    // the chosen map and vehicle; the first run marks the player as having played.
    void StartGame() override;
    void pay_free_upgrade(bool watched) override;

    // No run was started through the play control yet ("is_fist_time_play" missing or 0).
    using upgrade_screen::is_fist_time_play;
    using upgrade_screen::set_is_fist_time_play;
    // Some unlocked vehicle has an upgrade within the coins; "SelectedCar" is left as found.
    static bool is_available_for_upgrade();
    // The slots of the panel enabled last have an upgrade within the coins for the selected vehicle.
    static bool is_available_for_upgrade_level();

    // The slot the badge goes to (-1 for none).
    int badge_target() const;
    // At level `level` (or above) while one of `others` is still below it: the threshold of the badge.
    static bool is_ahead_of_others(int level, const std::vector<int>& others);

    void on_enable() override;

private:
    bool is_max(int s) const;
    bool is_enough_money(int s) const;
    bool is_available(int s) const { return is_enough_money(s) && !is_max(s); }
    void upgrade_slot(int s, bool free);
    void show_price(int s, bool free);
    engine::Text* price_txt(int s) const;
    engine::Image* currency_img(int s) const;
    engine::GameObject* check_img(int s) const;
    void set_badge(engine::GameObject* button);
    void clear_badges_except(engine::GameObject* keep);
    engine::Routine show_info_routine(int i);

    bool give_free_upgrade_ = false;
};

}  // namespace game
