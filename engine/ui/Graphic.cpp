#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rect_transform() const { return get_component<RectTransform>(); }

Color Graphic::draw_color(const UiDrawContext& ctx) const {
    Color c{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * ctx.alpha};
    c.a = math::clamp01(c.a);
    return c;
}

}  // namespace engine
