#include "engine/EngineModules.h"

#include "engine/core/Engine.h"

namespace engine {

ModuleHooks install_modules(Engine& e, bool headless) {
    (void)e;
    (void)headless;
    ModuleHooks hooks;
    hooks.pump_events = [] { return true; };
    hooks.capture_screen = [](const std::string&) { return false; };
    hooks.locate_ui = [](const std::string&, Vec2&) { return false; };
    hooks.frame_pacing = [] { return 1.0 / 60.0; };
    return hooks;
}

}  // namespace engine
