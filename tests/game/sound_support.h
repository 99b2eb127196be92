#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Preferences.h"
#include "game/core/SoundManager.h"

namespace testsupport {

// A sound manager with both switches on and a long silent clip on every source, so the one-shots a
// test causes can be counted and nothing ends by itself.
inline game::SoundManager* sounding_manager() {
    game::SoundManager* manager = game::create_sound_manager_object();
    auto clip = engine::AudioClip::from_samples("test_clip", std::vector<float>(60 * 1000, 0.f), 1000);
    for (int i = 0; i < game::SoundManager::kSourceCount; ++i)
        if (auto& s = manager->source_by_index(i)) s->set_clip(clip);
    engine::Preferences::set_float(game::SoundManager::kEngineVolumeKey, 1.f);
    engine::Preferences::set_float(game::SoundManager::kMusicVolumeKey, 1.f);
    return manager;
}

}  // namespace testsupport
