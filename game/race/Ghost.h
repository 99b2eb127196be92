#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The ghost of the best run of a map (recording and replay come with the ghost itself).
class Ghost : public engine::Component {
    ENGINE_COMPONENT(Ghost)
public:
    static engine::Ref<Ghost> instance;

    void awake() override;
    // Starts recording and replaying for the run that begins.
    void init();
    // Ends the run's recording.
    void stop();
};

}  // namespace game
