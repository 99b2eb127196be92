/*
 * Keeps the playback state of each source in its own fields and mirrors it onto device voices when
 * a device is there, so sounds run out on time even without one. Starting a sound stamps its voice
 * with the current frame and puts the source on the sounding() list; advance() then moves the
 * positions and drops voices that reach the end of their clip. The registry and the sounding list
 * hold plain pointers, so the destructor must take the source out of both.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
std::vector<AudioSource*>& registry() {
    static std::vector<AudioSource*> r;
    return r;
}
std::uint64_t current_frame() { return Engine::exists() ? Engine::instance().frame_count() : 0; }
}  // namespace

const std::vector<AudioSource*>& AudioSource::all() { return registry(); }

std::vector<AudioSource*>& AudioSource::sounding() {
    static std::vector<AudioSource*> s;
    return s;
}

void AudioSource::note_sounding() {
    if (listed_sounding_) return;
    listed_sounding_ = true;
    sounding().push_back(this);
}

AudioSource::AudioSource() { registry().push_back(this); }

// Copies the settings but no playback state: the copy starts silent with handles of 0, so it can
// never stop a device voice of the original. It registers itself because the default constructor
// does not run here.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip_(o.clip_),
      volume_(o.volume_),
      pitch_(o.pitch_),
      mute_(o.mute_),
      loop_(o.loop_),
      play_on_awake_(o.play_on_awake_) {
    registry().push_back(this);
}

AudioSource::~AudioSource() {
    release_voice(main_);
    for (auto& v : one_shots_) release_voice(v);
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    if (listed_sounding_) {
        auto& s = sounding();
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
    }
}

void AudioSource::release_voice(Voice& v) {
    if (v.handle)
        if (Audio* a = Audio::current()) a->stop_voice(v.handle);
    // Cleared even when no Audio exists, so a second release of the same voice does nothing.
    v.handle = 0;
}

void AudioSource::set_clip(std::shared_ptr<AudioClip> c) {
    // Setting the same clip again leaves its playback running.
    if (c == clip_) return;
    // A new clip stops the old one on the main voice.
    if (playing_) {
        release_voice(main_);
        playing_ = false;
        position_ = 0;
    }
    clip_ = std::move(c);
}

std::string AudioSource::clip_name() const { return clip_ ? clip_->name() : std::string(); }

void AudioSource::set_volume(float v) { volume_ = math::clamp01(v); }
void AudioSource::set_pitch(float p) { pitch_ = math::clamp(p, kMinPitch, kMaxPitch); }
void AudioSource::set_mute(bool m) { mute_ = m; }
void AudioSource::set_loop(bool l) { loop_ = l; }

float AudioSource::main_gain() const { return mute_ ? 0.f : volume_ * AudioListener::volume(); }
float AudioSource::one_shot_gain(const Voice& v) const {
    return mute_ ? 0.f : volume_ * v.volume_scale * AudioListener::volume();
}

void AudioSource::play() {
    if (!clip_ || !is_active_and_enabled()) return;
    release_voice(main_);
    playing_ = true;
    note_sounding();
    paused_ = false;
    position_ = 0;
    // The frame stamp makes advance() skip this voice for the rest of the frame, so a sound does
    // not lose time it has not yet played.
    main_ = Voice{clip_, 0, 1, 0, current_frame()};
    if (Audio* a = Audio::current(); a && a->has_device())
        main_.handle = a->start_voice(*this, *clip_, loop_, main_gain(), pitch_);
}

void AudioSource::stop() {
    release_voice(main_);
    main_ = Voice{};
    for (auto& v : one_shots_) release_voice(v);
    one_shots_.clear();
    playing_ = false;
    paused_ = false;
    position_ = 0;
}

void AudioSource::pause() {
    // Also returns when nothing sounds, so paused_ is not set on a silent source.
    if (!is_playing()) return;
    paused_ = true;
    if (Audio* a = Audio::current()) {
        if (main_.handle) a->pause_voice(main_.handle, true);
        for (auto& v : one_shots_)
            if (v.handle) a->pause_voice(v.handle, true);
    }
}

void AudioSource::unpause() {
    if (!paused_) return;
    paused_ = false;
    if (Audio* a = Audio::current()) {
        if (main_.handle) a->pause_voice(main_.handle, false);
        for (auto& v : one_shots_)
            if (v.handle) a->pause_voice(v.handle, false);
    }
}

void AudioSource::play_one_shot(std::shared_ptr<AudioClip> c, float volume_scale) {
    if (!c || !is_active_and_enabled()) return;
    // A negative scale becomes 0. With source volume 0.5, scale 2 and listener volume 1,
    // one_shot_gain() gives 1.
    Voice v{std::move(c), 0, std::max(0.f, volume_scale), 0, current_frame()};
    if (Audio* a = Audio::current(); a && a->has_device())
        v.handle = a->start_voice(*this, *v.clip, false, one_shot_gain(v), pitch_);
    one_shots_.push_back(std::move(v));
    note_sounding();
}

bool AudioSource::is_playing() const { return !paused_ && (playing_ || !one_shots_.empty()); }

void AudioSource::on_enable() {
    if (play_on_awake_) play();
}

void AudioSource::on_disable() { stop(); }

void AudioSource::advance(double dt, std::uint64_t frame) {
    if (paused_) return;
    // Pitch changes how fast the clip is used up: at pitch 2, a frame of 0.016 s moves 0.032 s
    // into it.
    double step = dt * static_cast<double>(pitch_);
    if (playing_ && main_.started_frame != frame) {
        double len = clip_ ? static_cast<double>(clip_->length()) : 0.0;
        position_ += step;
        if (position_ >= len) {
            if (loop_ && len > 0) {
                // Keeps the overshoot, so loops do not drift: position 2.3 in a 2 s clip goes on
                // at 0.3. The len > 0 test keeps fmod from dividing by zero.
                position_ = std::fmod(position_, len);
            } else {
                release_voice(main_);
                main_ = Voice{};
                playing_ = false;
                position_ = 0;
            }
        }
        main_.position = position_;
    }
    for (auto& v : one_shots_) {
        if (v.started_frame == frame) continue;
        v.position += step;
    }
    for (auto it = one_shots_.begin(); it != one_shots_.end();) {
        // erase() returns the next element, so the iterator steps on only when nothing was
        // removed.
        if (it->position >= static_cast<double>(it->clip->length())) {
            release_voice(*it);
            it = one_shots_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
