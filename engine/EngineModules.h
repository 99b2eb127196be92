#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/ScriptRunner.h"

namespace engine {

class Engine;

// What the executable needs from the modules beyond the frame itself.
struct ModuleHooks {
    // Pumps window events into the engine (input, focus, quit); false when the window was closed.
    std::function<bool()> pump_events;
    // Writes a PNG of the last rendered frame.
    std::function<bool(const std::string&)> capture_screen;
    // Screen centre (1280x720 reference pixels, origin top left) of a UI object by path or name.
    std::function<bool(const std::string&, Vec2&)> locate_ui;
    // Takes a script's keys, mouse and window size into the window; false without one.
    std::function<bool(const ScriptRunner::Command&)> window_input;
    // Waits to keep the window's frame rate; returns the real seconds of the frame.
    std::function<double()> frame_pacing;
    // Draws the current frame offscreen (headless runs draw only what is captured).
    std::function<void()> draw_offscreen;
};

// Adds the engine's modules (physics, render, UI, tweens, audio, net, services) to an engine.
// headless: the offscreen renderer and no sound device.
ModuleHooks install_modules(Engine& e, bool headless);

}  // namespace engine
