#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer2D.h"

namespace engine {

// The ground of a map: the area under a polyline (local points, increasing x) filled down to bottom_y,
// flat or with a repeating soil picture fixed to the world, and a stripe of another colour (grass, snow)
// of one thickness along the surface's normal, over a darker rim.
class TerrainRenderer : public Renderer2D {
    ENGINE_COMPONENT(TerrainRenderer)
public:
    const std::vector<Vec2>& points() const { return points_; }
    void set_points(std::vector<Vec2> pts) { points_ = std::move(pts); }
    float bottom_y() const { return bottom_y_; }
    void set_bottom_y(float y) { bottom_y_ = y; }
    Color fill_color() const { return fill_color_; }
    void set_fill_color(Color c) { fill_color_ = c; }
    Color stripe_color() const { return stripe_color_; }
    void set_stripe_color(Color c) { stripe_color_ = c; }
    // Thickness of the top stripe in world units (0: none).
    float stripe_width() const { return stripe_width_; }
    void set_stripe_width(float w) { stripe_width_ = w; }
    // The soil picture and how many of its texels make one world unit (null: the flat fill colour).
    void set_texture(std::shared_ptr<const ImageData> tile, float texels_per_unit) {
        texture_ = std::move(tile);
        texels_per_unit_ = texels_per_unit;
    }

    void draw(Painter& p, const Camera& cam) override;
    float covers_below(const Painter& p, const Camera& cam) const override;

private:
    // The visible stretch of the surface in output pixels, one point beyond each side, and the output
    // row the ground is filled down to; false when too little of it shows.
    bool visible_ground(const Painter& p, const Camera& cam, std::vector<Vec2>& top, float& bottom) const;
    // Whether the ground paints every pixel of its area opaquely (an opaque colour and soil picture).
    bool opaque() const;
    // Whether the points' x never decreases (checked again when the points change).
    bool increasing_x() const;
    std::vector<Vec2> points_;
    float bottom_y_ = -50;
    Color fill_color_ = Color::rgb(110, 76, 48);
    Color stripe_color_ = Color::rgb(86, 160, 60);
    float stripe_width_ = 0.4f;
    std::shared_ptr<const ImageData> texture_;
    float texels_per_unit_ = 32;
    mutable const ImageData* opaque_checked_ = nullptr;
    mutable bool opaque_texture_ = false;
    mutable size_t increasing_checked_ = 0;
    mutable const Vec2* increasing_data_ = nullptr;
    mutable bool increasing_ = false;
};

}  // namespace engine
