#include "content/services/ServicesContent.h"

#include "engine/core/GameObject.h"
#include "game/services/AdsHandler.h"

namespace content {

game::AdsHandler* place_ads_handler() {
    // The application key is left empty here: the manager takes it from the build settings.
    return engine::GameObject::create("AdsHandler")->add_component<game::AdsHandler>();
}

}  // namespace content
