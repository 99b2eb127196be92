#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// A fuel can on the track (ground snap and collecting come with the pickups).
class fuel_item : public engine::Component {
    ENGINE_COMPONENT(fuel_item)
public:
    bool is_snapped = false;
    int count_use = 0;
    float height_above_ground = 0.8f;

    // Re-arms the can after it was moved.
    void renew();
    void set_active(bool active);
    std::string ToString() const;
};

}  // namespace game
