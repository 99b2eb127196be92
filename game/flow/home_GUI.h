#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Text.h"
#include "game/core/has_instance.h"
#include "game/garage/home_screen.h"

namespace game {

// The home screen: the player level, the daily gift button and the nitro row with its purchase. Its
// companions on the same object are HomeManager (the panels) and ui_helper (back button, background).
class home_GUI : public engine::Component, public has_instance<home_GUI>, public home_screen {
    ENGINE_COMPONENT(home_GUI)
public:
    // The home screen of the loaded scene, set when it wakes.
    using has_instance::Instance;

    engine::Ref<engine::GameObject> gift_btn;
    engine::Ref<engine::GameObject> NO2_container;
    engine::Ref<engine::Text> NO2_amount_txt;  // "x" and the stock
    engine::Ref<engine::Text> NO2_price_txt;   // the next boost's price, or "MAX"
    engine::Ref<engine::GameObject> NO2_gold_icon;
    engine::Ref<engine::Text> level_txt;  // "LEVEL " and the player level

    // Unlocks the first map and vehicle again and closes the loading overlay of the way here.
    void awake() override;
    // Arms the gift button, redraws the screen and tops the nitro stock up.
    void start() override;

    engine::GameObject* screen_object() const override { return game_object(); }
    // Redraws the level text, the badges and the garage and map lists after a payment.
    void refresh() override;
    // Draws the nitro row: stock, price or "MAX", the currency icon below the cap.
    void show_NO2(bool visible) override;
    // Buys one boost for coins, or opens the coin offers of the shop when the coins do not reach.
    void buy_NO2();
    // The gift button: the daily gift popup over the plain background, with no tab active.
    void open_gift();
    // Shows the gift button and redraws the gift badges.
    void active_gift_btn() override;
    void share_test() {}
    // A store that was busy at start-up and opened since: the screen is built again from what it holds.
    void update() override;

    // The next boost's price in coins.
    static double get_NO2_price();
    // Pays a claimed daily gift: records the claim, refreshes the gift popup, credits gold
    // (usd / one gold's worth x multiplier) or coins (usd x coins per dollar x multiplier), opens the
    // receipt ("Today's gift: DAY 1"), adds usd to the lifetime earned value and redraws the screen.
    void daily_bonus_user(float usd, const std::string& label, bool gold, int n, float multiplier);

private:
    engine::Connections listening_;
    std::uint64_t store_arrivals_ = 0;
};

}  // namespace game
