#pragma once
#include "engine/core/Component.h"

namespace game {

// The social-network page and login, on the game controller's object. Only the page link that the
// controller's like task calls is here so far; it opens nothing yet.
class fb : public engine::Component {
    ENGINE_COMPONENT(fb)
public:
    // Opens the product's page on the social network.
    void OpenFacebookPage() {}
};

}  // namespace game
