/*
 * Checks when each sound may play, given two stored switches, one for effects and one for music.
 * The fixture creates a manager and gives every source a long silent clip, so a source stops only
 * when the code stops it and the tests can count what is sounding. Several sounds are picked at
 * random; those tests seed the generator, read the draw themselves, seed it again and then let the
 * manager draw. Delays run on game time, so a time scale of 0 holds them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "game/core/SoundManager.h"
#include "game/core/helper.h"
#include "game/core/pref_keys.h"
#include "game/core/stop_sound_scheduled.h"
#include "support/EngineFixture.h"

using engine::AudioSource;
using engine::Preferences;
using game::SoundManager;

namespace {

namespace prefs = game::prefs;

// A component to run the caller's routines on.
class RoutineHost : public engine::Component {
    ENGINE_COMPONENT(RoutineHost)
};

class SoundManagerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A global that outlives a test. car_start alternates by it, so starting from 0 makes the
        // first start use car_start_2 whatever ran before.
        game::helper::last_random = 0;
        manager = game::create_sound_manager_object();
        // A long silent clip on every source, so nothing ends by itself within a test.
        auto clip = engine::AudioClip::from_samples("test_clip", std::vector<float>(60 * 1000, 0.f), 1000);
        // 60000 samples at 1000 a second last a minute, longer than any test runs in game time.
        for (int i = 0; i < SoundManager::kSourceCount; ++i) {
            ASSERT_TRUE(manager->source_by_index(i)) << SoundManager::kSourceNames[i];
            manager->source_by_index(i)->set_clip(clip);
        }
        step();
    }
    // An empty optional leaves the key out of the store, which is not the same as storing 0:
    // LoadMusicAndSound fills in a missing key but keeps a stored 0.
    void set_switches(std::optional<float> effects, std::optional<float> music) {
        Preferences::delete_key(SoundManager::kEngineVolumeKey);
        Preferences::delete_key(SoundManager::kMusicVolumeKey);
        if (effects) Preferences::set_float(SoundManager::kEngineVolumeKey, *effects);
        if (music) Preferences::set_float(SoundManager::kMusicVolumeKey, *music);
    }
    // One-shots are counted apart from the source's own clip, so this also shows how many overlap.
    static int shots(const SoundManager::Source& s) { return s->one_shot_count(); }
    // Every audible car start adds one such component, and it goes away once it has stopped its
    // source. The number is thus that of the stops still to come.
    int stop_components() const {
        return static_cast<int>(manager->game_object()->get_components<game::stop_sound_scheduled>().size());
    }

    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, OwnsThirtyNamedSourcesWithMusicLooping) {
    EXPECT_EQ(SoundManager::Instance.get(), manager);
    // A set, so two children with the same name would make the final count fall below 30.
    std::set<std::string> children;
    for (engine::Transform* ch : manager->transform()->children()) children.insert(ch->game_object()->name());
    for (int i = 0; i < SoundManager::kSourceCount; ++i) {
        const std::string name = SoundManager::kSourceNames[i];
        EXPECT_EQ(manager->source_by_index(i)->game_object()->name(), name);
        EXPECT_TRUE(children.count(name)) << name;
        EXPECT_EQ(manager->source_by_index(i)->loop(), name == "mainMusic" || name == "level_music") << name;
    }
    EXPECT_EQ(children.size(), 30u);
}

// Each row: the stored switches, and what effects, race music and the menu music do with them.
struct SwitchCase {
    std::optional<float> effects;
    std::optional<float> music;
    bool effects_play;
    bool race_music_plays;
    // Differs from race_music_plays for a switch of 0.5: race music plays at any value above 0,
    // the menu music is heard only at a full 1.
    bool menu_music_muted_after_video;
};

TEST_F(SoundManagerTest, SwitchTable) {
    const SwitchCase cases[] = {
        {std::nullopt, std::nullopt, false, false, true},  // fresh install: both read as off
        {1.f, 1.f, true, true, false},
        {0.f, 0.f, false, false, true},
        {0.5f, 0.5f, true, true, true},  // the menu music needs a full switch
        {1.f, 0.f, true, false, true},
        {0.f, 1.f, false, true, false},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "effects " << (c.effects ? *c.effects : -1.f) << " music "
                                        << (c.music ? *c.music : -1.f));
        // Stopping a source also drops its one-shots, so the counts of each row begin at 0.
        for (int i = 0; i < SoundManager::kSourceCount; ++i) manager->source_by_index(i)->stop();
        set_switches(c.effects, c.music);

        EXPECT_EQ(SoundManager::is_sound_on(), c.effects_play);
        EXPECT_EQ(SoundManager::is_music_on(), c.race_music_plays);

        SoundManager::play_scale(manager->refuel, 2.f);
        manager->click_sound();
        manager->coin_play_sound();
        manager->swipe_sound();
        manager->play_crash_music();
        manager->car_start();
        EXPECT_EQ(shots(manager->refuel), c.effects_play ? 1 : 0);
        EXPECT_EQ(manager->click->is_playing(), c.effects_play);
        EXPECT_EQ(manager->coin_play->is_playing(), c.effects_play);
        EXPECT_EQ(shots(manager->swipe), c.effects_play ? 1 : 0);
        // One of the four crash sounds is drawn at random, so the sum is checked and not a
        // particular source.
        const int crashes =
            shots(manager->crash) + shots(manager->crash1) + shots(manager->crash2) + shots(manager->crash3);
        EXPECT_EQ(crashes, c.effects_play ? 1 : 0);
        EXPECT_EQ(shots(manager->car_start_1) + shots(manager->car_start_2), c.effects_play ? 1 : 0);

        manager->play_level_music();
        EXPECT_EQ(manager->level_music->is_playing(), c.race_music_plays);
        // Stopped whatever the music switch.
        manager->level_music->play();
        manager->stop_level_music();
        EXPECT_FALSE(manager->level_music->is_playing());

        // The jingles are stopped whatever the switches.
        manager->success->play();
        manager->failure->play();
        manager->stop_effect_music();
        EXPECT_FALSE(manager->success->is_playing());
        EXPECT_FALSE(manager->failure->is_playing());

        // A video mutes everything; afterwards the menu music follows the music switch again.
        manager->mainMusic->play();
        manager->Mute();
        for (int i = 0; i < SoundManager::kSourceCount; ++i)
            EXPECT_TRUE(manager->source_by_index(i)->mute()) << SoundManager::kSourceNames[i];
        manager->Unmute();
        // Only the menu music may stay muted after a video. With nothing stored its switch reads
        // as off, so a fresh install is muted here.
        EXPECT_EQ(manager->mainMusic->mute(), c.menu_music_muted_after_video);
        EXPECT_FALSE(manager->level_music->mute());
        EXPECT_FALSE(manager->click->mute());
        EXPECT_TRUE(manager->mainMusic->is_playing()) << "the menu music always plays";

        // The home screen start: the menu music plays, muted only by a stored switch below 1.
        manager->mainMusic->stop();
        manager->LoadMusicAndSound();
        EXPECT_TRUE(manager->mainMusic->is_playing());
        // Unlike after a video, a missing key does not mute: it is first written as 1. This is why
        // the first row is muted above but heard here.
        EXPECT_EQ(manager->mainMusic->mute(), c.music.has_value() && *c.music < 1.f);
        // The fallback of -1 can never be a stored switch, so a key that was not written would be
        // noticed.
        EXPECT_FLOAT_EQ(Preferences::get_float(SoundManager::kMusicVolumeKey, -1.f),
                        c.music ? *c.music : 1.f);
        EXPECT_FLOAT_EQ(Preferences::get_float(SoundManager::kEngineVolumeKey, -1.f),
                        c.effects ? *c.effects : 1.f);
        step();
    }
}

TEST_F(SoundManagerTest, LoadMusicAndSoundOnFreshStoreWritesBothKeys) {
    ASSERT_FALSE(Preferences::has_key(prefs::engine_volume.name));
    ASSERT_FALSE(Preferences::has_key(prefs::music_volume.name));
    // Effects are off until the keys exist, and it is LoadMusicAndSound that writes them.
    manager->click_sound();
    EXPECT_FALSE(manager->click->is_playing()) << "no effect before the home screen has started once";
    // Muted by hand, so that finding it audible afterwards shows that the call lifts the mute.
    manager->mainMusic->set_mute(true);
    manager->LoadMusicAndSound();
    EXPECT_FLOAT_EQ(Preferences::get_float(prefs::engine_volume.name, 0.f), 1.f);
    EXPECT_FLOAT_EQ(Preferences::get_float(prefs::music_volume.name, 0.f), 1.f);
    EXPECT_TRUE(manager->mainMusic->is_playing());
    EXPECT_FALSE(manager->mainMusic->mute());
    manager->click_sound();
    EXPECT_TRUE(manager->click->is_playing());
}

TEST_F(SoundManagerTest, SwipeWhileSoundingPlaysNothing) {
    set_switches(1.f, 1.f);
    manager->swipe_sound();
    ASSERT_EQ(shots(manager->swipe), 1);
    EXPECT_FLOAT_EQ(manager->swipe->one_shots()[0].volume_scale, 0.3f);
    // The first swipe still sounds, so this one is dropped rather than laid on top.
    manager->swipe_sound();
    EXPECT_EQ(shots(manager->swipe), 1);
}

TEST_F(SoundManagerTest, CarStartAlternatesAndEachStopsTwoGameSecondsLater) {
    set_switches(1.f, 1.f);
    manager->car_start();
    EXPECT_EQ(shots(manager->car_start_2), 1) << "the first start after program start";
    EXPECT_EQ(shots(manager->car_start_1), 0);
    // Half a second at 60 frames a second, which puts the first stop half a second ahead of the
    // next two.
    step(30);
    manager->car_start();
    EXPECT_EQ(shots(manager->car_start_1), 1);
    manager->car_start();
    // Both the first and the third start are on this source; the earlier one-shot is still
    // sounding.
    EXPECT_EQ(shots(manager->car_start_2), 2);
    EXPECT_EQ(stop_components(), 3);

    // A paused game holds the stops.
    engine::Time::set_time_scale(0.f);
    advance(5.0);
    EXPECT_TRUE(manager->car_start_1->is_playing());
    EXPECT_TRUE(manager->car_start_2->is_playing());
    EXPECT_EQ(stop_components(), 3);

    engine::Time::set_time_scale(1.f);
    advance(1.9);
    // By now 1.9 s have passed for the second start, so car_start_1 still plays. The first start
    // is at 2.4 s and its stop has already silenced car_start_2, which is why that source is not
    // checked here.
    EXPECT_TRUE(manager->car_start_1->is_playing());
    advance(0.3);
    EXPECT_FALSE(manager->car_start_1->is_playing());
    EXPECT_FALSE(manager->car_start_2->is_playing());
    EXPECT_EQ(stop_components(), 0);
}

TEST_F(SoundManagerTest, CarStartWithSoundOffDrawsNothing) {
    set_switches(0.f, 1.f);
    eng->random().seed(77);
    manager->car_start();
    // Were a number drawn while the sound is off, this one would be the second after the seed, and
    // would not have to match the first one read below.
    const int after_off = game::helper::random(0, 3);
    eng->random().seed(77);
    EXPECT_EQ(game::helper::random(0, 3), after_off);
    // The alternation must not move on either: the first audible start afterwards still uses
    // car_start_2.
    EXPECT_EQ(game::helper::last_random, 0);
    EXPECT_EQ(stop_components(), 0);
    set_switches(1.f, 1.f);
    manager->car_start();
    EXPECT_EQ(shots(manager->car_start_2), 1);
}

TEST_F(SoundManagerTest, CrashMusicFollowsTheDrawAndConsumesItWithSoundOff) {
    struct Expect {
        // Points at the manager's own handle, so the table can name a source before it is looked
        // up.
        const SoundManager::Source* source;
        float scale;
    };
    // The position in the table is the number drawn: 0 and 1 play at double volume, 2 and 3 at
    // normal.
    const Expect by_draw[4] = {
        {&manager->crash, 2.f}, {&manager->crash1, 2.f}, {&manager->crash2, 1.f}, {&manager->crash3, 1.f}};
    std::set<int> seen;
    // Goes through seeds until all four draws have come up, and gives up after 199.
    for (std::uint64_t seed = 1; seed < 200 && seen.size() < 4; ++seed) {
        eng->random().seed(seed);
        const int a = game::helper::random(0, 3);
        // The number after the draw. Reading it again later tells whether the manager took exactly
        // one number in between.
        const int next = game::helper::random(0, 3);
        seen.insert(a);

        set_switches(1.f, 1.f);
        for (const Expect& e : by_draw) (*e.source)->stop();
        eng->random().seed(seed);
        manager->play_crash_music();
        for (int k = 0; k < 4; ++k) {
            const AudioSource* src = by_draw[k].source->get();
            ASSERT_EQ(src->one_shot_count(), k == a ? 1 : 0) << "seed " << seed << " draw " << a;
            if (k == a) {
                EXPECT_FLOAT_EQ(src->one_shots()[0].volume_scale, by_draw[k].scale);
            }
        }

        set_switches(0.f, 1.f);
        // Clears the one-shot from the part above, otherwise the zero counts below could not hold.
        for (const Expect& e : by_draw) (*e.source)->stop();
        eng->random().seed(seed);
        manager->play_crash_music();
        for (const Expect& e : by_draw) EXPECT_EQ((*e.source)->one_shot_count(), 0);
        // This is the reverse of car_start, which leaves the generator alone when the sound is
        // off.
        EXPECT_EQ(game::helper::random(0, 3), next) << "the draw is made with sound off too";
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(SoundManagerTest, DelayedPlayWaitsGameTimeAndChecksTheSwitchWhenItPlays) {
    set_switches(1.f, 1.f);
    auto* host = engine::GameObject::create("host")->add_component<RoutineHost>();
    // The second argument is the volume and the third the delay: this one plays at 3 after one
    // second, the next at 1 or 2 as named, after two seconds.
    host->start_routine(SoundManager::play_scale_delay(manager->coin_earning_one, 3.f, 1.f));
    host->start_routine(SoundManager::play_scale_delay(manager->gold_shin_low, 1.f, 2.f));
    engine::Time::set_time_scale(0.f);
    advance(3.0);
    EXPECT_EQ(shots(manager->coin_earning_one), 0);
    engine::Time::set_time_scale(1.f);
    advance(1.1);
    ASSERT_EQ(shots(manager->coin_earning_one), 1);
    EXPECT_FLOAT_EQ(manager->coin_earning_one->one_shots()[0].volume_scale, 3.f);
    // Turned off at 1.1 s, between the two delays. The second sound falls due at 2 s and stays
    // silent, so the switch is read at that moment and not when the routine starts.
    set_switches(0.f, 1.f);
    advance(1.1);
    EXPECT_EQ(shots(manager->gold_shin_low), 0);
}

TEST_F(SoundManagerTest, SecondManagerInALaterSceneIsDestroyed) {
    engine::Engine::register_scene("SoundSceneA", [] { game::create_sound_manager_object(); });
    engine::Engine::register_scene("SoundSceneB", [] { game::create_sound_manager_object(); });
    // The fixture's manager is the first; scenes bring more.
    ASSERT_TRUE(eng->load_scene_now("SoundSceneA"));
    step(2);
    EXPECT_EQ(SoundManager::Instance.get(), manager);
    // This load is carried out by the running frames, unlike the immediate one above, so both ways
    // of changing scene are covered.
    engine::SceneManager::load_scene("SoundSceneB");
    step(3);
    EXPECT_EQ(SoundManager::Instance.get(), manager);
    // The fixture's manager has outlived two scene changes, and the one that came with each scene
    // is gone.
    EXPECT_EQ(engine::find_objects_of_type<SoundManager>().size(), 1u);
    int named = 0;
    // Looks at the objects as well, since removing just the component would leave an empty object
    // with the same name.
    for (engine::GameObject* g : eng->root_objects())
        if (g->name() == "SoundManager") ++named;
    EXPECT_EQ(named, 1);
}

}  // namespace
