#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/ui/Text.h"
#include "game/core/has_instance.h"
#include "game/ui/shop_item.h"
#include "game/ui/tab_item.h"

namespace game {

// The money counters the player sees (gold, coins, exp and stars on the home screen; coins and exp in
// the run and on the game-over screen) and the shop panel with its coin tab of gold-to-coin offers and
// its gold tab. The counters show values loaded once when the component starts; every change is pushed
// as a delta that is counted up in ten small steps, so a reward visibly flows into its counter.
class shop_GUI : public engine::Component, public has_instance<shop_GUI> {
    ENGINE_COMPONENT(shop_GUI)
public:
    // The shop screen that woke last.
    using has_instance::Instance;

    // True for the run's counters (created by init_playing).
    bool is_playing = false;

    // Counter icons: where flying rewards land.
    engine::Ref<engine::GameObject> icon_gold;
    engine::Ref<engine::GameObject> icon_coin;
    engine::Ref<engine::GameObject> icon_exp;
    // The counters; any of them may be absent.
    engine::Ref<engine::Text> gold_txt;
    engine::Ref<engine::Text> coin_txt;
    engine::Ref<engine::Text> exp_txt;
    engine::Ref<engine::Text> stars_txt;
    // Label of the game-over screen's double-coins button; may be absent.
    engine::Ref<engine::Text> free_coins_btn_text;
    // A message line of the shop panel, hidden whenever the panel is filled.
    engine::Ref<engine::Text> message_txt;

    double coins_shown = 0;
    double gold_shown = 0;
    double exp_shown = 0;
    // Seconds of game time between two counting steps.
    float money_step_delay = 0.05f;

    // Tab 0 is the coin tab, tab 1 the gold tab.
    std::vector<tab_item> list_tabs;
    // Rows of the coin tab: the free row, then the three offers.
    shop_item tab_1_item_1;
    shop_item tab_1_item_2;
    shop_item tab_1_item_3;
    shop_item tab_1_item_4;
    // The free row of the gold tab.
    shop_item tab_2_item_1;
    // Set in the scene; the code does not touch it.
    engine::Ref<engine::Text> test_txt;

    // The coins shown. Kept in double precision: a single-precision value overflows to infinity at the
    // coin amounts of the high levels (from about level 34), and the game-over screen pays double this.
    double Coins() const { return coins_shown; }

    void awake() override;
    void start() override;

    // Counts the shown values by the given deltas in ten steps, 0.05 s of game time apart, the first
    // 0.05 s after the call; returns at once. Overlapping calls run side by side and add up. Only the
    // shown values change; the caller writes the wallet.
    void set_money_text(double d_gold, double d_coins, double d_exp);

    // The run's counters: a new shop_GUI on the popup root's object (it becomes Instance), counting from
    // zero, bound to the HUD's widgets. Null when there is no popup root.
    static shop_GUI* init_playing(engine::GameObject* icon_coin, engine::Text* coin_txt,
                                  engine::GameObject* icon_exp, engine::Text* exp_txt);
    // Binds the game-over screen's widgets to Instance and refreshes them.
    static void router_GUI(engine::GameObject* icon_coin, engine::Text* coin_txt,
                           engine::GameObject* icon_exp, engine::Text* exp_txt,
                           engine::Text* free_coins_btn_text);

    // Fills the shop rows (both arguments have no effect); nothing in a run.
    void init_or_update_shop(bool, const std::string&);
    // Shows tab `index`: its page active with a pop-in, the other tabs' header buttons shown after 0.5 s.
    void show_tab(int index);

    void refresh_texts();
    void load_values(bool playing);
    void bind_tabs();
    void setup_item(shop_item& row, double amount, float exp, const std::string& price_text,
                    std::function<void()> callback);
    // Buys offer k (1 to 3) and reports it.
    void buy_exchange(int k);

private:
    engine::Connection earned_usd_added_;
    engine::Routine count_money(double d_gold, double d_coins, double d_exp);
    // Decimals of the short money texts: two in a run, one elsewhere.
    int money_decimals() const;
    std::string short_money(double value) const;
    // A counter's text, formatted again only when the value it shows (bit for bit) or its decimals change:
    // a reward counts one counter up while the others stand still. Copies start afresh.
    struct KeptMoney {
        KeptMoney() = default;
        KeptMoney(const KeptMoney&) {}
        KeptMoney& operator=(const KeptMoney&) { return *this; }
        std::uint64_t value_bits = 0;
        int decimals = 0;
        bool made = false;
        std::string text;
    };
    const std::string& short_money(double value, KeptMoney& kept) const;
    KeptMoney coin_text_, exp_text_;
};

}  // namespace game
