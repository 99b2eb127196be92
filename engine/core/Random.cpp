/*
 * Draws uniform ints and floats from the running engine's one generator, so draws of either kind
 * advance the same sequence.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

int Random::range(int min, int max) {
    if (max <= min) return min;
    // This distribution includes both bounds, hence max - 1: range(0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Engine::instance().random().gen_);
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    auto& g = Engine::instance().random().gen_;
    // 24 random bits give every float step in [0, 1] including both ends.
    std::uint64_t bits = g() >> 40;
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * t;
}

float Random::value() { return range(0.f, 1.f); }

}  // namespace engine
