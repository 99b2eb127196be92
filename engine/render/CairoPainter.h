#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/FontSet.h"
#include "engine/render/Painter.h"
#include "engine/render/PolygonCoverage.h"

struct SDL_Surface;
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// The painter of every output: draws with Cairo (anti-aliased, over pixman) into a 32-bit image of its
// own, which the window uploads each frame and the offscreen path reads or writes as a PNG. Keeps what
// does not change between frames: the converted images, the rendered texts (as alpha masks), the fonts.
class CairoPainter : public Painter {
public:
    CairoPainter(int width, int height);
    // A painter drawing straight into outside pixels (32 bits each in SDL_PIXELFORMAT_ARGB8888's order,
    // `stride` bytes a row; a window's own surface), which must outlive it.
    CairoPainter(std::uint8_t* pixels, int width, int height, int stride);
    ~CairoPainter() override;
    CairoPainter(const CairoPainter&) = delete;
    CairoPainter& operator=(const CairoPainter&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    void clear(Color c) override;
    void fill_rect(Rect r, Color c) override;
    void fill_polygon(const std::vector<Vec2>& points, Color c) override;
    void fill_triangles(const std::vector<Vec2>& vertices, Color c) override;
    void fill_circle(Vec2 center, float radius, Color c) override;
    void draw_line(Vec2 a, Vec2 b, float width, Color c) override;
    void fill_polygon_tiled(const std::vector<Vec2>& points, const ImageData& tile, Vec2 origin, float scale,
                            Color flat) override;
    void fill_vertical_gradient(Rect r, Color top, Color bottom) override;
    void draw_image(const ImageData& img, Rect dst, float rotation_deg, Color tint, bool flip_x) override;
    Vec2 measure_text(const std::string& utf8, int px_size, bool bold) override;
    void draw_text(const std::string& utf8, int px_size, bool bold, Vec2 top_left, Color c) override;
    void draw_text_stack(const std::string& utf8, int px_size, bool bold, Vec2 top_left,
                         const std::vector<TextCopy>& copies) override;
    void set_clip(const Rect* r) override;
    bool draw_kept_picture(std::uint64_t key) override;
    bool begin_picture(std::uint64_t key, Rect bounds) override;
    void end_picture() override;

    // Finishes the frame's drawing and drops cached texts and images not used for a while.
    void end_frame();
    // Images scaled with smoothing (bilinear) or without (nearest, cheaper).
    void set_smooth_images(bool on) { smooth_images_ = on; }
    // While on, what is drawn cuts its shape out of what is there instead of painting it: each pixel loses
    // as much of its alpha as the drawing would have covered (a hole in a picture made in code).
    void set_erasing(bool on);

    // The pixels: 32 bits each, alpha premultiplied, in the native order of SDL_PIXELFORMAT_ARGB8888.
    const std::uint8_t* pixels() const;
    int stride() const;
    // The pixels as an SDL surface that shares them (valid while the painter lives).
    SDL_Surface* sdl_surface() const { return sdl_surface_; }
    // One pixel, alpha unpremultiplied; clear outside the image.
    Color pixel(int x, int y) const;
    // How many pictures of still parts the painter keeps (for tests and measurements).
    std::size_t kept_picture_count() const { return kept_.size(); }

private:
    struct Cached {
        cairo_surface_t* surface = nullptr;
        int w = 0, h = 0;
        std::uint64_t last_used = 0;
        bool opaque = false;  // every pixel's alpha whole
    };
    void set_colour(Color c);
    // The output picture, its drawing context and the SDL surface over its pixels.
    void make_target();
    // Makes the drawing context (and the picture, if that failed too) again when a call left it failed:
    // it would draw nothing ever after.
    void recover();
    Cached* image_surface(const ImageData& img, Color tint);
    Cached* text_mask(const std::string& utf8, int px, bool bold);
    // Fills the path `trace` draws (in output pixels) through a cached coverage mask when the same shape
    // at the same place within a pixel was filled in an earlier frame; true when it was drawn.
    using Trace = void (*)(cairo_t*, const std::vector<Vec2>&, Vec2 shift);
    bool fill_cached(char kind, const std::vector<Vec2>& points, Trace trace, Color c);
    // The pixels drawn into (the output's or a kept picture's) when a fill can write them straight: an
    // ARGB32 image drawn into moved by whole pixels only. Flushed for writing; `box` is where the fill may
    // write (the image within the clip rectangle), in the image's pixels.
    struct DirectPixels {
        cairo_surface_t* surface = nullptr;
        std::uint8_t* data = nullptr;
        int stride = 0;
        int mx = 0, my = 0;  // where output pixel (0, 0) lies in the image
        PixelBox box;
        std::uint32_t* row(int y) const {
            return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        }
    };
    bool direct_pixels(DirectPixels& out);
    // Tells Cairo which pixels of the image a fill wrote.
    static void wrote(const DirectPixels& d, PixelBox touched);
    // Fills a circle straight into the pixels drawn into, each edge pixel covered by how far its centre
    // lies inside the edge; false (nothing drawn) when drawing transformed.
    bool fill_circle_direct(Vec2 center, float radius, Color c);
    // Fills an outline (or a list of triangles) by the non-zero rule straight into the pixels drawn into,
    // through the engine's scan converter; false (nothing drawn) when drawing transformed.
    bool fill_direct(const std::vector<Vec2>& pts, bool triangles, Color c);
    // The same with a repeating picture sampled at the nearest texel (for scales near one texel a
    // pixel); false when it does not qualify.
    bool fill_tiled_direct(const std::vector<Vec2>& pts, const Cached& tile, Vec2 origin, float scale);

    int width_, height_;
    std::uint8_t* outside_pixels_ = nullptr;  // the outside pixels drawn into, if any
    int outside_stride_ = 0;
    cairo_surface_t* target_ = nullptr;
    cairo_t* cr_ = nullptr;
    SDL_Surface* sdl_surface_ = nullptr;
    std::uint64_t frame_ = 0;
    bool smooth_images_ = true;
    bool erasing_ = false;
    bool clip_empty_ = false;  // an empty clip rectangle: nothing is drawn
    // The clip rectangle in whole pixels, when there is one.
    bool has_clip_ = false, frame_has_clip_ = false;
    int clip_x0_ = 0, clip_y0_ = 0, clip_x1_ = 0, clip_y1_ = 0;
    // Images by id and tint (white for the image as it is).
    std::map<std::pair<std::uint64_t, std::uint32_t>, Cached> images_;
    std::map<std::tuple<std::string, int, bool>, Cached> texts_;
    // Images drawn upright at whole pixels and a size of their own (a background scaled to the screen),
    // kept scaled to that size by the image, tint, size and smoothing; an entry without a surface marks an
    // image seen once at that size.
    std::map<std::tuple<std::uint64_t, std::uint32_t, int, int, bool>, Cached> scaled_;
    // Draws img (its tinted picture c) at a whole-pixel dst from a copy kept at dst's size; false when it
    // does not qualify or was first seen at that size.
    bool draw_scaled_copy(const ImageData& img, Cached& c, Rect dst, Color tint);
    // Measured text sizes, kept like the texts (a layout measures the same labels every frame).
    struct Measured {
        Vec2 size;
        std::uint64_t last_used = 0;
    };
    std::map<std::tuple<std::string, int, bool>, Measured> measures_;
    // Text stacks by text, size, weight and the copies' offsets and colours (alphas relative to the last).
    struct StackKey {
        std::string text;
        int px;
        bool bold;
        std::vector<std::int64_t> copies;
        bool operator<(const StackKey& o) const {
            return std::tie(text, px, bold, copies) < std::tie(o.text, o.px, o.bold, o.copies);
        }
    };
    struct Stack {
        Cached picture;
        int dx = 0, dy = 0;  // where the picture's corner sits from the text's corner
    };
    std::map<StackKey, Stack> stacks_;
    // Coverage masks of shapes by their points relative to a whole pixel; an entry without a mask marks a
    // shape seen once.
    struct Mask {
        cairo_surface_t* surface = nullptr;
        std::uint64_t last_used = 0;
        bool recurring = false;
    };
    std::unordered_map<std::string, Mask> masks_;
    // The coverage of shapes filled straight into the pixels, kept the same way.
    struct KeptShape {
        KeptCoverage coverage;
        std::uint64_t last_used = 0;
        bool recurring = false;
    };
    std::unordered_map<std::string, KeptShape> shapes_;
    // The last opaque vertical gradient, drawn at its place within its own picture.
    struct Gradient {
        double x = 0, y = 0;
        int w = 0, h = 0;
        Rect rect;
        Color top, bottom;
        cairo_surface_t* surface = nullptr;
        bool operator==(const Gradient& o) const {
            return x == o.x && y == o.y && w == o.w && h == o.h && rect.x == o.rect.x && rect.y == o.rect.y &&
                   rect.w == o.rect.w && rect.h == o.rect.h && top == o.top && bottom == o.bottom;
        }
    };
    Gradient gradient_;
    // Kept pictures by key, at their place in the output; the one being drawn, with the frame's context
    // set aside meanwhile.
    struct Kept {
        cairo_surface_t* surface = nullptr;
        int x = 0, y = 0;
        std::uint64_t last_used = 0;
    };
    std::unordered_map<std::uint64_t, Kept> kept_;
    cairo_t* frame_cr_ = nullptr;
    std::uint64_t drawing_key_ = 0;
    Kept drawing_;
    void composite(const Kept& k);
    PolygonCoverage coverage_;
    std::vector<int> columns_;  // a tiled fill's texel column for each output column
    FontSet fonts_;
};

}  // namespace engine
