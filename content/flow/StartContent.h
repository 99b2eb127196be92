#pragma once

namespace content {

// Registers the start-up chain: "Boot" (the first scene, which picks the next one), "GDPR" (the consent
// screen of the first runs) and "Main" (the kept services, then the home screen).
void register_start_scenes();

// The scene the game starts in.
inline constexpr const char* kBootScene = "Boot";
inline constexpr const char* kMainScene = "Main";

}  // namespace content
