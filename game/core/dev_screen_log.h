#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The developer text overlay (filled in with the small scene utilities). Hidden outside the editor.
class dev_screen_log : public engine::Component {
    ENGINE_COMPONENT(dev_screen_log)
public:
    static engine::Ref<dev_screen_log> Instance;
    void awake() override;
    // Loads the overlay under the popup root; nothing to load yet.
    static void load();
};

}  // namespace game
