#include "engine/EngineModules.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/ScriptRunner.h"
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
    hooks.window_input = [](const ScriptRunner::Command& c) {
        RenderSystem* r = RenderSystem::instance();
        if (!r) return false;
        WindowInput in;
        in.point = c.point;
        in.amount = c.amount;
        in.key = c.key;
        using Op = ScriptRunner::Op;
        using Kind = WindowInput::Kind;
        switch (c.op) {
            case Op::Press:
                in.kind = Kind::KeyDown;
                break;
            case Op::Release:
                in.kind = Kind::KeyUp;
                break;
            case Op::MouseDown:
                in.kind = Kind::MouseDown;
                break;
            case Op::MouseUp:
                in.kind = Kind::MouseUp;
                break;
            case Op::Wheel:
                in.kind = Kind::Wheel;
                break;
            case Op::Window:
                in.kind = Kind::Resize;
                break;
            default:
                in.kind = Kind::MouseMove;
                break;
        }
        return r->feed(in);
    };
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
