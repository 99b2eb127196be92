/*
 * Checks how long sounds count as playing, how loud they are and what stops them, mostly without a
 * sound device. The AudioState tests put an AudioSource on a game object, give it a silent clip of
 * known length and advance the engine in frames of 1/60 s, so a length in seconds becomes a frame
 * count. run_through takes the same path on an engine of its own, once with a device that cannot
 * be opened and once with the null driver. The remaining tests cover WAV files and the samples of
 * the registered game sounds.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "content/sound/Sounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// The sample count sets the length: 0.5 s at the default rate of 1000 makes 500 zeros. The low
// rate keeps clips small, and silence is enough because these tests read state, not output.
std::shared_ptr<AudioClip> silence(const std::string& name, float seconds, int rate = 1000) {
    return AudioClip::from_samples(
        name, std::vector<float>(static_cast<size_t>(seconds * static_cast<float>(rate)), 0.f), rate);
}

class AudioState : public testsupport::EngineFixture {
protected:
    // The default clip of 0.5 s lasts 30 frames, the number that the step counts below are chosen
    // around.
    AudioSource* source(std::shared_ptr<AudioClip> clip = silence("beep", 0.5f)) {
        GameObject* g = GameObject::create("Sound");
        auto* s = g->add_component<AudioSource>();
        s->set_clip(std::move(clip));
        return s;
    }
};

TEST_F(AudioState, HeadlessKeepsStateWithoutADevice) {
    ASSERT_NE(Audio::current(), nullptr);
    EXPECT_FALSE(Audio::current()->has_device());
}

TEST_F(AudioState, PlayLastsTheClipsDurationInUnscaledTime) {
    AudioSource* s = source();
    s->play();
    EXPECT_TRUE(s->is_playing());
    Time::set_time_scale(0);  // a paused game does not stop sound
    // 29 frames are 0.483 s and 31 are 0.517 s, one frame either side of the clip's end. Frame 30
    // itself is not checked, since there rounding would decide.
    step(29);
    EXPECT_TRUE(s->is_playing());
    EXPECT_NEAR(s->time(), 29.f / 60.f, 1e-4f);
    step(2);
    EXPECT_FALSE(s->is_playing());
}

// A deferred clip is made once, by whichever reader comes first (the worker or the first play), and
// plays exactly as long as the clip its maker returns.
TEST_F(AudioState, DeferredClipIsMadeOnceByItsFirstReader) {
    std::atomic<int> made{0};
    auto clip = AudioClip::deferred("later", [&made] {
        ++made;
        return silence("later", 0.5f);
    });
    EXPECT_FALSE(clip->is_prepared());
    EXPECT_EQ(made, 0);  // registering and holding a clip costs nothing
    // Four threads and the play below compete for the first read, so making the clip twice would
    // show as a count above 1.
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) readers.emplace_back([&clip] { clip->prepare(); });
    AudioSource* s = source(clip);
    s->play();
    // Joining comes before the count is read, so no reader is still at work; a thread still
    // joinable when destroyed would also end the process.
    for (auto& t : readers) t.join();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(clip->is_prepared());
    EXPECT_EQ(clip->sample_rate(), 1000);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    step(29);
    EXPECT_TRUE(s->is_playing());
    step(2);
    EXPECT_FALSE(s->is_playing());
}

// Every registered sound is deferred until read, and the background preparation makes them all.
TEST_F(AudioState, RegisteredSoundsAreMadeInTheBackground) {
    content::register_sounds();
    content::prepare_sounds_in_background();
    for (const std::string& name : content::sound_names()) {
        auto clip = Resources::load_asset<AudioClip>("vesk/sound/" + name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->sample_count(), 0u) << name;  // waits for the worker, or makes it here
    }
}

// A source that fell silent sounds again when played again, one-shots included, and one destroyed while
// it sounds goes without trouble.
TEST_F(AudioState, PlayedAgainAfterFallingSilentItSoundsAgain) {
    // 0.05 s is 3 frames, so 6 frames are well past the end. The 3 idle frames that follow let the
    // source stay silent for a while before it is played again.
    AudioSource* s = source(silence("short", 0.05f));
    s->play();
    step(6);
    EXPECT_FALSE(s->is_playing());
    step(3);
    s->play();
    step(2);
    EXPECT_TRUE(s->is_playing());
    // The position counts from the new start, 2 frames, not from the first play.
    EXPECT_NEAR(s->time(), 2.f / 60.f, 1e-4f);
    step(6);
    EXPECT_FALSE(s->is_playing());
    s->play_one_shot(silence("blip", 0.05f));
    EXPECT_TRUE(s->is_playing());
    step(6);
    EXPECT_FALSE(s->is_playing());
    AudioSource* doomed = source();
    doomed->play();
    step();
    // From here on doomed must not be used, as its game object is being destroyed. The first
    // source is then played again to show that it still works.
    destroy(doomed->game_object());
    step(2);
    s->play();
    step();
    EXPECT_TRUE(s->is_playing());
}

TEST_F(AudioState, PitchChangesHowLongItSoundsAndIsClamped) {
    struct Case {
        // Pitch is held between 0.5 and 3: 0.1 and -1 both become 0.5, and 5 becomes 3. These
        // limits are exact in binary, so the test can compare with EXPECT_EQ.
        float set, want;
    } cases[] = {{2, 2}, {0.1f, 0.5f}, {5, 3}, {-1, 0.5f}, {1, 1}};
    AudioSource* s = source();
    for (const Case& c : cases) {
        s->set_pitch(c.set);
        EXPECT_EQ(s->pitch(), c.want);
    }
    // Double pitch halves the 0.5 s clip to 0.25 s, which is 15 frames; frame 16 is past it.
    s->set_pitch(2);
    s->play();
    step(16);
    EXPECT_FALSE(s->is_playing());
}

TEST_F(AudioState, LoopPlaysUntilStopped) {
    AudioSource* s = source();
    s->set_loop(true);
    s->play();
    // 100 frames are 1.67 s, more than three passes of the clip, so the position must have wrapped
    // to stay below 0.5.
    step(100);
    EXPECT_TRUE(s->is_playing());
    EXPECT_LT(s->time(), 0.5f);
    s->stop();
    EXPECT_FALSE(s->is_playing());
    // Stopping rewinds to the start, whereas pausing keeps the position.
    EXPECT_EQ(s->time(), 0.f);
}

TEST_F(AudioState, OneShotsOverlapAndCountAsPlaying) {
    AudioSource* s = source();
    s->set_volume(0.5f);
    EXPECT_FALSE(s->is_playing());
    // Each one-shot lasts 60 frames, and the second starts at frame 30. After 31 more frames the
    // first is 61 frames old and gone while the second still sounds; another 30 frames end that
    // one too.
    s->play_one_shot(silence("crash", 1.0f), 2);
    step(30);
    s->play_one_shot(silence("crash", 1.0f), 3);
    EXPECT_EQ(s->one_shot_count(), 2);
    EXPECT_TRUE(s->is_playing());
    ASSERT_EQ(s->one_shots().size(), 2u);
    // A one-shot's gain is the source's volume times its own scale: 0.5 * 2 = 1.0 and 0.5 * 3 =
    // 1.5, so it is not capped at 1.
    EXPECT_FLOAT_EQ(s->one_shot_gain(s->one_shots()[0]), 1.0f);  // scales above 1 are louder
    EXPECT_FLOAT_EQ(s->one_shot_gain(s->one_shots()[1]), 1.5f);
    step(31);
    EXPECT_EQ(s->one_shot_count(), 1);
    EXPECT_TRUE(s->is_playing());
    step(30);
    EXPECT_FALSE(s->is_playing());
    // The main voice was never started: its clip is untouched.
    EXPECT_EQ(s->clip_name(), "beep");
}

TEST_F(AudioState, StopEndsOneShotsToo) {
    AudioSource* s = source();
    s->play();
    // At 2 s the coin would far outlast the test, so only stop can have ended it.
    s->play_one_shot(silence("coin", 2), 1);
    s->stop();
    EXPECT_FALSE(s->is_playing());
    EXPECT_EQ(s->one_shot_count(), 0);
}

TEST_F(AudioState, MuteSilencesButKeepsPlaying) {
    AudioSource* s = source();
    s->set_volume(0.8f);
    s->set_mute(true);
    s->play();
    s->play_one_shot(silence("wow", 1), 2);
    step(10);
    EXPECT_TRUE(s->is_playing());
    // Mute brings the gains to zero without touching the stored volume, which is why 0.8 is back
    // once mute is lifted.
    EXPECT_EQ(s->main_gain(), 0.f);
    EXPECT_EQ(s->one_shot_gain(s->one_shots()[0]), 0.f);
    s->set_mute(false);
    EXPECT_FLOAT_EQ(s->main_gain(), 0.8f);
    // The listener's volume multiplies every source's gain: 0.8 * 0.5 = 0.4.
    AudioListener::set_volume(0.5f);
    EXPECT_FLOAT_EQ(s->main_gain(), 0.4f);
}

TEST_F(AudioState, PauseHoldsThePosition) {
    AudioSource* s = source();
    s->play();
    step(10);
    s->pause();
    EXPECT_FALSE(s->is_playing());
    float at = s->time();
    // 60 frames would outlast the whole clip if it ran on. After unpause 20 of its 30 frames
    // remain, so 25 more end it; a restart from zero would still be playing then.
    step(60);
    EXPECT_EQ(s->time(), at);
    s->unpause();
    EXPECT_TRUE(s->is_playing());
    step(25);
    EXPECT_FALSE(s->is_playing());
}

TEST_F(AudioState, DisabledSourcesStaySilentAndDisablingStops) {
    AudioSource* s = source();
    // Playing needs both an enabled component and an active game object. The test takes away one
    // at a time, and a play call made in that state starts nothing, neither main voice nor
    // one-shot.
    s->set_enabled(false);
    s->play();
    s->play_one_shot(s->clip(), 1);
    EXPECT_FALSE(s->is_playing());
    s->set_enabled(true);
    s->play();
    EXPECT_TRUE(s->is_playing());
    s->set_enabled(false);
    EXPECT_FALSE(s->is_playing());
    s->set_enabled(true);
    s->game_object()->set_active(false);
    s->play();
    EXPECT_FALSE(s->is_playing());
}

TEST_F(AudioState, PlayOnAwakeStartsWhenEnabled) {
    GameObject* g = GameObject::create("Music");
    // The object is inactive while the source is set up, so clip, flag and loop are all in place
    // when activation enables the source. On an active object the source would be enabled before
    // it had a clip.
    g->set_active(false);
    auto* s = g->add_component<AudioSource>();
    s->set_clip(silence("mainMusic", 1));
    s->set_play_on_awake(true);
    s->set_loop(true);
    g->set_active(true);
    EXPECT_TRUE(s->is_playing());
}

TEST_F(AudioState, ChangingTheClipStopsTheMainVoice) {
    AudioSource* s = source();
    s->play();
    s->set_clip(silence("engine-roar", 1));
    EXPECT_FALSE(s->is_playing());
    EXPECT_EQ(s->clip_name(), "engine-roar");
    // A null clip is allowed: the name reads as empty, and play has nothing to start.
    s->set_clip(nullptr);
    EXPECT_EQ(s->clip_name(), "");
    s->play();
    EXPECT_FALSE(s->is_playing());
}

// Runs a source through play, one-shot, mute and stop on an engine whose audio was opened with options.
void run_through(Audio::Options options, bool& had_device) {
    Engine e;
    // The engine takes ownership of the audio subsystem, so the device lives no longer than this
    // function's engine.
    e.add_subsystem(std::make_unique<Audio>(options));
    // Handed back through the reference, so each caller can judge whether a device was expected.
    had_device = Audio::current()->has_device();
    GameObject* g = GameObject::create("Sound");
    auto* s = g->add_component<AudioSource>();
    // 2205 samples at 22050 Hz are 0.1 s, or 6 frames: still playing after 3 frames, over after 7.
    // The same must hold with and without a device, and muting must not change it.
    std::vector<float> tone(2205);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.2f * std::sin(static_cast<float>(i) * 0.1f);
    s->set_clip(AudioClip::from_samples("tone", tone, 22050));
    s->play();
    s->play_one_shot(s->clip(), 3);
    s->set_mute(true);
    for (int i = 0; i < 3; ++i) e.step_frame(1.0 / 60.0);
    EXPECT_TRUE(s->is_playing());
    for (int i = 0; i < 4; ++i) e.step_frame(1.0 / 60.0);
    EXPECT_FALSE(s->is_playing());
    s->set_loop(true);
    s->play();
    s->stop();
    EXPECT_FALSE(s->is_playing());
}

// OpenAL Soft reads its driver list once, at the first device call: the output-less driver keeps these
// tests away from the machine's sound card (there may be none).
void use_null_driver() { setenv("ALSOFT_DRIVERS", "null", 1); }

// Whether the sound library is mapped into this process.
bool openal_loaded() {
    // Linux lists each file mapped into the process here with its path, so a loaded shared library
    // shows up by name.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libopenal") != std::string::npos) return true;
    return false;
}

// Runs before the tests below that open a device in this process.
TEST(AudioDevice, ARunWithoutSoundNeverLoadsTheSoundLibrary) {
    {
        Audio silent(false);
        EXPECT_FALSE(silent.has_device());
    }
    EXPECT_FALSE(openal_loaded());
    // Asking for a device opens it.
    use_null_driver();
    Audio audio(true);
    EXPECT_TRUE(openal_loaded());
}

TEST(AudioDevice, AMissingDeviceKeepsTheSameStateSilently) {
    use_null_driver();
    // Clears earlier lines, so that the message found below can only come from this run.
    Log::clear();
    // Starts as the opposite of the expected result, which proves that run_through wrote it.
    bool had = true;
    run_through({true, "no such sound device"}, had);
    EXPECT_FALSE(had);
    EXPECT_TRUE(Log::contains("audio: no sound device, sound stays silent"));
}

TEST(AudioDevice, TheNullDriverPlaysThroughOpenAl) {
    // Exercises the device path where the output-less driver is available.
    use_null_driver();
    bool had = false;
    run_through({true, ""}, had);
    // With no device the test is skipped, not failed; the checks inside run_through have already
    // been made by then.
    if (!had) GTEST_SKIP() << "no OpenAL device available";
}

TEST(AudioClipFile, WavRoundTripAndBadFiles) {
    testsupport::TempDir tmp;
    const auto dir = tmp.path;
    std::vector<float> s{0, 0.5f, -0.5f, 1, -1, 0.25f};
    auto clip = AudioClip::from_samples("x", s, 8000);
    std::string path = (dir / "jingle.wav").string();
    ASSERT_TRUE(clip->save_wav(path));
    auto back = AudioClip::load_wav(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name(), "jingle");
    EXPECT_EQ(back->sample_rate(), 8000);
    ASSERT_EQ(back->sample_count(), s.size());
    // The tolerance of 1/16000 leaves room for 16-bit rounding, whose step is 1/32768, but not for
    // the far coarser steps of 8 bits.
    for (size_t i = 0; i < s.size(); ++i) EXPECT_NEAR(back->samples()[i], s[i], 1.0f / 16000);
    EXPECT_FLOAT_EQ(back->length(), 6.f / 8000);

    // Stereo 8-bit: channels are mixed to mono.
    std::vector<std::uint8_t> wav{'R',  'I',  'F', 'F', 40,   0,    0, 0, 'W', 'A', 'V', 'E',
                                  'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   2,   0,
                                  0x40, 0x1F, 0,   0,   0x80, 0x3E, 0, 0, 2,   0,   8,   0,
                                  'd',  'a',  't', 'a', 4,    0,    0, 0, 255, 1,   192, 192};
    auto st = AudioClip::parse_wav(wav, "st");
    ASSERT_NE(st, nullptr);
    // Mixing makes one sample of each left and right pair, so the count is of pairs.
    ASSERT_EQ(st->sample_count(), 2u);
    EXPECT_NEAR(st->samples()[0], 0.f, 0.01f);
    EXPECT_NEAR(st->samples()[1], 0.5f, 0.01f);

    Log::clear();
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // load_wav reads it.
    std::ofstream(dir / "junk.wav") << "not a wave";
    EXPECT_EQ(AudioClip::load_wav((dir / "junk.wav").string()), nullptr);
    EXPECT_EQ(AudioClip::load_wav((dir / "missing.wav").string()), nullptr);
    // One log line for each failed load, the junk file and the missing one.
    EXPECT_EQ(Log::lines().size(), 2u);
    // A truncated header is refused, not read past its end.
    std::vector<std::uint8_t> cut(wav.begin(), wav.begin() + 30);
    EXPECT_EQ(AudioClip::parse_wav(cut, "cut"), nullptr);
}

class GameSounds : public testsupport::EngineFixture {};

TEST_F(GameSounds, EveryRegisteredSoundIsAPlayableClipUnderItsName) {
    content::register_sounds();
    for (const char* needed :
         {"click", "swipe", "coin_play", "crash", "crash3", "success", "failure", "level_up", "no2", "refuel",
          "woohoo", "great", "mainMusic", "level_music", "engine-monster", "Engine Sound"}) {
        auto clip = Resources::load_asset<AudioClip>(std::string("vesk/sound/") + needed);
        ASSERT_NE(clip, nullptr) << needed;
        EXPECT_EQ(clip->name(), needed);
        EXPECT_GT(clip->length(), 0.03f) << needed;
        float peak = 0;
        for (float v : clip->samples()) {
            // The finite check has to come before the peak: std::max(peak, NaN) returns peak, so a
            // NaN sample would otherwise go unnoticed.
            ASSERT_TRUE(std::isfinite(v)) << needed;
            peak = std::max(peak, std::fabs(v));
        }
        // No sample goes beyond full scale, and a peak above 0.05 rules out a clip that is
        // practically silent.
        EXPECT_LE(peak, 1.f) << needed;
        EXPECT_GT(peak, 0.05f) << needed;
    }
    // The engine loop repeats seamlessly: its end leads into its start like any two neighbours.
    auto eng_clip = Resources::load_asset<AudioClip>("vesk/sound/engine-muscle");
    const auto& s = eng_clip->samples();
    // The jump heard when the loop wraps from its last sample to its first. Despite its name,
    // typical holds the largest step between neighbours: with a largest step of 0.1, a seam of
    // 0.08 passes and one of 0.3 fails.
    float seam = std::fabs(s.front() - s.back());
    float typical = 0;
    for (size_t i = 1; i < s.size(); ++i) typical = std::max(typical, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(seam, typical);
}

}  // namespace
