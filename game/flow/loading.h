#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// The boot scene's component: the consent screen until it was answered, then the main scene. A store
// that is busy at start-up is waited for a moment (kStoreWait seconds, frames going on), so a returning
// player is not asked again only because the answer could not be read yet.
class loading : public engine::Component {
    ENGINE_COMPONENT(loading)
public:
    static constexpr const char* kConsentScene = "GDPR";
    static constexpr float kStoreWait = 1.5f;

    // The scene that leads on to the home screen (content).
    std::string main_scene = "Main";

    void start() override;
    void update() override;

private:
    void choose();
    float started_ = 0;
    bool chosen_ = false;
};

}  // namespace game
