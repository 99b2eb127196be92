#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Stops an audio source a fixed time of game time after it started, then removes itself. A paused game
// (time scale 0) postpones the stop. Added at run time through init.
class stop_sound_scheduled : public engine::Component {
    ENGINE_COMPONENT(stop_sound_scheduled)
public:
    // The source to stop.
    engine::Ref<engine::AudioSource> aus;
    // Seconds of game time before the stop.
    float time_play = 1.f;
    // Game time when the component started.
    float time_start = 0.f;
    // "sound end after <remaining seconds>s", refreshed every frame; nothing shows it.
    std::string track;

    // Adds a new stop_sound_scheduled to the object for the source and the seconds.
    static stop_sound_scheduled* init(engine::GameObject* obj, engine::AudioSource* source, float seconds);

    void start() override;
    void update() override;
};

}  // namespace game
