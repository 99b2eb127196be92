#pragma once

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {
class shop_GUI;
}

namespace content {

// The home screen's money bar: gold, coins, exp and stars with their icons, under a canvas object. The
// bar's root object "shop_GUI" carries the shop_GUI component that counts them (it becomes
// shop_GUI::Instance when it is created).
game::shop_GUI* build_money_counters(engine::Transform* parent);

// The shop panel, inactive, under a canvas object: a coin tab (a free row and the three gold-to-coin
// offers) and a gold tab (a free row), with their header buttons, all bound to `shop`. The home screen
// shows it when the shop opens; the free rows' video buttons are named "free_btn" for the home screen
// to wire.
engine::GameObject* build_shop_panel(engine::Transform* parent, game::shop_GUI* shop);

// A coin and an exp counter with their icons, for the race HUD (shop_GUI::init_playing) and the
// game-over screen (shop_GUI::router_GUI). The counters sit in a row under one object "money_counters".
struct RunCounters {
    engine::GameObject* root = nullptr;
    engine::GameObject* icon_coin = nullptr;
    engine::Text* coin_txt = nullptr;
    engine::GameObject* icon_exp = nullptr;
    engine::Text* exp_txt = nullptr;
};
RunCounters build_run_counters(engine::Transform* parent);

}  // namespace content
