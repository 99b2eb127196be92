/*
 * Holds one process-wide volume, clamped when set, that AudioSource multiplies into its gains.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/Math.h"

namespace engine {

namespace {
float g_volume = 1;
}

float AudioListener::volume() { return g_volume; }
void AudioListener::set_volume(float v) { g_volume = math::clamp01(v); }

}  // namespace engine
