#pragma once
#include "engine/core/Component.h"

namespace engine {

// The ears of the scene; its volume (0..1) scales every source. The volume is global, like the device's.
class AudioListener : public Component {
    ENGINE_COMPONENT(AudioListener)
public:
    static float volume();
    static void set_volume(float v);
};

}  // namespace engine
