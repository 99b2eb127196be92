#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// The standard icon style: the image keeps its own colour and gets the labels' dark outline and drop
// shadow (see text_helper), applied once when it wakes.
class image_helper : public engine::Component {
    ENGINE_COMPONENT(image_helper)
public:
    bool is_half_effect = false;
    // Filled when it wakes.
    engine::Color color_outline;
    engine::Color color_shadow;

    void awake() override;
};

}  // namespace game
