#pragma once
#include "engine/core/Component.h"

namespace game {

// A three-star display: the first three children's images, lit (white) or grey.
class stars_3 : public engine::Component {
    ENGINE_COMPONENT(stars_3)
public:
    // Shows n of the three stars lit: n of 0 or less shows three grey stars, 3 or more three lit ones.
    void set_stars(int n);
};

}  // namespace game
