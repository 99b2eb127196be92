/*
 * Plays the game's effects and music through one audio source per sound, each on a child of the
 * manager's object. create_sound_manager_object() builds the sources from a table and hands them
 * to the manager by index, so the name list, source_by_index() and kSetups have to keep the same
 * order. The play methods read the stored volume preferences at each call, as switches rather than
 * levels: effects follow engine_volume, music follows music_volume. One manager is kept across
 * scene loads, and a later copy gives way to it.
 */
#include "game/core/SoundManager.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/helper.h"
#include "game/core/pref_keys.h"
#include "game/core/resources_controller_v1.h"
#include "game/core/stop_sound_scheduled.h"

namespace game {

// Entry i names the source that source_by_index(i) returns. A new sound goes at the same position
// here, there and in kSetups, and kSourceCount grows with it; a shifted entry would put a clip and
// its volume on the wrong source.
const char* const SoundManager::kSourceNames[SoundManager::kSourceCount] = {"click",
                                                                            "coin_earning_pack",
                                                                            "coin_earning_one",
                                                                            "car_start_1",
                                                                            "car_start_2",
                                                                            "swipe",
                                                                            "mainMusic",
                                                                            "congratulations",
                                                                            "purchase",
                                                                            "upgrade",
                                                                            "gold_shin_low",
                                                                            "gold_shin_high",
                                                                            "gold_collect",
                                                                            "level_music",
                                                                            "coin_play",
                                                                            "success",
                                                                            "win_male",
                                                                            "failure",
                                                                            "crash",
                                                                            "crash1",
                                                                            "crash2",
                                                                            "crash3",
                                                                            "beep",
                                                                            "refuel",
                                                                            "no2",
                                                                            "woohoo",
                                                                            "wow",
                                                                            "awasome",
                                                                            "amazing",
                                                                            "great"};

// Returns the member itself, not a copy, so create_sound_manager_object() can assign through it.
// The index is not checked and has to lie in 0 to kSourceCount - 1.
SoundManager::Source& SoundManager::source_by_index(int i) {
    Source* const all[kSourceCount] = {&click,
                                       &coin_earning_pack,
                                       &coin_earning_one,
                                       &car_start_1,
                                       &car_start_2,
                                       &swipe,
                                       &mainMusic,
                                       &congratulations,
                                       &purchase,
                                       &upgrade,
                                       &gold_shin_low,
                                       &gold_shin_high,
                                       &gold_collect,
                                       &level_music,
                                       &coin_play,
                                       &success,
                                       &win_male,
                                       &failure,
                                       &crash,
                                       &crash1,
                                       &crash2,
                                       &crash3,
                                       &beep,
                                       &refuel,
                                       &no2,
                                       &woohoo,
                                       &wow,
                                       &awasome,
                                       &amazing,
                                       &great};
    return *all[i];
}

// Compares whole names, case included, one after the other; an unknown name gives null.
SoundManager::Source* SoundManager::source_by_name(const std::string& name) {
    for (int i = 0; i < kSourceCount; ++i)
        if (name == kSourceNames[i]) return &source_by_index(i);
    return nullptr;
}

// ---- switches ----

bool SoundManager::is_sound_on() { return prefs::get(prefs::engine_volume) > 0.f; }

// Any level above zero lets the level music play, while the menu music needs the full level: at
// 0.5 this is true and the menu music is still muted.
bool SoundManager::is_music_on() { return prefs::get(prefs::music_volume) > 0.f; }

namespace {
// The menu music sounds only at a full music switch.
bool menu_music_unmuted() { return prefs::get(prefs::music_volume) >= 1.f; }
}  // namespace

// ---- plays ----

void SoundManager::play_scale(engine::AudioSource* source, float volume_scale) {
    // Callers may pass a source that is unset or has no clip; both are passed over here.
    if (!is_sound_on() || !source || !source->clip()) return;
    source->play_one_shot(source->clip(), volume_scale);
}

// The source comes by value so that the coroutine keeps its own copy over the wait; a reference
// could be left dangling. The sound switch is read in play_scale() after the wait, so turning
// sound off meanwhile silences the play.
engine::Routine SoundManager::play_scale_delay(Source source, float volume_scale, float delay_seconds) {
    co_await engine::wait_seconds(delay_seconds);
    play_scale(source.get(), volume_scale);
}

void SoundManager::click_sound() {
    if (is_sound_on() && click) click->play();
}

void SoundManager::swipe_sound() {
    // A swipe that comes while the last one is still playing is dropped, so fast swiping does not
    // pile up sounds.
    if (swipe && !swipe->is_playing()) play_scale(swipe, 0.3f);
}

void SoundManager::coin_play_sound() {
    if (is_sound_on() && coin_play) coin_play->play();
}

void SoundManager::car_start() {
    // play_scale() checks the switch too, but returning here also keeps a stop component from
    // being added for a sound that was not played.
    if (!is_sound_on()) return;
    const int i = helper::random_not_duplicate(0, 1);
    engine::AudioSource* source = i == 1 ? car_start_2.get() : car_start_1.get();
    play_scale(source, 1.f);
    // Each start stops its own sound; two quick starts each get their component.
    if (source) stop_sound_scheduled::init(game_object(), source, 2.f);
}

void SoundManager::play_crash_music() {
    // The draw is made whatever the switch, so the random sequence does not depend on it.
    const int a = helper::random(0, 3);
    if (!is_sound_on()) return;
    // The scales even out the source volumes from kSetups: crash and crash1 have 0.5 and scale 2,
    // crash2 and crash3 have 1 and scale 1, so each product is 1. A volume changed in the table
    // needs its scale changed here.
    switch (a) {
        case 0:
            play_scale(crash, 2.f);
            break;
        case 1:
            play_scale(crash1, 2.f);
            break;
        case 2:
            play_scale(crash2, 1.f);
            break;
        case 3:
            play_scale(crash3, 1.f);
            break;
        default:
            break;
    }
}

void SoundManager::stop_effect_music() {
    // Only these two are cut off; the other effects are left to play out.
    if (success && success->is_playing()) success->stop();
    if (failure && failure->is_playing()) failure->stop();
}

void SoundManager::play_level_music() {
    // A repeated call leaves a playing track alone instead of restarting it. With music off
    // nothing starts, and switching it on later takes another call.
    if (is_music_on() && level_music && !level_music->is_playing()) level_music->play();
}

void SoundManager::stop_level_music() {
    // Stopped whatever the music switch: a race music started while music was on must not outlive the race
    // because the switch was turned off in between.
    if (level_music && level_music->is_playing()) level_music->stop();
}

void SoundManager::LoadMusicAndSound() {
    // Started even when it is about to be muted: the switch acts on the menu music through mute
    // alone, so unmuting is enough to bring it back.
    if (mainMusic && !mainMusic->is_playing()) mainMusic->play();
    // The presence of the key decides, not its value, so a stored 0 is kept and the full level is
    // written only when nothing was stored yet.
    if (prefs::has(prefs::music_volume)) {
        if (mainMusic) mainMusic->set_mute(!menu_music_unmuted());
    } else {
        prefs::set(prefs::music_volume, 1.f);
        if (mainMusic) mainMusic->set_mute(false);
    }
    // Checked apart from the music key, so this default is filled in even when only the music
    // level is stored.
    if (!prefs::has(prefs::engine_volume)) prefs::set(prefs::engine_volume, 1.f);
}

void SoundManager::Mute() {
    if (!game_object()) return;
    // Goes through the hierarchy rather than the named members, so it also reaches any other
    // source placed under the manager. The stored switches stay as they are, which lets Unmute()
    // consult them.
    for (engine::AudioSource* s : game_object()->get_components_in_children<engine::AudioSource>())
        s->set_mute(true);
}

void SoundManager::Unmute() {
    if (!game_object()) return;
    // This loop covers mainMusic as well, so its own mute has to be set after the loop, not
    // before.
    for (engine::AudioSource* s : game_object()->get_components_in_children<engine::AudioSource>())
        s->set_mute(false);
    // The menu music goes back to what the music switch says, not simply unmuted: a video must not bring
    // back music the player turned off.
    if (mainMusic) mainMusic->set_mute(!menu_music_unmuted());
}

// ---- lifecycle ----

void SoundManager::awake() { is_copy_ = !take_instance(); }

void SoundManager::start() {
    // Keeping a copy across scene loads would leave a second manager beside the first.
    if (is_copy_ || Instance.get() != this) return;
    engine::dont_destroy_on_load(game_object());
}

void SoundManager::on_destroy() {
    // A copy being destroyed must leave the kept manager registered, so only the holder clears the
    // instance.
    if (Instance.get() == this) Instance.reset();
}

// ---- the scene object ----

namespace {

struct SourceSetup {
    const char* source;  // member name, also the child object's name
    const char* clip;    // clip name under the sound root
    // Base volume of the source; the scale given to play_scale() comes on top, so swipe has 1 here
    // and is played with 0.3.
    float volume;
    // True only for the two music tracks, mainMusic and level_music.
    bool loop;
};

// The clips are the synthesised sounds of the same names under the sound root.
const SourceSetup kSetups[SoundManager::kSourceCount] = {
    {"click", "click", 1.f, false},
    {"coin_earning_pack", "coin_earning_pack", 1.f, false},
    {"coin_earning_one", "coin_earning_one", 0.6f, false},
    {"car_start_1", "car_start_1", 1.f, false},
    {"car_start_2", "car_start_2", 1.f, false},
    {"swipe", "swipe", 1.f, false},
    {"mainMusic", "mainMusic", 0.5f, true},
    {"congratulations", "congratulations", 1.f, false},
    {"purchase", "purchase", 1.f, false},
    {"upgrade", "upgrade", 1.f, false},
    {"gold_shin_low", "gold_shin_low", 1.f, false},
    {"gold_shin_high", "gold_shin_high", 1.f, false},
    {"gold_collect", "gold_collect", 1.f, false},
    {"level_music", "level_music", 0.4f, true},
    {"coin_play", "coin_play", 0.7f, false},
    {"success", "success", 1.f, false},
    {"win_male", "win_male", 1.f, false},
    {"failure", "failure", 0.5f, false},
    {"crash", "crash", 0.5f, false},
    {"crash1", "crash1", 0.5f, false},
    {"crash2", "crash2", 1.f, false},
    {"crash3", "crash3", 1.f, false},
    {"beep", "beep", 1.f, false},
    {"refuel", "refuel", 0.5f, false},
    {"no2", "no2", 0.7f, false},
    {"woohoo", "woohoo", 1.f, false},
    {"wow", "wow", 1.f, false},
    {"awasome", "awasome", 1.f, false},
    {"amazing", "amazing", 1.f, false},
    {"great", "great", 1.f, false},
};

}  // namespace

// Makes one child per table row, named after the member it will fill, and gathers the sources in
// table order because the assignment by index at the end relies on it. The manager component is
// added last, when its sources already exist.
SoundManager* create_sound_manager_object(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::create("SoundManager", parent);
    std::vector<engine::AudioSource*> sources;
    for (const SourceSetup& s : kSetups) {
        engine::GameObject* child = engine::GameObject::create(s.source, root->transform());
        auto* src = child->add_component<engine::AudioSource>();
        src->set_clip(resources_controller_v1::load_sound(s.clip));
        src->set_volume(s.volume);
        src->set_loop(s.loop);
        // Sounds are meant to start through the manager's methods, where the switches are checked.
        src->set_play_on_awake(false);
        sources.push_back(src);
    }
    // Waking only settles which manager is kept, so the sources can be set right after. A copy made for a
    // later scene destroys its object (and these sources with it) at once.
    auto* manager = root->add_component<SoundManager>();
    // Row i goes to source i: index 6, for example, is mainMusic in the table, in the name list
    // and in source_by_index().
    for (int i = 0; i < SoundManager::kSourceCount; ++i)
        manager->source_by_index(i) = sources[static_cast<std::size_t>(i)];
    // For a copy this is the copy's own pointer, so code that wants the kept manager reads
    // Instance instead.
    return manager;
}

}  // namespace game
