/*
 * Plays keyframed states by writing the object's local transform relative to a rest pose. play and
 * cross_fade both lead to begin, which stores the rest pose once, notes the pose to fade from and
 * restarts the clock. update then advances the clock, current_pose mixes the sampled keys with the
 * fade, and apply writes the result. The current state is held by name, so it stays valid when
 * states_ grows and moves its elements.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
float lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

void Animator::add_state(AnimationState state) {
    // sample walks the keys forward and relies on rising times.
    std::sort(state.keys.begin(), state.keys.end(),
              [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    states_.push_back(std::move(state));
}

bool Animator::has_state(const std::string& name) const { return find(name) != nullptr; }

// The first match wins, so a later state with the same name is not reached.
const AnimationState* Animator::find(const std::string& name) const {
    for (const AnimationState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::start() {
    // The first state is named as current, but the transform is left alone until a state is played:
    // a UI object may not have been laid out yet, and its rest pose must be where the layout put it.
    if (current_.empty() && !states_.empty()) current_ = states_.front().name;
}

void Animator::capture_rest() {
    // Taken once only: a second capture in mid-animation would take the moved pose as rest, and
    // the offsets would pile up.
    if (has_rest_ || !transform()) return;
    rest_position_ = transform()->local_position();
    rest_rotation_ = transform()->local_rotation();
    rest_scale_ = transform()->local_scale();
    has_rest_ = true;
}

void Animator::play(const std::string& name) { cross_fade(name, 0); }

void Animator::cross_fade(const std::string& name, float normalized_duration) {
    const AnimationState* s = find(name);
    if (!s) {
        Log::warning("Animator on " + this->name() + ": no state named \"" + name + "\"");
        return;
    }
    // The fade is a share of the new state's length: 0.5 of a 0.25 second state lasts 0.125
    // seconds.
    begin(*s, std::max(0.f, normalized_duration) * s->length);
}

void Animator::begin(const AnimationState& s, float fade_seconds) {
    capture_rest();
    // Read before the state and clock change. During a fade this is the mixed pose, so a new fade
    // goes on from there without a jump.
    fade_from_ = current_pose();
    current_ = s.name;
    time_ = 0;
    fade_length_ = fade_seconds;
    fade_left_ = fade_seconds;
    ++started_;
    apply(current_pose());
}

Animator::Pose Animator::sample(const AnimationState& s, float t) const {
    if (s.keys.empty()) return {};
    // With length 2, time 5 samples at 1. A zero length is kept out because fmod would give NaN.
    if (s.loop && s.length > 0) t = std::fmod(t, s.length);
    const AnimationKey* prev = &s.keys.front();
    if (t <= prev->time) return {prev->offset, prev->rotation, prev->scale};
    for (const AnimationKey& k : s.keys) {
        if (k.time >= t) {
            const float span = k.time - prev->time;
            // Between keys at 0.1 and 0.3, time 0.15 gives f = 0.25.
            const float f = span > 0 ? (t - prev->time) / span : 1.f;
            return {{lerp(prev->offset.x, k.offset.x, f), lerp(prev->offset.y, k.offset.y, f)},
                    lerp(prev->rotation, k.rotation, f),
                    lerp(prev->scale, k.scale, f)};
        }
        prev = &k;
    }
    // Past the last key its pose holds; a looping state stays there until the wrap, with no blend
    // back to the first key.
    return {prev->offset, prev->rotation, prev->scale};
}

Animator::Pose Animator::current_pose() const {
    const AnimationState* s = find(current_);
    if (!s) return fade_from_;
    Pose p = sample(*s, time_);
    if (fade_left_ > 0 && fade_length_ > 0) {
        // Runs from 0 to 1: with 0.05 left of a 0.2 second fade, the new state weighs 0.75.
        const float w = 1.f - fade_left_ / fade_length_;
        p = {{lerp(fade_from_.offset.x, p.offset.x, w), lerp(fade_from_.offset.y, p.offset.y, w)},
             lerp(fade_from_.rotation, p.rotation, w),
             lerp(fade_from_.scale, p.scale, w)};
    }
    return p;
}

void Animator::apply(const Pose& p) {
    if (!transform() || !has_rest_) return;
    // Built from the rest pose each time, not the present one, so frames do not add up; other
    // changes to the local position are overwritten.
    transform()->set_local_position(
        {rest_position_.x + p.offset.x, rest_position_.y + p.offset.y, rest_position_.z});
    transform()->set_local_rotation(rest_rotation_ + p.rotation);
    transform()->set_local_scale(rest_scale_ * p.scale);
}

void Animator::update() {
    // has_rest_ stays false until a state is begun, which keeps the named first state from moving
    // anything.
    if (current_.empty() || !has_rest_) return;
    const float dt = Time::delta_time();
    time_ += dt;
    fade_left_ = std::max(0.f, fade_left_ - dt);
    apply(current_pose());
}

}  // namespace engine
