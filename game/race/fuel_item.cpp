/*
 * Takes a fuel can through placing, ground snap and pickup. renew re-arms it with the collider
 * off, update snaps it in a later frame and then rests, and a touch by the pickup trigger collects
 * it. Collecting disables the can, and renew is what brings it back.
 */
#include "game/race/fuel_item.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer2D.h"
#include "game/core/SoundManager.h"
#include "game/race/coin_item.h"
#include "game/race/play_GUI.h"
#include "game/race/race_run.h"
#include "game/ui/effect_earning.h"

namespace game {

void fuel_item::renew() {
    is_snapped = false;
    if (engine::Collider2D* col = collider()) col->set_enabled(false);
    set_active(true);
    // Ends the rest that update began after the previous snap, so the can is updated and snaps
    // again.
    wake();
    placed_frame_ = engine::Time::frame_count();
}

void fuel_item::set_active(bool active) {
    for (engine::Renderer2D* r : game_object()->get_components_in_children<engine::Renderer2D>(true))
        r->set_enabled(active);
    set_enabled(active);
    if (!active)
        if (engine::Collider2D* col = collider()) col->set_enabled(false);
}

std::string fuel_item::ToString() const { return "[fuel_item: " + std::to_string(count_use) + "]"; }

engine::Collider2D* fuel_item::collider() const { return game_object()->get_component<engine::Collider2D>(); }

void fuel_item::snap_to_ground() {
    if (is_snapped) return;
    is_snapped = true;
    engine::Collider2D* col = collider();
    // Off during the move, so the can is picked up only where it ends up standing.
    if (col) col->set_enabled(false);
    engine::Vec3 p = transform()->position();
    // With no ground in reach the ray reads 0, and the can stands at height_above_ground.
    p.y = coin_item::ground_y_below(p.xy()) + height_above_ground;
    transform()->set_position(p);
    if (col) col->set_enabled(true);
}

void fuel_item::update() {
    // Returns without resting in the frame of placement, so the next frame's update does the snap.
    if (engine::Time::frame_count() == placed_frame_) return;
    snap_to_ground();
    // On the ground the can has nothing to do per frame until it is placed again: it rests until renewed.
    rest();
}

void fuel_item::on_trigger_enter_2d(engine::Collider2D& other) {
    if (!other.compare_tag("CoinTrigger")) return;
    // A contact reported in the step in which the can was taken must not refill a second time.
    if (!enabled()) return;
    collect();
}

void fuel_item::collect() {
    // Comes first, because the enabled check in the trigger handler relies on it to reject a
    // second contact.
    set_active(false);
    if (SoundManager* sm = SoundManager::Instance.get()) SoundManager::play_scale(sm->refuel, 2.f);
    play_GUI* hud = play_GUI::Instance.get();
    race_run* manager = race_run::current();
    // Without a current race the effect is spawned with an amount of 0.
    effect_earning::spawn_sprite(earning_type::FUEL, game_object(), hud ? hud->fuel_icon.get() : nullptr,
                                 manager ? static_cast<double>(manager->fuel_need()) : 0.0, 0.f);
}

}  // namespace game
