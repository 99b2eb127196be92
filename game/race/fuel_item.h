#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

namespace game {

// A fuel can on the track, one every 400 units. On the frame after it was placed the can drops onto the
// ground under it and can then be collected by the vehicle's pickup trigger ("CoinTrigger"): it flies to the
// fuel icon, which refills the tank by what it lacks plus 10, and goes back to the pool (a disabled can
// under the manager is free).
class fuel_item : public engine::Component {
    ENGINE_COMPONENT(fuel_item)
public:
    bool is_snapped = false;
    int count_use = 0;
    float height_above_ground = 0.8f;

    // Re-arms the can after it was moved (and wakes it): it snaps again on the next frame.
    void renew();
    // True enables the renderers and the component; false disables them and switches the collider off
    // (true leaves the collider as it is).
    void set_active(bool active);
    // "[fuel_item: {count_use}]", the name of the can's object.
    std::string ToString() const;

    // Moves the can onto the ground (once per placement) and switches its collider on.
    void snap_to_ground();
    // Takes the can: refuel sound and the fuel fly-in.
    void collect();

    void update() override;
    void on_trigger_enter_2d(engine::Collider2D& other) override;

private:
    engine::Collider2D* collider() const;
    // The frame of the last placement: the snap waits for the next frame.
    std::uint64_t placed_frame_ = 0;
};

}  // namespace game
