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

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// A painter over an SDL renderer, without anti-aliasing: the frame as SDL's own renderer draws it. The
// game draws with CairoPainter; this one stays as the measure the benchmarks compare against. Keeps the
// textures of images and texts it has drawn, and the fonts by size.
class SdlPainter : public Painter {
public:
    explicit SdlPainter(SDL_Renderer* r);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    int width() const override;
    int height() const override;
    void clear(Color c) override;
    void fill_rect(Rect r, Color c) override;
    void fill_polygon(const std::vector<Vec2>& points, Color c) override;
    void fill_triangles(const std::vector<Vec2>& vertices, Color c) override;
    void fill_circle(Vec2 center, float radius, Color c) override;
    void draw_line(Vec2 a, Vec2 b, float width, Color c) override;
    void draw_image(const ImageData& img, Rect dst, float rotation_deg, Color tint, bool flip_x) override;
    Vec2 measure_text(const std::string& utf8, int px_size, bool bold) override;
    void draw_text(const std::string& utf8, int px_size, bool bold, Vec2 top_left, Color c) override;
    void set_clip(const Rect* r) override;

    // Drops cached textures not used for a while (called once per drawn frame).
    void end_frame();
    SDL_Renderer* renderer() const { return renderer_; }

private:
    struct CachedTexture {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        std::uint64_t last_used = 0;
    };
    SDL_Renderer* renderer_;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::uint64_t, CachedTexture> images_;
    std::map<std::tuple<std::string, int, bool>, CachedTexture> texts_;
    FontSet fonts_;
    bool clip_empty_ = false;  // an empty clip rectangle: nothing is drawn
};

}  // namespace engine
