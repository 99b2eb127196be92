#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer2D.h"

namespace engine {

enum class SpriteShape { Image, Rectangle, RoundedRectangle, Circle, Polygon };

// A sprite in the world: an image or a vector shape of `size` world units centred on the object, turned
// and scaled with its transform and tinted by `color`.
class SpriteRenderer : public Renderer2D {
    ENGINE_COMPONENT(SpriteRenderer)
public:
    SpriteShape shape() const { return shape_; }
    void set_shape(SpriteShape s) { shape_ = s; }
    // Sets the image and switches the shape to Image.
    void set_image(std::shared_ptr<const ImageData> img);
    const std::shared_ptr<const ImageData>& image() const { return image_; }
    Vec2 size() const { return size_; }
    void set_size(Vec2 s) { size_ = s; }
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    bool flip_x() const { return flip_x_; }
    void set_flip_x(bool f) { flip_x_ = f; }
    float corner_radius() const { return corner_radius_; }
    void set_corner_radius(float r) { corner_radius_ = r; }
    // Outline of a Polygon shape in local world units (centred on the object).
    const std::vector<Vec2>& polygon() const { return polygon_; }
    void set_polygon(std::vector<Vec2> pts) {
        polygon_ = std::move(pts);
        shape_ = SpriteShape::Polygon;
    }
    // Local offset of the shape's centre.
    Vec2 offset() const { return offset_; }
    void set_offset(Vec2 o) { offset_ = o; }

    void draw(Painter& p, const Camera& cam) override;

private:
    SpriteShape shape_ = SpriteShape::Rectangle;
    std::shared_ptr<const ImageData> image_;
    Vec2 size_{1, 1};
    Color color_ = Color::white();
    bool flip_x_ = false;
    float corner_radius_ = 0.1f;
    std::vector<Vec2> polygon_;
    Vec2 offset_;
};

}  // namespace engine
