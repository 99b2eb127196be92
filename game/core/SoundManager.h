#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/has_instance.h"
#include "game/core/pref_keys.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The one long-lived owner of the game's audio sources: menu music, race music, jingles and every short
// effect. Every play goes through one of its operations, which first checks the player's sound-effects
// switch ("EngineVolume"), or the music switch ("MusicVolume") for the race music. The menu music always
// plays and is muted while music is off. The first manager that wakes is kept across scene loads; a later
// copy destroys its own object.
class SoundManager : public engine::Component, public has_instance<SoundManager, instance_rule::keep_first> {
    ENGINE_COMPONENT(SoundManager)
public:
    using Source = engine::Ref<engine::AudioSource>;

    // Preference keys of the two switches (floats, 1 on and 0 off; missing reads as off).
    static constexpr const char* kEngineVolumeKey = prefs::engine_volume.name;  // sound effects
    static constexpr const char* kMusicVolumeKey = prefs::music_volume.name;

    // The first manager that woke.
    using has_instance::Instance;

    // The thirty sources, set by the content (one child object per source, named after it).
    Source click;
    Source coin_earning_pack;
    Source coin_earning_one;
    Source car_start_1;
    Source car_start_2;
    Source swipe;
    Source mainMusic;
    Source congratulations;
    Source purchase;
    Source upgrade;
    Source gold_shin_low;
    Source gold_shin_high;
    Source gold_collect;
    Source level_music;
    Source coin_play;
    Source success;
    Source win_male;
    Source failure;
    Source crash;
    Source crash1;
    Source crash2;
    Source crash3;
    Source beep;
    Source refuel;
    Source no2;
    Source woohoo;
    Source wow;
    Source awasome;
    Source amazing;
    Source great;

    // "EngineVolume" (default 0) > 0.
    static bool is_sound_on();
    // "MusicVolume" (default 0) > 0.
    static bool is_music_on();

    // When sound effects are on: the source's own clip once as a one-shot at that volume scale
    // (overlapping earlier one-shots of the same source). Otherwise nothing.
    static void play_scale(engine::AudioSource* source, float volume_scale);
    static void play_scale(const Source& source, float volume_scale) {
        play_scale(source.get(), volume_scale);
    }
    // A routine the caller starts on its own component: waits the delay in game time, then plays the clip
    // once at the scale when sound effects are on at that moment.
    static engine::Routine play_scale_delay(Source source, float volume_scale, float delay_seconds);

    // When sound effects are on: (re)starts `click`.
    void click_sound();
    // When `swipe` is not sounding: play_scale(swipe, 0.3).
    void swipe_sound();
    // When sound effects are on and `coin_play` is set: (re)starts it, cutting a coin sound still playing.
    void coin_play_sound();
    // Alternates the two start sounds (random_not_duplicate(0, 1)) and stops the one played 2 s of game
    // time later. Nothing, and no draw, when sound effects are off.
    void car_start();
    // Draws helper::random(0, 3) (even with sound off), then plays crash/crash1 at scale 2 or
    // crash2/crash3 at scale 1.
    void play_crash_music();
    // Stops `success` and `failure`, each if playing, whatever the switches.
    void stop_effect_music();
    // When music is on and `level_music` is not playing: plays it.
    void play_level_music();
    // Stops `level_music` when it is playing, whatever the music switch.
    void stop_level_music();
    // Starts the menu music if needed, applies the music switch to its mute flag and stores 1 for a
    // missing switch (home screen start).
    void LoadMusicAndSound();
    // Mute sets the mute flag of every audio source on the manager's object and its active descendants;
    // Unmute clears it, except that the menu music's flag is set back from the music switch.
    void Mute();
    void Unmute();

    void awake() override;
    void start() override;
    void on_destroy() override;

    // Every source member with its name, in declaration order (for the content and for diagnostics).
    static constexpr int kSourceCount = 30;
    static const char* const kSourceNames[kSourceCount];
    Source& source_by_index(int i);
    Source* source_by_name(const std::string& name);

private:
    bool is_copy_ = false;  // a later manager whose object is being destroyed
};

// Builds the scene object "SoundManager": the manager with its thirty sources, one child object per
// source named after it, with its synthesised clip, volume and loop flag. A scene places one with this;
// only the first survives.
SoundManager* create_sound_manager_object(engine::Transform* parent = nullptr);

}  // namespace game
