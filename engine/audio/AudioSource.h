#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// A sound player on an object: one main voice (play, pause, stop, loop) and any number of overlapping
// one-shots. "Is playing" holds while the main voice or any one-shot sounds. Time runs unscaled (pauses
// at time scale 0 do not stop sound). Without a sound device the same state is kept silently.
// A disabled source (or one on an inactive object) does not start, and disabling one stops it.
class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    static constexpr float kMinPitch = 0.5f;
    static constexpr float kMaxPitch = 3.f;

    AudioSource();
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void set_clip(std::shared_ptr<AudioClip> c);
    // The clip's name, or empty without a clip.
    std::string clip_name() const;
    float volume() const { return volume_; }
    // Clamped to [0, 1].
    void set_volume(float v);
    float pitch() const { return pitch_; }
    // Clamped to [0.5, 3].
    void set_pitch(float p);
    bool mute() const { return mute_; }
    void set_mute(bool m);
    bool loop() const { return loop_; }
    void set_loop(bool l);
    bool play_on_awake() const { return play_on_awake_; }
    void set_play_on_awake(bool p) { play_on_awake_ = p; }

    // (Re)starts the clip from its beginning on the main voice.
    void play();
    // Stops the main voice and every one-shot.
    void stop();
    void pause();
    void unpause();
    // The clip once more on a voice of its own, at volume x volume_scale (scales above 1 are louder).
    void play_one_shot(std::shared_ptr<AudioClip> c, float volume_scale = 1.f);
    bool is_playing() const;
    bool is_paused() const { return paused_; }
    int one_shot_count() const { return static_cast<int>(one_shots_.size()); }
    // Playback position of the main voice in seconds.
    float time() const { return static_cast<float>(position_); }

    void on_enable() override;
    void on_disable() override;

    // Advances the voices by dt seconds of unscaled time (the audio subsystem calls it once a frame).
    void advance(double dt, std::uint64_t frame);

    // Voices as the device backend sees them.
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double position = 0;  // seconds into the clip
        float volume_scale = 1;
        unsigned handle = 0;  // device voice, 0 when silent
        std::uint64_t started_frame = 0;
    };
    const Voice& main_voice() const { return main_; }
    const std::vector<Voice>& one_shots() const { return one_shots_; }
    // Effective gain of the main voice and of a one-shot (volume, mute and listener volume).
    float main_gain() const;
    float one_shot_gain(const Voice& v) const;

    // Every live audio source.
    static const std::vector<AudioSource*>& all();

private:
    friend class Audio;
    void release_voice(Voice& v);
    // The sources that started a voice since they were last found silent, in the order they started: the
    // audio subsystem walks only these each frame (most sources of a race play nothing), and drops the
    // silent ones.
    static std::vector<AudioSource*>& sounding();
    void note_sounding();
    bool listed_sounding_ = false;
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool mute_ = false;
    bool loop_ = false;
    bool play_on_awake_ = false;
    bool playing_ = false;  // main voice running (or paused)
    bool paused_ = false;
    double position_ = 0;
    Voice main_;
    std::vector<Voice> one_shots_;
};

}  // namespace engine
