#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
}

namespace game {

class race_run;

enum class coin_pattern { LINE_VERTICAL = 0, LINE_HORIZONTAL = 1, LINE_2 = 2, ZIG_ZAG = 3 };

// A coin on the track. The race manager lays coins out in groups a little ahead of the vehicle; on the
// frame after it was placed a coin drops onto the ground under it, and once every coin of its group stands
// on the ground the group can be collected by the vehicle's pickup trigger ("CoinTrigger"). A collected
// coin pays coins and experience into the wallet, flies them to the counters and goes back to the pool
// (a disabled coin under the manager is free).
class coin_item : public engine::Component {
    ENGINE_COMPONENT(coin_item)
public:
    // Base dollar value of a coin; a collected coin pays twice this.
    static constexpr float kAmountUsd = 0.00005f;
    // Length of the downward ray that finds the ground.
    static constexpr float kGroundRayLength = 1000.f;
    // Horizontal and vertical spacing of the coins in a group.
    static constexpr float kColumnStep = 4.f;
    static constexpr float kHighRow = 3.25f;

    float amount_usd = 0;
    coin_pattern type = coin_pattern::LINE_HORIZONTAL;
    float distance_Y_vs_ground = 1;
    bool is_init_spawn = false;
    bool is_raycast = false;
    bool is_collider_on = false;
    int count_use = 0;
    std::vector<engine::Ref<coin_item>> list_items_in_group;

    // Lays out one coin group at a position: draws its shape and size, takes the coins from the manager's
    // pool, places them and re-arms them.
    static void random_setup(engine::Vec3 position, race_run* manager);
    // True enables the renderers and the component; false disables them and switches the collider off
    // (true leaves the collider as it is).
    void set_active(bool active);
    // "[coin_item: {count_use}]", the name of the coin's object.
    std::string ToString() const;
    // Every coin of the group stands on the ground.
    bool is_group_raycast() const;

    // ---- the group rules ----
    // The shape of a shape draw p from 1 to 10.
    static coin_pattern pattern_for_draw(int p);
    // The number of coins of a shape from its size draw: a double line keeps an even count (7 gives 6), a
    // zig-zag an odd one (6 gives 7).
    static int adjust_count(coin_pattern shape, int drawn);
    // Draws the size of a group of that shape.
    static int draw_count(coin_pattern shape);
    // Places the coins of one group of that shape at the position (x along the track, heights above the
    // ground in distance_Y_vs_ground).
    static void layout(const std::vector<coin_item*>& coins, coin_pattern shape, engine::Vec3 position);
    // Ties the coins into one group and re-arms them for their ground snap.
    static void arm_group(const std::vector<coin_item*>& coins);

    // The y of the first ground ("Ground" or "rope2D") straight below the point within the ray's length; a
    // ray that meets no ground reads as a hit at y 0. Only ground counts: the vehicle, triggers and other
    // pickups are looked through, so a pickup never lands on the car or on another pickup.
    static float ground_y_below(engine::Vec2 from, float length = kGroundRayLength);
    static bool is_ground(const engine::Collider2D& c);

    // Moves the coin onto the ground (once per placement), then opens the group gate.
    void snap_to_ground();
    // Switches the collider on once the whole group has snapped.
    void open_gate();
    // Pays the coin: wallet, earned dollars, fly-ins and the coin sound.
    void collect();

    void start() override;
    void update() override;
    void late_update() override;
    void on_trigger_enter_2d(engine::Collider2D& other) override;

private:
    engine::Collider2D* collider() const;
    void rest_when_settled();
    // The ground_y_below the coin standing at `from`, measured for the whole group at once by the first of
    // its coins to ask in a frame (see measure_group_ground).
    float ground_under(engine::Vec2 from);
    void measure_group_ground();
    // The ground measured under the coin: the frame it was measured in and the point it was measured from.
    struct GroundMeasure {
        bool valid = false;
        std::uint64_t frame = 0;
        engine::Vec2 from;
        float y = 0;
    };
    GroundMeasure ground_;
    // The frame of the last placement: the snap waits for the next frame.
    std::uint64_t placed_frame_ = 0;
};

}  // namespace game
