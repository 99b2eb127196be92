#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// On a child of the race manager's object: after the first frame, switches the engine sound and the race
// manager's own sound on or off by the sound-effects switch and sets their loudness.
class SettingsLoader : public engine::Component {
    ENGINE_COMPONENT(SettingsLoader)
public:
    static constexpr float kEngineVolume = 0.3f;
    static constexpr float kManagerVolume = 0.7f;

    void start() override;
    // The loudness factor of an engine clip, by its name.
    static float clip_volume_factor(const std::string& clip_name);

private:
    engine::Routine apply_settings();
};

}  // namespace game
