#pragma once
#include <cstddef>
#include <vector>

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

// An outline or a drop shadow drawn under a text or an image. Offsets are reference pixels, y up
// (the usual shadow is (1, -1): right and down). An outline is four copies at (+-x, +-y); a shadow is
// one copy at the offset.
struct GraphicEffect {
    enum class Kind { Outline, Shadow };
    Kind kind = Kind::Shadow;
    Color color{0, 0, 0, 0.5f};
    Vec2 offset{1, -1};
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
    // How far the drawn colour moves towards white (0 none, 1 white), after the tint: a button under
    // the mouse shows lighter.
    float lighten() const { return lighten_; }
    void set_lighten(float amount) { lighten_ = amount; }

    // Up to two effects; further ones are ignored. Each effect copies everything drawn before it (an
    // outline's shadow is shadowed too), under it.
    static constexpr int kMaxEffects = 2;
    const std::vector<GraphicEffect>& effects() const { return effects_; }
    void add_outline(Color c, Vec2 offset = {1, -1});
    void add_shadow(Color c, Vec2 offset = {1, -1});
    void clear_effects() { effects_.clear(); }
    // Recolours one effect where it stands (an index past the last effect changes nothing).
    void set_effect_color(std::size_t index, Color c) {
        if (index < effects_.size()) effects_[index].color = c;
    }

    RectTransform* rect_transform() const;
    // The colour as drawn: colour x tint x group alpha, alpha clamped to [0, 1].
    Color draw_color(const UiDrawContext& ctx) const;

    virtual void draw(UiDrawContext& ctx) const = 0;

protected:
    // One copy to draw: its shift in output pixels and its colour. `own` marks the graphic itself.
    struct EffectLayer {
        Vec2 offset;
        Color color;
        bool own = false;
    };
    // The copies the effects make, back to front, the graphic itself (drawn in `own_color`) last.
    std::vector<EffectLayer> effect_layers(const UiDrawContext& ctx, Color own_color) const;

private:
    std::vector<GraphicEffect> effects_;
    Color color_ = Color::white();
    Color tint_ = Color::white();
    float lighten_ = 0;
    bool raycast_target_ = true;
};

}  // namespace engine
