#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

// The airborne-height label of the HUD, on a text object with at least one child: shown while the
// vehicle is in the air more than 8 units above the ground, with the height ("12.5m").
class fly_txt : public engine::Component {
    ENGINE_COMPONENT(fly_txt)
public:
    static constexpr float kMinHeight = 8.f;

    void start() override;
    void update() override;

    // The label text for a height: one decimal, then "m".
    static std::string height_text(float height);

private:
    void show(bool visible);
    void show(bool visible, engine::Text* text);
};

}  // namespace game
