#pragma once
#include "engine/core/Component.h"

namespace game {

// A label that shows the game's version when it starts and again every time it is shown.
class version_txt_obj : public engine::Component {
    ENGINE_COMPONENT(version_txt_obj)
public:
    void start() override;
    void on_enable() override;
    // The label's text = the application's version text.
    void set_version();
};

}  // namespace game
