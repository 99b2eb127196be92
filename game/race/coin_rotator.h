#pragma once
#include "engine/core/Component.h"

namespace game {

// Stepped spin of a coin picture about its own upright (y) axis: a 60 degree step every 0.3 s of game time,
// and after each full turn (six steps) one more second of rest. The world is drawn flat, so the turn shows
// as the picture narrowing and widening: its width follows the cosine of the turned angle.
class coin_rotator : public engine::Component {
    ENGINE_COMPONENT(coin_rotator)
public:
    float step_angle = 60;
    float step_interval = 0.3f;
    float last_step_time = 0;
    int step_count = 0;
    // The angle turned about the y axis so far, in degrees (0 to 360).
    float y_angle = 0;

    // The width factor that shows a turn of that many degrees about the y axis (never quite edge-on).
    static float width_for_angle(float degrees);
    // One step when more than step_interval has passed since the last one at game time now.
    void step(float now);

    void start() override;
    void update() override;

private:
    // How long before a step is due the spinner wakes to look for it, a little over a frame: far more than
    // the game time loses when it is read as a float (a millisecond after four hours of play).
    static constexpr double kWakeEarly = 0.02;
    float base_scale_x_ = 1;
};

}  // namespace game
