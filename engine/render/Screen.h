#pragma once
#include <string>

namespace engine {

// The screen as the game sees it: its size in pixels and the mode the game asked for. Without a
// render module the size is the 1280x720 reference and requests are dropped.
struct Screen {
    static int width();
    static int height();
    static bool full_screen();
    // Asks for a resolution and full screen (see RenderSystem::set_resolution: headless keeps its size).
    static void set_resolution(int width, int height, bool full_screen);
    // Writes the frame as drawn to a PNG file (see RenderSystem::capture_frame); false, with a warning in
    // the log, when there is no renderer or the frame cannot be read or written.
    static bool capture(const std::string& path);
};

// The engine's quality levels, 0 the lowest.
struct QualitySettings {
    static int level_count();
    // The name of a level ("Very Low", "Low", "Medium", "High", "Very High", "Ultra"), empty out of range.
    static std::string level_name(int level);
    static int get_quality_level();
    // Clamped to the levels there are.
    static void set_quality_level(int level);
};

}  // namespace engine
