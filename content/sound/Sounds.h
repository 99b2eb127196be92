#pragma once
#include <string>
#include <vector>

namespace content {

// Registers the game's synthesised sounds as assets "vesk/sound/<name>" (made on first load).
void register_sounds();
// The names registered, for tests and tools.
const std::vector<std::string>& sound_names();

}  // namespace content
