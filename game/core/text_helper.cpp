/*
 * Works out the text, outline and shadow colours on waking, then applies them to the text
 * component on the same object.
 */
#include "game/core/text_helper.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/helper.h"

namespace game {

engine::Vec2 text_helper::outline_distance(bool half_effect) {
    // Half effect turns the outline's (1, 1) into (0.6, 0.6), and the shadow's (1, -4) into (0.6,
    // -2.4).
    return half_effect ? kOutlineDistance * kHalfEffectScale : kOutlineDistance;
}

engine::Vec2 text_helper::shadow_distance(bool half_effect) {
    return half_effect ? kShadowDistance * kHalfEffectScale : kShadowDistance;
}

void text_helper::awake() {
    engine::Text* text = get_component<engine::Text>();
    color_text = helper::color_from_hex(kTextHex);
    if (text) text->set_color(is_custom ? color_text_custom : color_text);
    color_outline = helper::color_from_hex(kOutlineHex);
    // Must come before the shadow copies the outline, so that a custom colour reaches both.
    if (is_custome_outline_shadow) color_outline = color_custom_outline_shadow;
    color_shadow = color_outline;
    if (!text) return;
    text->add_outline(color_outline, outline_distance(is_half_effect));
    text->add_shadow(color_shadow, shadow_distance(is_half_effect));
}

}  // namespace game
