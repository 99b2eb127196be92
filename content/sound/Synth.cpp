/*
 * Generates mono audio by adding oscillator notes, filtered noise and periodic waves into one
 * float buffer. Each sample of a note is an amplitude times an envelope level times a wave value,
 * and overlapping sounds simply sum, so the buffer may go beyond 1 until it is normalised.
 * Filtering, scaling and fading work on everything mixed so far, so they come after the notes;
 * taking the clip comes last, as it moves the buffer out.
 */
#include "content/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content {

namespace {
constexpr double kTau = 6.283185307179586;

// One period of a sine, looked up with linear interpolation: the game synthesises every clip at start-up,
// and a table is many times cheaper than a sine per sample, with no audible difference.
float table_sine(double p) {
    constexpr int kSize = 4096;
    // Never destroyed: the sound worker may still be reading it while the program ends.
    static const std::vector<float>& table = *new std::vector<float>([] {
        // One entry more than the period has steps, so that i + 1 stays inside the table for p
        // just below 1. The caller keeps p in 0..1.
        std::vector<float> t(kSize + 1);
        for (int i = 0; i <= kSize; ++i)
            t[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTau * i / kSize));
        return t;
    }());
    double x = p * kSize;
    int i = static_cast<int>(x);
    float frac = static_cast<float>(x - i);
    float a = table[static_cast<size_t>(i)], b = table[static_cast<size_t>(i) + 1];
    return a + (b - a) * frac;
}

// phase counts cycles, not radians, and only its fraction matters. Noise has no phase, so the
// caller draws the sample and passes it in.
float wave_at(Wave w, double phase, float duty, float noise) {
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return table_sine(p);
        case Wave::Square:
            // duty is the share of the cycle spent high: 0.25 gives +1 for the first quarter and
            // -1 for the rest.
            return p < static_cast<double>(duty) ? 1.f : -1.f;
        case Wave::Saw:
            return static_cast<float>(2 * p - 1);
        case Wave::Triangle:
            return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Wave::Noise:
            return noise;
    }
    return 0;
}

// Level at t seconds into a note held for dur. A zero attack or decay skips its branch, so neither
// divides by zero.
float envelope_at(const Envelope& e, float t, float dur) {
    if (t < 0) return 0;
    float level;
    if (t < e.attack)
        level = t / e.attack;
    else if (t < e.attack + e.decay)
        level = 1 - (1 - e.sustain) * (t - e.attack) / e.decay;
    else
        level = e.sustain;
    if (t > dur) {
        float r = (t - dur) / std::max(e.release, 1e-4f);
        if (r >= 1) return 0;
        // Release from the level reached at dur.
        float at_end =
            dur < e.attack
                ? dur / e.attack
                : (dur < e.attack + e.decay ? 1 - (1 - e.sustain) * (dur - e.attack) / e.decay : e.sustain);
        // With the default envelope and dur 0.03 the decay has only reached 0.85, so the release
        // fades from there and is at 0.425 after 0.025 s. Starting from sustain instead would make
        // a jump.
        level = at_end * (1 - r);
    }
    return level;
}
}  // namespace

Synth::Synth(float seconds, int rate)
    : rate_(rate), buf_(static_cast<std::size_t>(std::max(0.f, seconds) * static_cast<float>(rate))) {}

float Synth::midi_hz(int midi) { return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f); }

// A xorshift generator whose low 24 bits are mapped to about -1..1. All noise draws from this one
// state, so adding or reordering noise calls changes the later ones.
float Synth::next_noise() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ & 0xFFFFFF) / static_cast<float>(0x7FFFFF) - 1.f;
}

void Synth::note(Wave w, float t, float dur, float f0, float f1, float amp, Envelope env, float duty) {
    std::size_t start = static_cast<std::size_t>(std::max(0.f, t) * static_cast<float>(rate_));
    std::size_t len = static_cast<std::size_t>((dur + env.release) * static_cast<float>(rate_));
    double phase = 0;
    // The log of the frequency ratio makes the sweep even in pitch: 300 to 900 Hz passes 520 Hz
    // halfway. Equal or non-positive frequencies give 0, a steady f0.
    double ratio = (f0 > 0 && f1 > 0) ? std::log(static_cast<double>(f1) / static_cast<double>(f0)) : 0;
    for (std::size_t i = 0; i < len && start + i < buf_.size(); ++i) {
        float lt = static_cast<float>(i) / static_cast<float>(rate_);
        // Clamped at 1, so the release holds the final frequency.
        double k = std::min(1.0, static_cast<double>(lt) / static_cast<double>(std::max(dur, 1e-4f)));
        double f = ratio != 0 ? static_cast<double>(f0) * std::exp(ratio * k) : static_cast<double>(f0);
        // Adding up the phase keeps the wave continuous while the frequency changes.
        phase += f / rate_;
        float n = w == Wave::Noise ? next_noise() : 0.f;
        buf_[start + i] += amp * envelope_at(env, lt, dur) * wave_at(w, phase, duty, n);
    }
}

void Synth::noise(float t, float dur, float amp, Envelope env, float c0, float c1) {
    std::size_t start = static_cast<std::size_t>(std::max(0.f, t) * static_cast<float>(rate_));
    std::size_t len = static_cast<std::size_t>((dur + env.release) * static_cast<float>(rate_));
    float y = 0;
    for (std::size_t i = 0; i < len && start + i < buf_.size(); ++i) {
        float lt = static_cast<float>(i) / static_cast<float>(rate_);
        float k = std::min(1.f, lt / std::max(dur, 1e-4f));
        float c = c0 + (c1 - c0) * k;
        // y moves a fraction c towards each new random sample: 1 passes it unchanged, small values
        // leave only a dull rumble.
        y += c * (next_noise() - y);
        buf_[start + i] += amp * envelope_at(env, lt, dur) * y;
    }
}

void Synth::periodic(Wave w, int period_samples, int harmonic, float amp, float phase) {
    if (period_samples <= 0) return;
    // Noise repeats with the period too, so the buffer still loops without a seam.
    std::vector<float> table;
    if (w == Wave::Noise) {
        table.resize(static_cast<std::size_t>(period_samples));
        float y = 0;
        for (auto& v : table) {
            y += 0.3f * (next_noise() - y);
            v = y;
        }
    }
    for (std::size_t i = 0; i < buf_.size(); ++i) {
        std::size_t k = i % static_cast<std::size_t>(period_samples);
        if (w == Wave::Noise) {
            buf_[i] += amp * table[k];
        } else {
            // The phase comes from the position within the period, so no rounding error builds up.
            // With period 580 and harmonic 2 the second cycle starts at k = 290.
            double p = static_cast<double>(k) * harmonic / period_samples + static_cast<double>(phase);
            buf_[i] += amp * wave_at(w, p, 0.5f, 0);
        }
    }
}

void Synth::lowpass(float alpha, bool loop) {
    float y = 0;
    // This first pass writes nothing; it only brings y to the value it has at the loop's end.
    if (loop)
        for (float v : buf_) y += alpha * (v - y);
    for (auto& v : buf_) {
        y += alpha * (v - y);
        v = y;
    }
}

void Synth::normalize(float peak) {
    float m = 0;
    for (float v : buf_) m = std::max(m, std::fabs(v));
    // A silent or empty buffer stays as it is, since there is no peak to divide by.
    if (m <= 0) return;
    float k = peak / m;
    for (auto& v : buf_) v *= k;
}

void Synth::fade_edges(float seconds) {
    // At most half the buffer, so the two fades never overlap.
    std::size_t n = std::min(buf_.size() / 2, static_cast<std::size_t>(seconds * static_cast<float>(rate_)));
    for (std::size_t i = 0; i < n; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(n);
        buf_[i] *= k;
        buf_[buf_.size() - 1 - i] *= k;
    }
}

std::shared_ptr<engine::AudioClip> Synth::clip(const std::string& name) {
    return engine::AudioClip::from_samples(name, take(), rate_);
}

}  // namespace content
