/*
 * Computes the colours and offset copies with which a graphic is drawn. The caller passes its
 * final colour to effect_layers, which adds the outlines and shadows stored by add_outline and
 * add_shadow.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rect_transform() const { return get_component<RectTransform>(); }

Color Graphic::draw_color(const UiDrawContext& ctx) const {
    Color c{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * ctx.alpha};
    // Moves each channel towards white by a fraction: 0.4 with lighten_ 0.5 becomes 0.4 + 0.6 *
    // 0.5 = 0.7.
    if (lighten_ > 0) {
        c.r += (1 - c.r) * lighten_;
        c.g += (1 - c.g) * lighten_;
        c.b += (1 - c.b) * lighten_;
    }
    c.a = math::clamp01(c.a);
    return c;
}

void Graphic::add_outline(Color c, Vec2 offset) {
    if (effects_.size() < kMaxEffects) effects_.push_back({GraphicEffect::Kind::Outline, c, offset});
}

void Graphic::add_shadow(Color c, Vec2 offset) {
    if (effects_.size() < kMaxEffects) effects_.push_back({GraphicEffect::Kind::Shadow, c, offset});
}

// Returns layers bottom first, the graphic's own last. Each effect copies all layers so far, so
// order matters: a shadow then an outline makes 1, 2, then 10 layers.
std::vector<Graphic::EffectLayer> Graphic::effect_layers(const UiDrawContext& ctx, Color own_color) const {
    std::vector<EffectLayer> layers{{{0, 0}, own_color, true}};
    for (size_t i = 0; i < effects_.size() && i < kMaxEffects; ++i) {
        const GraphicEffect& e = effects_[i];
        Color ec = e.color;
        // Effects fade with the graphic.
        ec.a = math::clamp01(ec.a * own_color.a);
        // Offsets are y up; output runs y down.
        Vec2 o{e.offset.x * ctx.scale, -e.offset.y * ctx.scale};
        std::vector<Vec2> shifts;
        if (e.kind == GraphicEffect::Kind::Shadow)
            shifts = {o};
        else
            shifts = {{o.x, o.y}, {o.x, -o.y}, {-o.x, o.y}, {-o.x, -o.y}};
        std::vector<EffectLayer> under;
        for (Vec2 s : shifts)
            for (const EffectLayer& l : layers) under.push_back({l.offset + s, ec, false});
        under.insert(under.end(), layers.begin(), layers.end());
        layers = std::move(under);
    }
    return layers;
}

}  // namespace engine
