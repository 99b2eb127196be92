#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/has_instance.h"

namespace game {

// The developer text overlay of a race: the ground trigger's and the vehicle's diagnostics, the flying
// rewards in the air and the race manager's pooled objects, refreshed every frame. It shows only when
// the game runs in editor mode; otherwise it stays hidden and writes nothing.
class dev_screen_log : public engine::Component, public has_instance<dev_screen_log> {
    ENGINE_COMPONENT(dev_screen_log)
public:
    static constexpr const char* kTemplatePath = "dev/track_test_txt";

    using has_instance::Instance;

    void awake() override;
    void update() override;

    // Places the overlay under the popup root (one copy, reused by every later race); outside the editor
    // it is hidden at once.
    static void load();

    // The overlay's five lines for the current race (a missing object counts as 0).
    static std::string diagnostics();
};

}  // namespace game
