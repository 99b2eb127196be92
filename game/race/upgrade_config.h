#pragma once
#include <vector>

namespace game {

// Value ranges of the four vehicle upgrades and the ten-level tables built from them.
class upgrade_config {
public:
    static constexpr int level_count = 10;
    static constexpr float engine_min = 1200.f;
    static constexpr float engine_max = 2000.f;
    static constexpr float speed_min = 23.f;
    static constexpr float speed_max = 35.f;
    static constexpr float rotate_min = 180.f;
    static constexpr float rotate_max = 100.f;
    static constexpr float fuel_min = 0.1f;
    static constexpr float fuel_max = 0.25f;

    // A new list of level_count values: `from`, then each previous value plus one tenth of the range
    // rounded to two decimals, added in single precision.
    static std::vector<float> build_steps(float from, float to);
    static std::vector<float> engine_steps() { return build_steps(engine_min, engine_max); }
    static std::vector<float> speed_steps() { return build_steps(speed_min, speed_max); }
    static std::vector<float> rotate_steps() { return build_steps(rotate_min, rotate_max); }
    static std::vector<float> fuel_steps() { return build_steps(fuel_min, fuel_max); }

    // The step rounding: the value reduced to 7 significant digits, then rounded to two decimals half away
    // from zero, and read back as a float.
    static float round_step(float step);
};

}  // namespace game
