#include "game/race/coin_item.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer2D.h"
#include "game/core/SoundManager.h"
#include "game/core/economy_helper.h"
#include "game/core/helper.h"
#include "game/race/race_run.h"
#include "game/ui/effect_earning.h"
#include "game/ui/shop_GUI.h"

namespace game {

// ---- the group rules ----

coin_pattern coin_item::pattern_for_draw(int p) {
    if (p <= 5) return coin_pattern::LINE_HORIZONTAL;
    if (p == 6) return coin_pattern::LINE_VERTICAL;
    if (p <= 8) return coin_pattern::LINE_2;
    return coin_pattern::ZIG_ZAG;
}

int coin_item::adjust_count(coin_pattern shape, int drawn) {
    switch (shape) {
        case coin_pattern::LINE_2:
            return drawn - drawn % 2;  // pairs: 6 or 8
        case coin_pattern::ZIG_ZAG:
            return drawn % 2 == 0 ? drawn + 1 : drawn;  // 5 or 7
        case coin_pattern::LINE_HORIZONTAL:
        case coin_pattern::LINE_VERTICAL:
            break;
    }
    return drawn;
}

int coin_item::draw_count(coin_pattern shape) {
    switch (shape) {
        case coin_pattern::LINE_HORIZONTAL:
            return helper::random(3, 6);
        case coin_pattern::LINE_VERTICAL:
            return helper::random(3, 4);
        case coin_pattern::LINE_2:
            return adjust_count(shape, helper::random(6, 8));
        case coin_pattern::ZIG_ZAG:
            return adjust_count(shape, helper::random(5, 7));
    }
    return 0;
}

void coin_item::layout(const std::vector<coin_item*>& coins, coin_pattern shape, engine::Vec3 p) {
    for (coin_item* c : coins) {
        c->transform()->set_position(p);
        c->type = shape;
        c->distance_Y_vs_ground = 1;
    }
    auto place = [&](std::size_t i, float dx, float height) {
        if (i >= coins.size()) return;
        coins[i]->transform()->set_position({p.x + dx, p.y, p.z});
        coins[i]->distance_Y_vs_ground = height;
    };
    const std::size_t n = coins.size();
    switch (shape) {
        case coin_pattern::LINE_HORIZONTAL:
            for (std::size_t i = 0; i < n; ++i) place(i, kColumnStep * static_cast<float>(i), 1);
            break;
        case coin_pattern::LINE_VERTICAL:
            for (std::size_t i = 0; i < n; ++i) place(i, 0, 1.f + 2.25f * static_cast<float>(i));
            break;
        case coin_pattern::LINE_2:
            for (std::size_t j = 0; j < n / 2; ++j) {
                const float dx = kColumnStep * static_cast<float>(j);
                place(2 * j, dx, 1);
                place(2 * j + 1, dx, kHighRow);
            }
            break;
        case coin_pattern::ZIG_ZAG:
            place(0, 0, 1);
            for (std::size_t j = 1; n > 0 && j <= (n - 1) / 2; ++j) {
                const float dx = kColumnStep * static_cast<float>(j);
                place(2 * j - 1, dx, 1);
                place(2 * j, dx - 2.f, kHighRow);
            }
            break;
    }
}

void coin_item::arm_group(const std::vector<coin_item*>& coins) {
    std::vector<engine::Ref<coin_item>> group(coins.begin(), coins.end());
    const std::uint64_t frame = engine::Time::frame_count();
    for (coin_item* c : coins) {
        c->list_items_in_group = group;
        c->is_init_spawn = false;
        c->is_raycast = false;
        if (engine::Collider2D* col = c->collider()) col->set_enabled(false);
        c->is_collider_on = false;
        c->set_active(true);
        c->wake();
        c->placed_frame_ = frame;
    }
}

void coin_item::random_setup(engine::Vec3 position, race_run* manager) {
    if (!manager) return;
    const coin_pattern shape = pattern_for_draw(helper::random_not_duplicate(1, 10));
    const int n = draw_count(shape);
    std::vector<coin_item*> coins = manager->get_list_unuse_coin(n);
    layout(coins, shape, position);
    arm_group(coins);
}

// ---- the coin ----

void coin_item::set_active(bool active) {
    for (engine::Renderer2D* r : game_object()->get_components_in_children<engine::Renderer2D>(true))
        r->set_enabled(active);
    set_enabled(active);
    if (!active)
        if (engine::Collider2D* col = collider()) col->set_enabled(false);
}

std::string coin_item::ToString() const { return "[coin_item: " + std::to_string(count_use) + "]"; }

bool coin_item::is_group_raycast() const {
    for (const engine::Ref<coin_item>& c : list_items_in_group)
        if (c && !c->is_raycast) return false;
    return true;
}

engine::Collider2D* coin_item::collider() const { return game_object()->get_component<engine::Collider2D>(); }

bool coin_item::is_ground(const engine::Collider2D& c) {
    return c.compare_tag("Ground") || c.compare_tag("rope2D");
}

float coin_item::ground_y_below(engine::Vec2 from, float length) {
    // The closest hit may be something standing on the ground (the vehicle, on any layer): look on past it,
    // a little below its edge, until ground is met or the ray's length is used up.
    constexpr float kStepPast = 0.01f;
    engine::Vec2 origin = from;
    float left = length;
    for (int i = 0; i < 64 && left > 0.f; ++i) {
        auto hit = engine::Physics2D::raycast(origin, {0, -1}, left, engine::Physics2D::kAllLayers, false);
        if (!hit) break;
        if (hit->collider && is_ground(*hit->collider)) return hit->point.y;
        const float moved = hit->distance + kStepPast;
        origin.y -= moved;
        left -= moved;
    }
    return 0.f;
}

void coin_item::snap_to_ground() {
    if (is_init_spawn) return;
    is_init_spawn = true;
    engine::Collider2D* col = collider();
    if (col) col->set_enabled(false);
    engine::Vec3 p = transform()->position();
    p.y = ground_under(p.xy()) + distance_Y_vs_ground;
    transform()->set_position(p);
    is_raycast = true;
}

float coin_item::ground_under(engine::Vec2 from) {
    if (!ground_.valid || ground_.frame != engine::Time::frame_count() || ground_.from != from)
        measure_group_ground();
    return ground_.y;
}

// The coins of a group snap one after the other in the same frame's updates. Each ray cast first brings the
// physics world in line with the transforms that moved, and a coin just moved by its snap would make the
// next coin's cast walk every collider of the race again: so the ground under every coin of the group that
// has yet to snap is measured at once, before any of them moves, and each coin takes its value in its own
// update. In between nothing a ray looks for can change: the ground is the race's static terrain and what
// moves on it moves only in the physics step, the coins' own colliders are off until the whole group
// stands, and a value is used only in the frame it was measured in and for the point it was measured from.
// Coins one above the other (the same point) share one cast.
void coin_item::measure_group_ground() {
    const std::uint64_t frame = engine::Time::frame_count();
    std::vector<coin_item*> todo{this};
    for (const engine::Ref<coin_item>& r : list_items_in_group)
        if (coin_item* c = r.get(); c && c != this && !c->is_init_spawn) todo.push_back(c);
    for (std::size_t i = 0; i < todo.size(); ++i) {
        const engine::Vec2 from = todo[i]->transform()->position().xy();
        float y = 0;
        bool shared = false;
        for (std::size_t j = 0; j < i && !shared; ++j)
            if (todo[j]->ground_.from == from) {
                y = todo[j]->ground_.y;
                shared = true;
            }
        if (!shared) y = ground_y_below(from);
        todo[i]->ground_ = {true, frame, from, y};
    }
}

void coin_item::open_gate() {
    if (!is_raycast || is_collider_on || !is_group_raycast()) return;
    if (engine::Collider2D* col = collider()) col->set_enabled(true);
    is_collider_on = true;
}

void coin_item::start() { amount_usd = kAmountUsd; }

void coin_item::update() {
    if (engine::Time::frame_count() != placed_frame_) snap_to_ground();
    open_gate();
    rest_when_settled();
}

// The gate is looked at again after every coin has had its update, so all coins of a group come on in the
// frame in which the last of them snaps.
void coin_item::late_update() {
    open_gate();
    rest_when_settled();
}

// A coin on the ground with its collider on has nothing to do per frame until it is laid out again (a
// race has hundreds of them waiting): it rests until its group is armed again.
void coin_item::rest_when_settled() {
    if (is_init_spawn && is_collider_on) rest();
}

void coin_item::on_trigger_enter_2d(engine::Collider2D& other) {
    if (!other.compare_tag("CoinTrigger")) return;
    // A contact reported in the step in which the coin was taken must not pay it a second time.
    if (!enabled()) return;
    collect();
}

void coin_item::collect() {
    set_active(false);
    const double coins = static_cast<double>(amount_usd) * economy_helper::get_soft_per_usd() * 2.0;
    const float usd = amount_usd * 2.f;
    economy_helper::add_soft(coins);

    shop_GUI* shop = shop_GUI::Instance.get();
    engine::GameObject* icon_coin = shop ? shop->icon_coin.get() : nullptr;
    engine::GameObject* icon_exp = shop ? shop->icon_exp.get() : nullptr;
    effect_earning::spawn_sprite(earning_type::COIN, game_object(), icon_coin, coins, usd);
    effect_earning::spawn_sprite(earning_type::EXP, game_object(), icon_exp,
                                 static_cast<double>(usd * 24000.f), usd);

    economy_helper::add_earned_usd(usd);
    if (SoundManager* sm = SoundManager::Instance.get()) sm->coin_play_sound();
}

}  // namespace game
