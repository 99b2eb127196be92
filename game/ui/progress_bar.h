#pragma once
#include "engine/core/Component.h"

namespace game {

// A fixed progress bar on a scroll bar whose handle is the filled part. The owner sets percent before the
// bar starts; it is never shown emptier than 5%, and a later change is not shown.
class progress_bar : public engine::Component {
    ENGINE_COMPONENT(progress_bar)
public:
    float percent = 0.f;

    void start() override;
    void update() override;
};

}  // namespace game
