/*
 * Simulates and draws short-lived particles. Each simulate step ages and moves the living ones,
 * drops the expired, then lets emit add new ones at the object's position; draw turns each
 * particle's age into its size and alpha.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"

namespace engine {

namespace {
std::uint32_t g_emitter_seed = 0x9e3779b9u;
}

ParticleEmitter::ParticleEmitter() {
    seed_ = (g_emitter_seed += 0x6d2b79f5u);
    simulate_each_frame();
}

// A copy starts empty: it has its own particles and random sequence.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& o)
    : Renderer2D(o),
      emitting_(o.emitting_),
      rate_(o.rate_),
      lifetime_(o.lifetime_),
      start_speed_(o.start_speed_),
      start_size_(o.start_size_),
      end_size_(o.end_size_),
      color_(o.color_),
      gravity_(o.gravity_),
      direction_(o.direction_),
      spread_(o.spread_) {
    seed_ = (g_emitter_seed += 0x6d2b79f5u);
}

// The emitter's own generator, so that effects never disturb the game's random sequence.
float ParticleEmitter::next_random() {
    seed_ = seed_ * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly, so the result stays in [0, 1) and never rounds up to
    // 1.
    return static_cast<float>(seed_ >> 8) / 16777216.f;
}

void ParticleEmitter::emit(int n) {
    Transform* t = transform();
    if (!t) return;
    Vec2 origin = t->position().xy();
    Vec2 dir = direction_.normalized();
    if (dir.sqr_length() == 0) dir = {0, 1};
    float base = std::atan2(dir.y, dir.x) + t->rotation_raw() * math::deg2rad;
    for (int i = 0; i < n; ++i) {
        float a = base + (next_random() * 2.f - 1.f) * spread_ * math::deg2rad;
        Particle pt;
        pt.position = origin;
        pt.velocity = Vec2{std::cos(a), std::sin(a)} * start_speed_;
        // The lower limit keeps draw from dividing by zero.
        pt.life = std::max(lifetime_, 0.01f);
        particles_.push_back(pt);
    }
}

void ParticleEmitter::simulate(float dt) {
    if (dt <= 0) return;
    for (auto& pt : particles_) {
        pt.age += dt;
        pt.velocity += gravity_ * dt;
        pt.position += pt.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
    // Emission follows ageing, so new particles start at age 0 and are not moved until the next
    // step.
    if (emitting_ && rate_ > 0) {
        emit_accumulator_ += rate_ * dt;
        int n = static_cast<int>(emit_accumulator_);
        if (n > 0) {
            // The fraction carries over: rate 10 and dt 0.25 make 2.5, so 2 are emitted and 0.5
            // waits. Particles above the cap of 1000 are dropped, not postponed.
            emit_accumulator_ -= static_cast<float>(n);
            emit(std::min(n, 1000));
        }
    } else {
        emit_accumulator_ = 0;
    }
}

void ParticleEmitter::draw(Painter& p, const Camera& cam) {
    float ppu = static_cast<float>(p.height()) / cam.view_height();
    for (const auto& pt : particles_) {
        // Runs from 0 towards 1: halfway, sizes 0.2 to 0.4 give 0.3 and the alpha is halved.
        float k = pt.age / pt.life;
        float size = start_size_ + (end_size_ - start_size_) * k;
        Color c = color_;
        c.a *= 1.f - k;
        Vec2 s = cam.world_to_screen_point(Vec3(pt.position)).xy();
        p.fill_circle(s, size * 0.5f * ppu, c);
    }
}

}  // namespace engine
