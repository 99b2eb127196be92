// Stand-ins until the render module lands; the render module replaces this file.
#include "engine/render/Painter.h"

namespace engine {
int add_overlay_layer(int, std::function<void(Painter&)>) { return 0; }
void remove_overlay_layer(int) {}
Vec2 screen_size() { return {1280, 720}; }
}  // namespace engine
