#pragma once
#include <memory>

#include "engine/render/Painter.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A UI picture: a sprite stretched over the rectangle, or a vector shape in the image's colour.
// A filled image shows only part of itself: fill amount 0..1, horizontal (from the left or right)
// or radial over 360 degrees from an origin (bottom, right, top, left), clockwise or not.
class Image : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    enum class Shape { Rect, RoundedRect, Circle, Ring };
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left = 0, Right = 1. Vertical: Bottom = 0, Top = 1.
    // Radial360: Bottom = 0, Right = 1, Top = 2, Left = 3.
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    const std::shared_ptr<ImageData>& sprite() const { return sprite_; }
    void set_sprite(std::shared_ptr<ImageData> s) { sprite_ = std::move(s); }
    Shape shape() const { return shape_; }
    void set_shape(Shape s) { shape_ = s; }
    // Corner radius of a rounded rectangle, thickness of a ring (reference pixels).
    float corner_radius() const { return corner_radius_; }
    void set_corner_radius(float r) { corner_radius_ = r; }
    float ring_thickness() const { return ring_thickness_; }
    void set_ring_thickness(float t) { ring_thickness_ = t; }

    Type type() const { return type_; }
    void set_type(Type t) { type_ = t; }
    FillMethod fill_method() const { return fill_method_; }
    void set_fill_method(FillMethod m) { fill_method_ = m; }
    int fill_origin() const { return fill_origin_; }
    void set_fill_origin(int o) { fill_origin_ = o; }
    bool fill_clockwise() const { return fill_clockwise_; }
    void set_fill_clockwise(bool c) { fill_clockwise_ = c; }
    float fill_amount() const { return fill_amount_; }
    // Clamped to [0, 1].
    void set_fill_amount(float f);
    bool flip_x() const { return flip_x_; }
    void set_flip_x(bool f) { flip_x_ = f; }
    // Keeps the sprite's aspect ratio inside the rectangle.
    bool preserve_aspect() const { return preserve_aspect_; }
    void set_preserve_aspect(bool p) { preserve_aspect_ = p; }

    void draw(UiDrawContext& ctx) const override;

private:
    // One copy of the image shifted by `shift` output pixels in colour c; an effect's copy of a sprite
    // is its silhouette.
    void draw_copy(UiDrawContext& ctx, Color c, Vec2 shift, bool effect) const;

    std::shared_ptr<ImageData> sprite_;
    Shape shape_ = Shape::Rect;
    float corner_radius_ = 8;
    float ring_thickness_ = 8;
    Type type_ = Type::Simple;
    FillMethod fill_method_ = FillMethod::Horizontal;
    int fill_origin_ = 0;
    bool fill_clockwise_ = true;
    float fill_amount_ = 1;
    bool flip_x_ = false;
    bool preserve_aspect_ = false;
};

}  // namespace engine
