#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/ui/ui_callback.h"

namespace game {

// Shares the current screen with a text. Only the entry point is here so far: nothing is captured or
// shared yet, the share ends at once and its callback runs.
class ShareScreenshot : public engine::Component {
    ENGINE_COMPONENT(ShareScreenshot)
public:
    bool is_sharing = false;

    // Shares the screen with `text`, then calls `done`.
    void Share(const std::string& /*text*/, const ui_callback& done) { invoke_callback(done); }
};

}  // namespace game
