#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// The game's standard label style: light text with a dark outline and a drop shadow below. Set the
// switches before the component wakes (copy a configured one onto the object): the style is applied
// once, when it wakes.
class text_helper : public engine::Component {
    ENGINE_COMPONENT(text_helper)
public:
    static constexpr const char* kTextHex = "#F2F3EE";
    static constexpr const char* kOutlineHex = "#242522";
    // Outline and shadow distances in reference pixels, y up; a half effect scales both by 0.6.
    static constexpr engine::Vec2 kOutlineDistance{1, 1};
    static constexpr engine::Vec2 kShadowDistance{1, -4};
    static constexpr float kHalfEffectScale = 0.6f;

    // Text in color_text_custom instead of the standard colour.
    bool is_custom = false;
    engine::Color color_text_custom = engine::Color::white();
    // Outline and shadow in color_custom_outline_shadow instead of the standard dark colour.
    bool is_custome_outline_shadow = false;
    engine::Color color_custom_outline_shadow = engine::Color::black();
    // Shorter outline and shadow, for small labels.
    bool is_half_effect = false;

    // Filled when it wakes.
    engine::Color color_text;
    engine::Color color_outline;
    engine::Color color_shadow;

    void awake() override;

    // The two effect distances for a style.
    static engine::Vec2 outline_distance(bool half_effect);
    static engine::Vec2 shadow_distance(bool half_effect);
};

}  // namespace game
