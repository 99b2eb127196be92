#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/CairoPainter.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer2D.h"

namespace engine {

namespace {

RenderSystem* g_render = nullptr;

struct OverlayLayer {
    int order;
    int id;
    std::function<void(Painter&)> draw;
};
std::vector<OverlayLayer>& overlay_layers() {
    static std::vector<OverlayLayer> v;
    return v;
}
int g_next_layer = 1;

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;

Key key_from_sdl(SDL_Keycode k) {
    switch (k) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_F11:
            return Key::F11;
        case SDLK_LALT:
        case SDLK_RALT:
            return Key::Alt;
        default:
            break;
    }
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    return Key::Unknown;
}

// The key a scripted press stands for, as the window would report it.
SDL_Keycode sdl_from_key(Key k) {
    switch (k) {
        case Key::Left:
            return SDLK_LEFT;
        case Key::Right:
            return SDLK_RIGHT;
        case Key::Up:
            return SDLK_UP;
        case Key::Down:
            return SDLK_DOWN;
        case Key::Escape:
            return SDLK_ESCAPE;
        case Key::Space:
            return SDLK_SPACE;
        case Key::Return:
            return SDLK_RETURN;
        case Key::F11:
            return SDLK_F11;
        case Key::Alt:
            return SDLK_LALT;
        default:
            break;
    }
    const int i = static_cast<int>(k);
    if (i >= static_cast<int>(Key::A) && i <= static_cast<int>(Key::Z)) return SDLK_a + (i - static_cast<int>(Key::A));
    if (i >= static_cast<int>(Key::Num0) && i <= static_cast<int>(Key::Num9))
        return SDLK_0 + (i - static_cast<int>(Key::Num0));
    return SDLK_UNKNOWN;
}

}  // namespace

int add_overlay_layer(int order, std::function<void(Painter&)> draw) {
    int id = g_next_layer++;
    overlay_layers().push_back({order, id, std::move(draw)});
    return id;
}

void remove_overlay_layer(int id) {
    auto& v = overlay_layers();
    v.erase(std::remove_if(v.begin(), v.end(), [&](const OverlayLayer& l) { return l.id == id; }), v.end());
}

Vec2 screen_size() {
    if (g_render) return g_render->output_size();
    return {static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
}

namespace {

// True for an OpenGL renderer whose driver draws on the processor (a virtual display, no graphics
// card): drawing our finished frame as a texture there costs several times the plain copy that SDL's
// software renderer makes.
bool renders_in_software(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = get_string ? get_string(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string device(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (device.find(soft) != std::string::npos) return true;
    return false;
}

}  // namespace

RenderSystem::RenderSystem(bool headless) {
    g_render = this;
    if (!headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
            sdl_video_ = true;
            SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
            window_ = SDL_CreateWindow("Bracken Rush", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       kDefaultWidth, kDefaultHeight,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            // The frame is finished in software, so showing it is a copy: SDL's software renderer hands
            // it straight to the window's own framebuffer instead of through an OpenGL texture.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            if (window_) {
                window_renderer_ =
                    SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
                if (window_renderer_ && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) &&
                    renders_in_software(window_renderer_)) {
                    SDL_DestroyRenderer(window_renderer_);
                    window_renderer_ = nullptr;
                }
                // Drawn on the processor either way, the frame goes straight into the window's surface
                // when that holds 32-bit pixels in the painter's order; else through SDL's software
                // renderer.
                if (!window_renderer_ && !SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
                    SDL_Surface* s = SDL_GetWindowSurface(window_);
                    draws_into_window_surface_ =
                        s && (s->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                              s->format->format == SDL_PIXELFORMAT_RGB888);
                }
                if (!window_renderer_ && !draws_into_window_surface_)
                    window_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            }
            if (window_ && (window_renderer_ || draws_into_window_surface_)) log_window_size();
            if (!window_ || (!window_renderer_ && !draws_into_window_surface_)) {
                Log::warning(std::string("no window could be opened, drawing offscreen: ") + SDL_GetError());
                if (window_) SDL_DestroyWindow(window_);
                window_ = nullptr;
            }
        } else {
            Log::warning(std::string("no video device, drawing offscreen: ") + SDL_GetError());
        }
    }
    init_offscreen();
}

RenderSystem::~RenderSystem() {
    window_painter_.reset();
    surface_painter_.reset();
    if (window_texture_) SDL_DestroyTexture(window_texture_);
    if (window_renderer_) SDL_DestroyRenderer(window_renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdl_video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (g_render == this) g_render = nullptr;
}

RenderSystem* RenderSystem::instance() { return g_render; }

void RenderSystem::init_offscreen() {
    Vec2 size = output_size();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (surface_painter_ && surface_painter_->width() == w && surface_painter_->height() == h) return;
    surface_painter_ = std::make_unique<CairoPainter>(w, h);
    surface_painter_->set_smooth_images(quality_level_ >= 2);
}

bool RenderSystem::init_window_frame() {
    if (draws_into_window_surface_) {
        // The window's surface is made again when the window changes size.
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        if (!s || (s->format->format != SDL_PIXELFORMAT_ARGB8888 && s->format->format != SDL_PIXELFORMAT_RGB888)) {
            Log::error(std::string("the window's surface could not be drawn into: ") + SDL_GetError());
            window_painter_.reset();
            window_surface_ = nullptr;
            return false;
        }
        if (window_painter_ && s == window_surface_ && window_painter_->width() == s->w &&
            window_painter_->height() == s->h)
            return true;
        window_surface_ = s;
        window_painter_ =
            std::make_unique<CairoPainter>(static_cast<std::uint8_t*>(s->pixels), s->w, s->h, s->pitch);
        window_painter_->set_smooth_images(quality_level_ >= 2);
        return true;
    }
    Vec2 size = output_size();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (window_painter_ && window_texture_ && window_painter_->width() == w && window_painter_->height() == h)
        return true;
    if (window_texture_) SDL_DestroyTexture(window_texture_);
    window_texture_ =
        SDL_CreateTexture(window_renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!window_texture_) {
        Log::error(std::string("the window's frame texture could not be made: ") + SDL_GetError());
        window_painter_.reset();
        return false;
    }
    // The texture covers the output pixel for pixel and the frame is opaque: a plain copy, neither
    // filtered nor blended.
    SDL_SetTextureBlendMode(window_texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(window_texture_, SDL_ScaleModeNearest);
    window_painter_ = std::make_unique<CairoPainter>(w, h);
    window_painter_->set_smooth_images(quality_level_ >= 2);
    return true;
}

Vec2 RenderSystem::output_size() const {
    if (draws_into_window_surface_) {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(window_, &w, &h);
        if (w > 0 && h > 0) return {static_cast<float>(w), static_cast<float>(h)};
    }
    if (window_renderer_) {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(window_renderer_, &w, &h) == 0 && w > 0 && h > 0)
            return {static_cast<float>(w), static_cast<float>(h)};
    }
    return {static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
}

void RenderSystem::set_resolution(int width, int height, bool full_screen) {
    if (width <= 0 || height <= 0) {
        Log::warning("screen resolution " + std::to_string(width) + "x" + std::to_string(height) +
                     " ignored: both sides must be positive");
        return;
    }
    requested_ = {static_cast<float>(width), static_cast<float>(height)};
    full_screen_ = full_screen;
    if (!window_) return;
    if (!full_screen) SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, width, height);
    if (full_screen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

int RenderSystem::quality_level_count() { return 6; }

void RenderSystem::set_quality_level(int level) {
    quality_level_ = std::clamp(level, 0, quality_level_count() - 1);
    if (window_painter_) window_painter_->set_smooth_images(quality_level_ >= 2);
    if (surface_painter_) surface_painter_->set_smooth_images(quality_level_ >= 2);
}

RenderSystem::SimulationKey RenderSystem::simulation_key() {
    const Engine& e = Engine::instance();
    return {e.activation_version(), e.structure_version(), Renderer2D::simulating_version()};
}

namespace {
// Active and enabled, tested here in line: most emitters of a race sit on parked vehicles.
bool simulates_now(const Renderer2D* r) {
    const GameObject* g = r->game_object();
    return !r->is_destroy_pending() && r->enabled() && g && g->active_in_hierarchy();
}
}  // namespace

void RenderSystem::on_after_update() {
    const float dt = Time::delta_time();
    const std::vector<Renderer2D*>& sim = Renderer2D::simulating();
    // Most frames switch nothing on and make no renderer: then only those that simulated last time can
    // simulate now (each is asked again, as one may have been switched off or be going since). A renderer
    // that did not can only start when something is switched on or made, which changes the key, and so
    // can a simulate step itself: from there on the rest of the list is looked through in full.
    std::size_t from = 0;
    if (simulated_valid_ && simulation_key() == simulated_key_) {
        for (std::size_t i : simulated_) {
            if (simulates_now(sim[i])) sim[i]->simulate(dt);
            if (!(simulation_key() == simulated_key_)) {
                from = i + 1;
                break;
            }
        }
        if (from == 0) return;
    }
    // By index: a renderer made while simulating joins the list, and is visited this frame too.
    const bool whole = from == 0;
    const SimulationKey key = simulation_key();
    simulated_.clear();
    for (std::size_t i = from; i < sim.size(); ++i) {
        Renderer2D* r = sim[i];
        if (!simulates_now(r)) continue;
        simulated_.push_back(i);
        r->simulate(dt);
    }
    // The list holds for the key it was taken at, if nothing changed while it was taken.
    simulated_valid_ = whole && simulation_key() == key;
    simulated_key_ = key;
}

void RenderSystem::draw_frame(Painter& p) {
    Camera* cam = Camera::main();
    p.set_clip(nullptr);
    std::vector<Renderer2D*> list;
    if (cam) {
        for (Renderer2D* r : Renderer2D::all())
            if (r && !r->is_destroy_pending() && r->is_active_and_enabled()) list.push_back(r);
        std::stable_sort(list.begin(), list.end(), [](const Renderer2D* a, const Renderer2D* b) {
            if (a->sorting_order_ != b->sorting_order_) return a->sorting_order_ < b->sorting_order_;
            return a->serial_ < b->serial_;
        });
    }
    if (list.empty() || !list.front()->covers_screen())
        p.clear(cam ? cam->background_color() : Color::black());
    // What a later renderer covers (the ground below its highest point) is not drawn by the ones before
    // it: the sky and the hills stop at the ground instead of being painted over.
    std::vector<float> hidden_below(list.size(), static_cast<float>(p.height()));
    for (size_t i = list.size(); i-- > 1;)
        hidden_below[i - 1] = std::min(hidden_below[i], list[i]->covers_below(p, *cam));
    for (size_t i = 0; i < list.size(); ++i) {
        const bool clipped = hidden_below[i] < static_cast<float>(p.height());
        if (clipped) {
            const Rect above{0, 0, static_cast<float>(p.width()), hidden_below[i]};
            p.set_clip(&above);
        }
        p.set_subject(list[i]->game_object());
        list[i]->draw(p, *cam);
        if (clipped) p.set_clip(nullptr);
    }
    p.set_subject(nullptr);
    // Layers may add or remove layers while drawing: draw from a sorted copy.
    std::vector<OverlayLayer> layers = overlay_layers();
    std::stable_sort(layers.begin(), layers.end(), [](const OverlayLayer& a, const OverlayLayer& b) {
        return a.order != b.order ? a.order < b.order : a.id < b.id;
    });
    for (auto& l : layers) {
        if (l.draw) l.draw(p);
        p.set_clip(nullptr);
    }
}

void RenderSystem::on_render() {
    if (draws_into_window_surface_) {
        if (!init_window_frame()) return;
        draw_frame(*window_painter_);
        window_painter_->end_frame();
        SDL_UpdateWindowSurface(window_);
    } else if (window_renderer_) {
        if (!init_window_frame()) return;
        draw_frame(*window_painter_);
        window_painter_->end_frame();
        SDL_UpdateTexture(window_texture_, nullptr, window_painter_->pixels(), window_painter_->stride());
        SDL_RenderCopy(window_renderer_, window_texture_, nullptr, nullptr);
        SDL_RenderPresent(window_renderer_);
    } else if (render_every_frame) {
        render_offscreen();
    }
}

SDL_Surface* RenderSystem::render_offscreen() {
    init_offscreen();
    if (!surface_painter_) return nullptr;
    draw_frame(*surface_painter_);
    surface_painter_->end_frame();
    return surface_painter_->sdl_surface();
}

Color RenderSystem::offscreen_pixel(int x, int y) const {
    return surface_painter_ ? surface_painter_->pixel(x, y) : Color::clear();
}

std::optional<ImageData> RenderSystem::capture_frame() {
    if (window_painter_ && draws_into_window_surface_) {
        // The state has not changed since the frame was drawn: drawn again, the window's surface holds
        // the very pixels on screen.
        draw_frame(*window_painter_);
        window_painter_->end_frame();
        if (auto img = image_of_surface(window_painter_->sdl_surface())) return img;
        Log::warning("the window could not be read, capturing offscreen");
    } else if (window_painter_) {
        // The state has not changed since the frame was drawn: drawing it again into the window's back
        // buffer, without presenting, gives the very pixels on screen, at the window's size.
        draw_frame(*window_painter_);
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(window_renderer_, &w, &h) == 0 && w > 0 && h > 0) {
            ImageData img;
            img.width = w;
            img.height = h;
            img.id = ImageData::next_id();
            img.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
            if (SDL_RenderReadPixels(window_renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(),
                                     w * 4) == 0)
                return img;
        }
        Log::warning(std::string("the window could not be read, capturing offscreen: ") + SDL_GetError());
    }
    SDL_Surface* s = render_offscreen();
    if (!s) return std::nullopt;
    return image_of_surface(s);
}

bool RenderSystem::capture_screen(const std::string& path) {
    std::optional<ImageData> frame = capture_frame();
    if (!frame) {
        Log::warning("screen capture failed: " + path + ": nothing could be drawn");
        return false;
    }
    std::string error;
    if (!write_png_file(*frame, path, &error)) {
        Log::warning("screen capture failed: " + error);
        return false;
    }
    return true;
}

Vec2 RenderSystem::window_to_reference(Vec2 window_point) const {
    Vec2 out = output_size();
    int ww = 0, wh = 0;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    // Window points and output pixels differ on a high-density display; the letterbox is in pixels.
    const float sx = ww > 0 ? out.x / static_cast<float>(ww) : 1.f, sy = wh > 0 ? out.y / static_cast<float>(wh) : 1.f;
    return Letterbox::of(out).to_reference({window_point.x * sx, window_point.y * sy});
}

void RenderSystem::toggle_full_screen() {
    if (!window_) {
        full_screen_ = !full_screen_;
        return;
    }
    full_screen_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    if (SDL_SetWindowFullscreen(window_, full_screen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning(std::string("full screen could not be switched: ") + SDL_GetError());
        full_screen_ = !full_screen_;
        return;
    }
    Log::info(full_screen_ ? "full screen on" : "full screen off");
    // Some video drivers resize without telling: the new size is reported here as well.
    log_window_size();
}

void RenderSystem::log_window_size() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w == logged_size_[0] && h == logged_size_[1]) return;
    logged_size_[0] = w;
    logged_size_[1] = h;
    std::string line = "window size " + std::to_string(w) + "x" + std::to_string(h);
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0)
        line += ", screen " + std::to_string(mode.w) + "x" + std::to_string(mode.h);
    Log::info(line);
}

bool RenderSystem::feed(const WindowInput& in) {
    if (!window_) return false;
    // With a window the input enters the window's own event queue and takes the path a player's does.
    const Uint32 id = SDL_GetWindowID(window_);
    SDL_Event ev{};
    switch (in.kind) {
        case WindowInput::Kind::KeyDown:
        case WindowInput::Kind::KeyUp: {
            const bool down = in.kind == WindowInput::Kind::KeyDown;
            if (in.key == Key::Alt) alt_held_by_script_ = down;
            ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            ev.key.windowID = id;
            ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            ev.key.keysym.sym = sdl_from_key(in.key);
            ev.key.keysym.scancode = SDL_GetScancodeFromKey(ev.key.keysym.sym);
            ev.key.keysym.mod = alt_held_by_script_ ? KMOD_LALT : KMOD_NONE;
            break;
        }
        case WindowInput::Kind::MouseDown:
        case WindowInput::Kind::MouseUp: {
            const bool down = in.kind == WindowInput::Kind::MouseDown;
            ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            ev.button.windowID = id;
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            ev.button.clicks = 1;
            ev.button.x = static_cast<Sint32>(in.point.x);
            ev.button.y = static_cast<Sint32>(in.point.y);
            break;
        }
        case WindowInput::Kind::MouseMove:
            ev.type = SDL_MOUSEMOTION;
            ev.motion.windowID = id;
            ev.motion.x = static_cast<Sint32>(in.point.x);
            ev.motion.y = static_cast<Sint32>(in.point.y);
            break;
        case WindowInput::Kind::Wheel:
            ev.type = SDL_MOUSEWHEEL;
            ev.wheel.windowID = id;
            ev.wheel.y = static_cast<Sint32>(in.amount);
            ev.wheel.preciseY = in.amount;
            ev.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
            ev.wheel.mouseX = static_cast<Sint32>(in.point.x);
            ev.wheel.mouseY = static_cast<Sint32>(in.point.y);
            break;
        case WindowInput::Kind::Resize:
            set_resolution(static_cast<int>(in.point.x), static_cast<int>(in.point.y), false);
            return true;
    }
    if (SDL_PushEvent(&ev) < 0) Log::warning(std::string("scripted input was lost: ") + SDL_GetError());
    return true;
}

bool RenderSystem::pump_events() {
    if (!window_) return true;
    Engine& e = Engine::instance();
    Input& in = e.input();
    SDL_Event ev;
    bool open = true;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                e.request_quit();
                open = false;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (ev.key.repeat) break;
                const SDL_Keycode sym = ev.key.keysym.sym;
                const bool down = ev.type == SDL_KEYDOWN;
                // The desktop's own full screen keys: F11, and Alt with Return. They toggle the window
                // and reach the game as nothing more (Alt+Return presses no Return button).
                const bool alt_return = (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (ev.key.keysym.mod & KMOD_ALT);
                if (sym == SDLK_F11 || alt_return) {
                    if (down) toggle_full_screen();
                    if (alt_return) break;
                }
                Key k = key_from_sdl(sym);
                if (k != Key::Unknown) in.key_event(k, down);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                in.pointer_event(0,
                                 window_to_reference({static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)}),
                                 ev.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up);
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                in.pointer_event(0,
                                 window_to_reference({static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)}),
                                 PointerPhase::Move);
                break;
            case SDL_MOUSEWHEEL: {
                if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
                float notches = ev.wheel.preciseY != 0.f ? ev.wheel.preciseY : static_cast<float>(ev.wheel.y);
                if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
                in.wheel_event(notches);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                int id =
                    1 + static_cast<int>(static_cast<unsigned long long>(ev.tfinger.fingerId) % 1000000ull);
                PointerPhase ph = ev.type == SDL_FINGERDOWN ? PointerPhase::Down
                                  : ev.type == SDL_FINGERUP ? PointerPhase::Up
                                                            : PointerPhase::Move;
                // Touch positions are fractions of the window's output.
                const Vec2 out = output_size();
                in.pointer_event(id, Letterbox::of(out).to_reference({ev.tfinger.x * out.x, ev.tfinger.y * out.y}), ph);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        e.notify_focus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        e.notify_focus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        e.notify_pause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        e.notify_pause(false);
                        break;
                    case SDL_WINDOWEVENT_LEAVE:
                        in.pointer_event(0, {}, PointerPhase::Leave);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        log_window_size();
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        e.request_quit();
                        open = false;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return open;
}

double RenderSystem::frame_pacing() {
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 now = SDL_GetPerformanceCounter();
    if (last_counter_ == 0) {
        last_counter_ = now;
        next_frame_ = now;
        return 1.0 / 60.0;
    }
    int fps = Application::target_frame_rate();
    if (fps > 0) {
        // Frames keep to a steady beat: each waits for its own slot on it, so a sleep that wakes late or
        // a slow frame (as on a busy machine) is made up by the next frame instead of lengthening them
        // all. A frame more than one slot behind starts the beat again rather than rushing to catch up.
        const Uint64 period = freq / static_cast<Uint64>(fps);
        next_frame_ += period;
        if (now > next_frame_ + period) next_frame_ = now;
        // The wait sleeps: the kernel wakes a sleeper within some tens of microseconds of its time, close
        // enough for a 16.7 ms beat, so the processor is not kept busy counting down the frame's last
        // milliseconds. Only the last stretch shorter than a wake-up is waited out by yielding.
        constexpr double kShortestSleep = 0.0002;
        while (now < next_frame_) {
            const double left = static_cast<double>(next_frame_ - now) / static_cast<double>(freq);
            if (left > kShortestSleep)
                std::this_thread::sleep_for(std::chrono::duration<double>(left - kShortestSleep / 2));
            else
                std::this_thread::yield();
            now = SDL_GetPerformanceCounter();
        }
    }
    double dt = static_cast<double>(now - last_counter_) / static_cast<double>(freq);
    last_counter_ = now;
    return std::clamp(dt, 0.0, 0.25);
}

}  // namespace engine
