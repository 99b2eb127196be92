/*
 * Forwards screen and quality requests to the RenderSystem, mostly through an instance pointer
 * that may be null; queries then return a fallback and setters do nothing.
 */
#include "engine/render/Screen.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"

namespace engine {

int Screen::width() { return static_cast<int>(screen_size().x); }
int Screen::height() { return static_cast<int>(screen_size().y); }

bool Screen::full_screen() {
    RenderSystem* r = RenderSystem::instance();
    return r && r->full_screen();
}

void Screen::set_resolution(int width, int height, bool full_screen) {
    if (RenderSystem* r = RenderSystem::instance()) r->set_resolution(width, height, full_screen);
}

bool Screen::capture(const std::string& path) {
    RenderSystem* r = RenderSystem::instance();
    if (!r) {
        Log::warning("screen capture failed: " + path + ": no renderer");
        return false;
    }
    return r->capture_screen(path);
}

int QualitySettings::level_count() { return RenderSystem::quality_level_count(); }

std::string QualitySettings::level_name(int level) {
    static const std::array<const char*, 6> names = {"Very Low", "Low",       "Medium",
                                                     "High",     "Very High", "Ultra"};
    // The bound comes from this table, not from level_count(), so a level added in RenderSystem
    // needs a name here too; -1 and 6 both give an empty string.
    if (level < 0 || level >= static_cast<int>(names.size())) return {};
    return names[static_cast<size_t>(level)];
}

int QualitySettings::get_quality_level() {
    RenderSystem* r = RenderSystem::instance();
    // Without a renderer the highest level is reported: a count of 6 gives 5.
    return r ? r->quality_level() : level_count() - 1;
}

void QualitySettings::set_quality_level(int level) {
    if (RenderSystem* r = RenderSystem::instance()) r->set_quality_level(level);
}

}  // namespace engine
