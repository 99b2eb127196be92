#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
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

    // Window mode: pumps SDL events into the engine; false once the window was closed.
    bool pump_events();
    // Window mode: waits to hold the target frame rate; returns the real seconds since the last call.
    double frame_pacing();

    // Draws the world and the overlay layers with a painter.
    static void draw_frame(Painter& p);

private:
    void init_offscreen();
    // Window mode: a painter and a texture of the window's output size.
    bool init_window_frame();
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
