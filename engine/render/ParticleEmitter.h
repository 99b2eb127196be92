#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer2D.h"

namespace engine {

// A simple particle emitter: while emission is on it emits `rate` particles a second from its object's
// position, each living `lifetime` seconds, flying at `start_speed` in `direction` (spread by `spread`
// degrees either side), pulled by gravity, fading out. Particles live in world space.
class ParticleEmitter : public Renderer2D {
    ENGINE_COMPONENT(ParticleEmitter)
public:
    ParticleEmitter();
    ParticleEmitter(const ParticleEmitter& o);

    bool emission_enabled() const { return emitting_; }
    void set_emission_enabled(bool e) { emitting_ = e; }
    float rate() const { return rate_; }
    void set_rate(float r) { rate_ = r; }
    float lifetime() const { return lifetime_; }
    void set_lifetime(float s) { lifetime_ = s; }
    float start_speed() const { return start_speed_; }
    void set_start_speed(float s) { start_speed_ = s; }
    float start_size() const { return start_size_; }
    void set_start_size(float s) { start_size_ = s; }
    float end_size() const { return end_size_; }
    void set_end_size(float s) { end_size_ = s; }
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    // World units per second squared, added to the velocity (negative y pulls down).
    Vec2 gravity() const { return gravity_; }
    void set_gravity(Vec2 g) { gravity_ = g; }
    Vec2 direction() const { return direction_; }
    void set_direction(Vec2 d) { direction_ = d; }
    float spread() const { return spread_; }
    void set_spread(float deg) { spread_ = deg; }

    // Emits n particles at once.
    void emit(int n);
    void clear() { particles_.clear(); }
    int particle_count() const { return static_cast<int>(particles_.size()); }
    // Advances the particles by dt seconds (called by the render module each frame).
    void simulate(float dt) override;

    void draw(Painter& p, const Camera& cam) override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float life = 1;
    };
    float next_random();

    bool emitting_ = true;
    float rate_ = 10;
    float lifetime_ = 1;
    float start_speed_ = 1;
    float start_size_ = 0.2f;
    float end_size_ = 0.2f;
    Color color_ = Color::white();
    Vec2 gravity_{0, 0};
    Vec2 direction_{0, 1};
    float spread_ = 30;
    float emit_accumulator_ = 0;
    std::uint32_t seed_ = 12345u;
    std::vector<Particle> particles_;
};

}  // namespace engine
