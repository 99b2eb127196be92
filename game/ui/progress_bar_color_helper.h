#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
struct ImageData;
class Slider;
}  // namespace engine

namespace game {

// Colours the fuel bar from its slider (0 to 100): green above 50, orange above 15, red otherwise.
class progress_bar_color_helper : public engine::Component {
    ENGINE_COMPONENT(progress_bar_color_helper)
public:
    std::shared_ptr<engine::ImageData> bg_green;
    std::shared_ptr<engine::ImageData> bg_orange;
    std::shared_ptr<engine::ImageData> bg_red;
    engine::Ref<engine::Slider> fuel_slider;

    void update() override;
};

}  // namespace game
