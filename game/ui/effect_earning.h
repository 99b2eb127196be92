#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "game/ui/draw_layer.h"
#include "game/ui/earning_type.h"
#include "game/ui/effect_earning_templates.h"

namespace engine {
class GameObject;
}

namespace game {

class effect_earning_body;

// One flying reward particle, and the two entry points that fly a reward from its source into its counter.
// A reward bursts into a little cloud of particles at the source; after a short pause each particle flies
// into the counter, makes it pulse and adds its share of the amount to the shown counter (shop_GUI) or, for
// fuel, to the tank (GameManager). The caller has already credited the wallet: the particles only move the
// displayed numbers.
//
// Points are positions in the space of the canvas's objects (reference pixels, origin bottom left, y up),
// which is where UI objects live; "screen" lengths (burst force, flight time) are in output pixels.
class effect_earning : public engine::Component {
    ENGINE_COMPONENT(effect_earning)
public:
    static constexpr const char* kCoinTemplate = effect_earning_templates::kCoin;
    static constexpr const char* kGoldTemplate = effect_earning_templates::kGold;
    static constexpr const char* kExpTemplate = effect_earning_templates::kExp;
    static constexpr const char* kFuelTemplate = effect_earning_templates::kFuel;

    // Announces a landed fuel particle's share: the race manager listens from when it wakes and fills
    // its tank.
    static inline engine::Signal<void(float amount)> on_fuel_landed;

    earning_type type = earning_type::NONE;
    double value_bring = 0;
    int count_use = 0;
    bool is_flying = false;
    engine::Ref<engine::GameObject> finish_point;
    engine::Vec3 start_position{};
    engine::Ref<effect_earning_body> body;
    float fly_delay = 0.5f;
    float time_start_wave = 0.f;
    // A reward picked up in the world bursts upward only: pushed down it would fly through the ground.
    bool burst_up_only = false;
    // How far above a world pickup its "+amount" text starts, in canvas units, clear of the vehicle.
    static constexpr float kWorldTextLift = 60.f;

    // ---- entry points ----
    // A reward picked up in the game world: the source's position is projected with the main camera; the
    // rising text follows the source. Returns the delay in seconds of the last particle wave.
    static float spawn_sprite(earning_type type, engine::GameObject* source, engine::GameObject* target,
                              double amount, float dollars);
    // A reward shown in the UI: the source's own position is the start point. Returns the last wave's delay.
    static float spawn_GUI(earning_type type, engine::GameObject* source, engine::GameObject* target,
                           double amount, float dollars);
    // Shows the text (coins and gold), takes n particles from the pool and starts them in waves, all
    // drawn at the canvas sort order `layer` (see draw_layer).
    static float spawn_at(earning_type type, engine::Vec3 point, engine::GameObject* target, double amount,
                          float dollars, engine::GameObject* anchor, int layer = draw_layer::WORLD_REWARDS);

    // ---- the tables ----
    // Particles for a coin reward worth `dollars`, before the level factor.
    static int count_for_coins(float dollars);
    // 1 up to level 7, 2 for 8 to 11, 3 for 12 to 15, 4 from 16 on.
    static int coin_level_factor(int level);
    static int count_for_gold(float dollars);
    static int count_for_exp(float dollars);
    // The particle count of a reward of that type at the player's current level; 0 for NONE.
    static int particle_count(earning_type type, float dollars);
    // The template of a type's particle; empty for NONE.
    static std::string template_path(earning_type type);
    // The wave delay of each of n particles: 0 for the first eleven, then 0.1 s more for every ten.
    static std::vector<float> wave_delays(int n);
    // The delay spawn_at returns for n particles: 0.1 x (groups of ten - 1), summed in single precision.
    static float last_wave_delay(int n);
    // The burst's base force on a screen of that height in pixels: height / 900 x 12.
    static float burst_base(float screen_height);
    // Flight time over a distance in screen pixels: half the screen height takes half a second.
    static float flight_duration(float distance, float screen_height);
    // A random scale of a burst force: random(1, 20) / 10.
    static float random_force_scale();

    // ---- one particle ----
    bool has_finish_point() const;
    // Arms the particle: target, start point and share; starts its wave and schedules its flight.
    void init_or_refresh(engine::Vec3 point, engine::GameObject* target, double value);
    // Scatters the particle with a random force from the base force.
    void burst(float base);
    // The scheduled flight: drops the body and moves the particle to the target on unscaled time.
    void fly_to_finish();
    // Arrived (or lost its target): disables the particle.
    void check_arrival();
    // Back to the pool: pulses the target and credits the particle's share.
    void disable_effect();

    void update() override;
    void on_disable() override;

private:
    engine::Routine start_wave();
    engine::Routine flight_after(float seconds);
    void set_pictures_enabled(bool on);

    engine::RoutineHandle wave_routine_;
    engine::RoutineHandle flight_routine_;
};

}  // namespace game
