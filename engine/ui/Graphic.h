#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Painter;
class RectTransform;

// What a graphic needs while the canvas draws it.
struct UiDrawContext {
    Painter& painter;
    float alpha = 1;  // product of the enclosing canvas groups' alphas
    float scale = 1;  // output pixels per reference pixel
    Vec2 offset;      // output position of the reference screen's top left corner
    bool has_clip = false;
    Rect clip;  // current mask in output pixels, when has_clip
    Vec2 to_output(Vec2 screen) const { return offset + screen * scale; }
};

// Base of the drawable UI components (Image, Text): a colour, whether it catches pointers, and a draw
// into output pixels. Selectables tint it while pressed or disabled without touching its colour.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void set_alpha(float a) { color_.a = a; }
    bool raycast_target() const { return raycast_target_; }
    void set_raycast_target(bool r) { raycast_target_ = r; }

    // Multiplier applied at draw time (button transitions, toggle checkmarks).
    Color tint() const { return tint_; }
    void set_tint(Color t) { tint_ = t; }

    RectTransform* rect_transform() const;
    // The colour as drawn: colour x tint x group alpha, alpha clamped to [0, 1].
    Color draw_color(const UiDrawContext& ctx) const;

    virtual void draw(UiDrawContext& ctx) const = 0;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycast_target_ = true;
};

}  // namespace engine
