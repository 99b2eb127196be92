#pragma once
#include <string>

namespace content {

// Registers every scene, template, sprite and sound of the game (once per process).
void register_all();
// The scene the game starts in.
std::string start_scene();

}  // namespace content
