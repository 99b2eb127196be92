#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class game_controller;

// Shows a free-coins video button on a popup while the game controller's floating video button is
// available, and starts that video when the button is tapped.
class video_btn_popup_obj : public engine::Component {
    ENGINE_COMPONENT(video_btn_popup_obj)
public:
    std::string notes;  // for the content's authors; never read
    engine::Ref<engine::GameObject> video_btn;
    bool is_HARD_reward = false;
    std::string analytics_refer;
    engine::Ref<game_controller> controller;
    bool is_bound = false;

    // Adds the component to target with its button, reward kind and analytics reference.
    static video_btn_popup_obj* init(engine::GameObject* target, engine::GameObject* button, bool hard_reward,
                                     const std::string& refer);

    void start() override;
    void update() override { refresh_button(); }
    void refresh_button();
    void on_video_click();
};

}  // namespace game
