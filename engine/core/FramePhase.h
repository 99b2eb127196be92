#pragma once

namespace engine {

// The per-frame phases a component takes part in, in frame order; they index the engine's phase lists.
namespace frame_phase {
inline constexpr int kFixedUpdate = 0;
inline constexpr int kUpdate = 1;
inline constexpr int kLateUpdate = 2;
inline constexpr int kCount = 3;
}  // namespace frame_phase

}  // namespace engine
