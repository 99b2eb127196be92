#include "engine/EngineModules.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/ServiceNotices.h"
#include "engine/services/Services.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TweenSystem.h"

namespace engine {

ModuleHooks install_modules(Engine& e, bool headless) {
    (void)e;
    (void)headless;
    // Physics: the Box2D world, stepped in every fixed step.
    e.add_subsystem(std::make_unique<Physics2D>());
    // Render: the window, or the offscreen surface headless (drawn only when a frame is asked for).
    e.add_subsystem(std::make_unique<RenderSystem>(headless));
    // Net and services: the settings of this data folder, the desktop stand-ins for the phone SDKs
    // (their notices delivered after input), and the HTTP requests polled at the end of each frame.
    Settings::reload();
    Services::install_desktop();
    e.add_subsystem(std::make_unique<ServiceNotices>());
    e.add_subsystem(std::make_unique<HttpClient>());
    ModuleHooks hooks;
    hooks.pump_events = [] {
        return RenderSystem::instance() ? RenderSystem::instance()->pump_events() : true;
    };
    hooks.capture_screen = [](const std::string& path) {
        return RenderSystem::instance() && RenderSystem::instance()->capture_screen(path);
    };
    // UI: pointer events, canvas drawing, tweens; sound (silent when headless or without a device).
    e.add_subsystem(std::make_unique<EventSystem>());
    e.add_subsystem(std::make_unique<CanvasRenderer>());
    e.add_subsystem(std::make_unique<TweenSystem>());
    e.add_subsystem(std::make_unique<Audio>(!headless));
    hooks.locate_ui = [](const std::string& path, Vec2& out) { return EventSystem::locate(path, out); };
    hooks.frame_pacing = [] {
        return RenderSystem::instance() ? RenderSystem::instance()->frame_pacing() : 1.0 / 60.0;
    };
    hooks.draw_offscreen = [] {
        if (RenderSystem::instance()) RenderSystem::instance()->render_offscreen();
    };
    return hooks;
}

}  // namespace engine
