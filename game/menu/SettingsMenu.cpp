/*
 * Copies stored settings into the controls at start, and writes each setting back when its handler
 * is called. Volumes are stored straight from their sliders, switches go through a short routine
 * that waits for the end of the frame, and resolution and quality arrive as numbers. Only the
 * quality handler also changes the engine here; the others just update preferences and labels.
 */
#include "game/menu/SettingsMenu.h"

#include "engine/render/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/pref_keys.h"
#include "game/menu/menu_store.h"

namespace game {

std::optional<std::string> SettingsMenu::resolution_label(int n) {
    switch (n) {
        case 0:
            return "500";
        case 1:
            return "720P";
        case 2:
            return "1080P";
        default:
            return std::nullopt;
    }
}

// The numbers are engine quality levels, not positions in a list, hence the gaps: 1, 2 and 4 have
// no label.
std::optional<std::string> SettingsMenu::quality_label(int n) {
    switch (n) {
        case 0:
            return "Low";
        case 3:
            return "Medium";
        case 5:
            return "High";
        default:
            return std::nullopt;
    }
}

// A number without a label leaves the previous text standing, as does a missing text object.
void SettingsMenu::show_resolution(int n) {
    if (auto label = resolution_label(n); label && currentResolution) currentResolution->set_text(*label);
}

void SettingsMenu::show_quality(int n) {
    if (auto label = quality_label(n); label && currentQuality) currentQuality->set_text(*label);
}

void SettingsMenu::start() {
    // The controls take the stored state without calling their listeners: starting writes nothing.
    if (engine::Toggle* t = showDistance.get())
        t->set_is_on_without_notify(prefs::get(prefs::show_distance) == menu_store::kOn);
    if (engine::Toggle* t = coinAudio.get())
        t->set_is_on_without_notify(prefs::get(prefs::coin_audio) == menu_store::kOn);
    show_resolution(prefs::get(prefs::resolution));
    // Only the label is set here; the engine's level changes in SetQualityLevel.
    show_quality(prefs::get(prefs::quality));
    if (engine::Slider* s = engineVolume.get()) s->set_value_without_notify(prefs::get(prefs::engine_volume));
    if (engine::Slider* s = musicVolume.get()) s->set_value_without_notify(prefs::get(prefs::music_volume));
}

// Without a slider the stored volume stays as it was.
void SettingsMenu::SetEngineVolume() {
    if (engine::Slider* s = engineVolume.get()) prefs::set(prefs::engine_volume, s->value());
}

void SettingsMenu::SetMusicVolume() {
    if (engine::Slider* s = musicVolume.get()) prefs::set(prefs::music_volume, s->value());
}

// Key and reference are taken by value because the routine resumes after its caller has returned;
// reference parameters could dangle by then.
engine::Routine SettingsMenu::store_switch(prefs::key<int> key, engine::Ref<engine::Toggle> toggle) {
    // The toggle is read after the wait, so two calls in one frame both store its final state.
    co_await engine::end_of_frame();
    const engine::Toggle* t = toggle.get();
    // A missing toggle stores 0, the same as a switch that is off.
    prefs::set(key, t && t->is_on() ? menu_store::kOn : menu_store::kOff);
}

void SettingsMenu::SetShowDistance() { start_routine(store_switch(prefs::show_distance, showDistance)); }
void SettingsMenu::SetCoinAudio() { start_routine(store_switch(prefs::coin_audio, coinAudio)); }

void SettingsMenu::SetResolution(int n) {
    prefs::set(prefs::resolution, n);
    show_resolution(n);
}

// A level without a label, such as 4, is still stored and passed to the engine.
void SettingsMenu::SetQualityLevel(int n) {
    prefs::set(prefs::quality, n);
    show_quality(n);
    engine::QualitySettings::set_quality_level(n);
}

}  // namespace game
