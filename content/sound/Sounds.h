#pragma once
#include <string>
#include <vector>

namespace content {

// Registers the game's synthesised sounds as assets "vesk/sound/<name>"; each is synthesised the first
// time it is read.
void register_sounds();
// Starts synthesising every registered sound on a worker thread (the game does at start-up; tests leave
// it to first use).
void prepare_sounds_in_background();
// The names registered, for tests and tools.
const std::vector<std::string>& sound_names();

}  // namespace content
