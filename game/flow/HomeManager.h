#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/flow/home_GUI.h"

namespace game {

// The home screen's panel manager. Only the panels that closing the home panels hides are here so far.
class HomeManager : public engine::Component {
    ENGINE_COMPONENT(HomeManager)
public:
    engine::Ref<engine::GameObject> mapPanel;
    engine::Ref<engine::GameObject> vehiclePanel;
    engine::Ref<engine::GameObject> upgradeCarPanel;
    engine::Ref<engine::GameObject> shopPanel;
    engine::Ref<engine::GameObject> rank_panel;

    // The manager on the home screen's object, if any.
    static HomeManager* Instance() {
        home_GUI* home = home_GUI::Instance.get();
        return home ? home->get_component<HomeManager>() : nullptr;
    }
};

}  // namespace game
