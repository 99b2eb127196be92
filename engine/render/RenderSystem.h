#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/render/Painter.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Painter;
class CairoPainter;
class Camera;

// Input for the window, as a script gives it: keys, the mouse in window pixels (origin top left), the
// wheel, and a new window size (point holds width and height).
struct WindowInput {
    enum class Kind { KeyDown, KeyUp, MouseDown, MouseUp, MouseMove, Wheel, Resize };
    Kind kind = Kind::MouseMove;
    Key key = Key::Unknown;
    Vec2 point;
    float amount = 0;  // wheel notches, positive away from the player
};

// Draws the world (every renderer in sorting order through the main camera) and then the overlay layers,
// always with the anti-aliased software painter. With a window: a resizable 1280x720 window with vsync,
// drawn every frame and uploaded to the window's renderer (GPU or software). Headless: an offscreen
// 1280x720 surface, drawn only when a frame is asked for (a capture, or render_every_frame),
// so headless runs stay fast.
class RenderSystem : public Subsystem {
public:
    explicit RenderSystem(bool headless);
    ~RenderSystem() override;
    const char* name() const override { return "render"; }

    static RenderSystem* instance();

    bool headless() const { return window_ == nullptr; }
    // Size of the output in pixels.
    Vec2 output_size() const;
    // Headless: draw every frame anyway (slow; for tests that look at pixels each frame).
    bool render_every_frame = false;

    void on_after_update() override;
    void on_render() override;

    // Draws the current state into the offscreen surface and returns it (ARGB8888 pixels of width x height).
    SDL_Surface* render_offscreen();
    // Colour of one pixel of the offscreen surface as last drawn.
    Color offscreen_pixel(int x, int y) const;
    // The frame as drawn: with a window its pixels at the window's size, headless the offscreen surface
    // drawn from the current state. Call it after the frame was rendered (an end-of-frame routine).
    std::optional<ImageData> capture_frame();
    // capture_frame written as a PNG; false (and a warning in the log) when either step fails.
    bool capture_screen(const std::string& path);

    // The screen mode asked for. With a window: the window takes that size, or the desktop's whole
    // screen when full_screen is set (the UI keeps scaling from its reference size). Headless the output
    // keeps its 1280x720 size and only the request is kept.
    void set_resolution(int width, int height, bool full_screen);
    Vec2 requested_resolution() const { return requested_; }
    bool full_screen() const { return full_screen_; }
    // The quality level (0 the lowest, quality_level_count() - 1 the highest); out-of-range levels are
    // clamped. Below level 2 images are scaled without smoothing, which is cheaper on a software renderer.
    static int quality_level_count();
    int quality_level() const { return quality_level_; }
    void set_quality_level(int level);

    // Window mode: pumps SDL events into the engine; false once the window was closed. Mouse and touch
    // positions are read through the letterbox the UI is drawn in (window_to_reference); F11 and
    // Alt+Return switch between the window and the desktop's full screen.
    bool pump_events();
    // A point of the window (as the mouse reports it) in reference screen pixels (1280x720, origin top
    // left), through the same scale and bars as the drawn UI. Headless the window is the output.
    Vec2 window_to_reference(Vec2 window_point) const;
    // Switches between the window and the desktop's full screen, and logs "full screen on" or "off".
    void toggle_full_screen();
    // Scripted input: with a window it joins the window's event queue, so it takes a player's path
    // through pump_events. False without a window (the caller gives it to the input itself).
    bool feed(const WindowInput& in);
    // Window mode: waits to hold the target frame rate; returns the real seconds since the last call.
    double frame_pacing();

    // Draws the world and the overlay layers with a painter.
    static void draw_frame(Painter& p);

private:
    void init_offscreen();
    // Window mode: a painter and a texture of the window's output size.
    bool init_window_frame();
    // Logs "window size WxH, screen WxH" when the window's size changed since the last line.
    void log_window_size();
    int logged_size_[2] = {0, 0};
    // What decides which renderers simulate: the engine's activation and structure versions and the
    // simulating list's. While it stays as it was, the indices in that list of the renderers that
    // simulated are kept and only those are visited.
    struct SimulationKey {
        std::uint64_t activation = 0, structure = 0, simulating = 0;
        bool operator==(const SimulationKey&) const = default;
    };
    static SimulationKey simulation_key();
    SimulationKey simulated_key_;
    std::vector<std::size_t> simulated_;
    bool simulated_valid_ = false;
    bool alt_held_by_script_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* window_renderer_ = nullptr;
    SDL_Texture* window_texture_ = nullptr;  // the frame drawn in software, uploaded each frame
    // Without a renderer that draws on a graphics card, the frame is drawn straight into the window's own
    // surface (no copy into a texture and out again); the surface the painter draws into.
    bool draws_into_window_surface_ = false;
    SDL_Surface* window_surface_ = nullptr;
    std::unique_ptr<CairoPainter> window_painter_;
    std::unique_ptr<CairoPainter> surface_painter_;
    unsigned long long last_counter_ = 0;
    unsigned long long next_frame_ = 0;  // the slot of the next frame on the frame-rate beat
    bool sdl_video_ = false;
    Vec2 requested_{1280, 720};
    bool full_screen_ = false;
    int quality_level_ = 5;
};

}  // namespace engine
