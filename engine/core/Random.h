#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The engine's one random generator, seeded by --seed; tests set the seed or feed values.
class Random {
public:
    explicit Random(std::uint64_t seed) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    // Integer in [min, max) (max exclusive; min when max <= min), like an engine's integer range.
    static int range(int min, int max);
    // Float in [min, max] inclusive.
    static float range(float min, float max);
    // Float in [0, 1].
    static float value();
    std::mt19937_64& generator() { return gen_; }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
