#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Attack-decay-sustain-release in seconds (sustain as a level 0..1).
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

// A small additive synthesiser: notes of simple oscillators with pitch sweeps and envelopes, mixed into
// one mono buffer. Noise comes from a fixed seed, so every run makes the same sounds.
class Synth {
public:
    static constexpr int kRate = 22050;
    explicit Synth(float seconds, int rate = kRate);

    int rate() const { return rate_; }
    std::size_t size() const { return buf_.size(); }

    // A note from t to t + dur (the release comes after dur), frequency sweeping exponentially from f0 to f1.
    void note(Wave w, float t, float dur, float f0, float f1, float amp, Envelope env = {},
              float duty = 0.5f);
    // Same pitch start and end.
    void tone(Wave w, float t, float dur, float f, float amp, Envelope env = {}) {
        note(w, t, dur, f, f, amp, env);
    }
    // Noise through a one-pole low-pass whose cut-off sweeps from c0 to c1 (0..1, 1 = unfiltered).
    void noise(float t, float dur, float amp, Envelope env, float c0 = 1, float c1 = 1);
    // A buffer of whole periods of `samples` samples: waves that repeat exactly, for seamless loops.
    void periodic(Wave w, int period_samples, int harmonic, float amp, float phase = 0);
    // A sampled note of `midi` (69 = A 440 Hz).
    static float midi_hz(int midi);

    // One-pole low-pass; with loop, the filter starts from the buffer's own end, so a loop keeps no seam.
    void lowpass(float alpha, bool loop = false);
    // Scales the loudest sample to `peak`.
    void normalize(float peak = 0.9f);
    // Fades the first and last `seconds` (clicks at cut edges).
    void fade_edges(float seconds);

    std::vector<float> take() { return std::move(buf_); }
    std::shared_ptr<engine::AudioClip> clip(const std::string& name);

private:
    float next_noise();
    int rate_;
    std::vector<float> buf_;
    std::uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace content
