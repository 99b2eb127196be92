#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// The boot scene's component: the consent screen until it was answered, then the main scene.
class loading : public engine::Component {
    ENGINE_COMPONENT(loading)
public:
    static constexpr const char* kConsentScene = "GDPR";

    // The scene that leads on to the home screen (content).
    std::string main_scene = "Main";

    void start() override;
};

}  // namespace game
