#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/core/has_instance.h"
#include "game/core/ui_callback.h"
#include "game/garage/UpgradeItem.h"
#include "game/race/bonus_video_kind.h"
#include "game/services/VideoPurpose.h"

namespace engine {
class Button;
struct ImageData;
}  // namespace engine

namespace game {

class home_screen;

// A parental gate's answer: called once the gate lets the player through.
using parental_gate_callback = std::function<void()>;

// The one long-lived service of the game, on an object kept across scene loads: the nitro stock's rules
// (the stock itself is nitro_stock), the ends of races (result screen, sounds, events), the bonus videos,
// the airtime bonus, the floating free-coins video button on the popup root, the home screen's small
// services and the links.
class game_controller : public engine::Component,
                        public has_instance<game_controller, instance_rule::keep_first> {
    ENGINE_COMPONENT(game_controller)
public:
    // The kept instance: the first that woke; later copies remove their own object.
    using has_instance::Instance;
    static game_controller* instance() { return Instance.get(); }

    // The slots of the upgrade panel enabled last (UpgradeCar::enabled_slots); the panel writes them, its
    // badge queries read them.
    static std::vector<UpgradeItem>& _item;

    // How long an airtime bonus keeps its level from paying again, in game seconds.
    static constexpr float kWingWindow = 2.f;

    engine::Ref<engine::Button> btn_video;
    float video_button_check_interval = 2;
    float last_video_button_check_time = 0;
    bool is_video_button_bound = false;
    bonus_video_kind bonus_video_kind_pending = bonus_video_kind::SOFT;
    float wing_level_1_time = 0;
    float wing_level_2_time = 0;

    void awake() override;
    void start() override;
    void update() override;

    // ---- nitro stock ----
    // The stock itself lives in nitro_stock (the race uses it too); these forward to it.
    // "NO2_amount_444" (default 3); every read goes to the store, every write stores at once.
    static int NO2_amount();
    static void set_NO2_amount(int v);
    // The cap of the home purchase: min(player level + 2, 10).
    static int NO2_MAX_AMOUNT();
    static bool NO2_is_MAX();
    // Below 3 once the player level is above 1, else below 2.
    static bool NO2_is_need_buy();
    // The price factor of the next boost: gain_percent of the level table's row numbered by the stock.
    static double NO2_RATE_INCREASE_PRICE();
    // Tops the stock up to 5 (never lowers it) and redraws the home nitro row.
    static void NO2_refill();

    // ---- race endings ----
    void game_over_success(float distance, int stars);
    void game_over_failed(const std::string& reason, float distance, int stars);
    // The praise of a successful run for a draw of 1 to 4, before upper-casing.
    static std::string praise_text(int draw);
    // Upper case by the language in force (the result screen's titles): helper::ToUpper.
    static std::string upper(const std::string& text);
    // Every space replaced by "_" (the event form of an ending's reason).
    static std::string underscored(const std::string& text);

    // ---- videos and rewards ----
    void show_video_ads(VideoPurpose purpose, bonus_video_kind kind, const std::string& label);
    void popup_bonus_video(bool use_given, double amount);
    // The floating button exists and is shown.
    bool is_video_ready_for_popup() const;
    // The airtime bonus; level_2 is the long flight.
    void effect_wing_work(bool level_2);
    // Less than 2 s of game time since the last bonus of that level.
    static bool is_wing_work_level_1();
    static bool is_wing_work_level_2();

    // ---- home services ----
    void show_ask_popup(const std::string& message, int price, std::shared_ptr<engine::ImageData> sprite,
                        ui_callback on_accept);
    // The panels of the home screen hide (HomeManager listens), the daily gift closes, every badge is
    // redrawn and the level popup closes.
    void close_all_GUI();
    // Announced by close_all_GUI first: the home screen's panels hide.
    static inline engine::Signal<void()> on_close_all_GUI;
    void gift_check_server_time(home_screen* home);
    // No gate is shown: the callback runs at once.
    void show_parental_gates_popup(const std::string& message, parental_gate_callback callback);

    // ---- links ----
    void more_game();
    void rate();
    void youtube();
    void like();

    // The coins; the setter forwards to an economy operation that does nothing.
    static double money_unit();
    static void set_money_unit(double value, float factor);

private:
    void on_video_button_click();
    void video_button_check();
    // Puts the floating video button where it covers nothing, once per change between a race and home.
    void place_video_button(engine::GameObject* obj);
    std::optional<bool> video_button_placed_in_race_;
    static constexpr float kVideoButtonScale = 0.72f;
    void listen_to_lower_folders();

    engine::Connections listening_;
};

}  // namespace game
