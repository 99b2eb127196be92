#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A perspective camera looking along +z at the z = 0 plane, where the world is drawn. Its distance to the
// plane sets the zoom: with the vertical field of view of 60 degrees, a camera at z = -15 sees about
// 17.3 units of height.
// Coordinates: viewport (0..1, origin bottom left); screen (output pixels, origin top left, like the
// painter and the pointer). The z of a converted point is its distance in front of the camera.
class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    Camera();
    Camera(const Camera& o);
    ~Camera() override;

    // The first active and enabled camera, or null.
    static Camera* main();

    float field_of_view() const { return field_of_view_; }
    // An angle that is not a finite number between 0 and 180 is refused with a warning (once per camera).
    void set_field_of_view(float deg);
    Color background_color() const { return background_color_; }
    void set_background_color(Color c) { background_color_ = c; }

    // Distance from the camera to the z = 0 plane (at least a small positive value).
    float plane_distance() const;
    // Visible height and width of the z = 0 plane, in world units.
    float view_height() const;
    float view_width() const;
    // Width over height: the screen's, unless an aspect was set.
    float aspect() const;
    void set_aspect(float a) { aspect_ = a > 0 ? a : 0; }
    void reset_aspect() { aspect_ = 0; }
    // The rectangle of the z = 0 plane in view (x, y = lower left corner).
    Rect world_view_rect() const;
    // Shifts the view across the plane without moving the camera, in viewport units (0.1: a tenth of the
    // view's width to the right, or of its height up, for y); the camera's own point then shows at
    // viewport (0.5, 0.5) minus the shift. Values outside -0.5..0.5 (or not finite) are refused.
    Vec2 lens_shift() const { return lens_shift_; }
    void set_lens_shift(Vec2 s);

    Vec3 world_to_viewport_point(Vec3 world) const;
    Vec3 viewport_to_world_point(Vec3 viewport) const;
    Vec3 world_to_screen_point(Vec3 world) const;
    // The same for an output of the given size in pixels (the current one read once by a caller that also
    // needs it for the letterbox).
    Vec3 world_to_screen_point(Vec3 world, Vec2 output_size) const;
    Vec3 screen_to_world_point(Vec3 screen) const;
    // Viewport point on the z = 0 plane.
    Vec2 viewport_to_plane(Vec2 viewport) const;
    Vec2 screen_to_plane(Vec2 screen) const;
    // Pixels per world unit on the z = 0 plane.
    float pixels_per_unit() const;

private:
    float field_of_view_ = 60;
    // The tangent of half the field of view, kept for the angle it was taken at (0: none yet): every
    // conversion between the world and the view needs it, and the angle seldom changes.
    mutable float tan_taken_at_ = 0;
    mutable float tan_half_fov_ = 0;
    float tan_half_fov() const;
    // The aspect for an output of that size, and a world point's viewport point with a given aspect.
    float aspect_for(Vec2 output_size) const;
    Vec3 viewport_point(Vec3 world, float aspect) const;
    Color background_color_ = Color::rgb(49, 77, 121);
    float aspect_ = 0;  // 0: the screen's
    Vec2 lens_shift_{};
    int registry_index_ = -1;
    bool refused_ = false;
    friend class RenderSystem;
};

}  // namespace engine
