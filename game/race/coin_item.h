#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class GameManager;

enum class coin_pattern { LINE_VERTICAL = 0, LINE_HORIZONTAL = 1, LINE_2 = 2, ZIG_ZAG = 3 };

// A coin on the track (layout, ground snap and collecting come with the pickups).
class coin_item : public engine::Component {
    ENGINE_COMPONENT(coin_item)
public:
    float amount_usd = 0;
    coin_pattern type = coin_pattern::LINE_HORIZONTAL;
    float distance_Y_vs_ground = 1;
    bool is_init_spawn = false;
    bool is_raycast = false;
    bool is_collider_on = false;
    int count_use = 0;
    std::vector<engine::Ref<coin_item>> list_items_in_group;

    // Lays out one coin group at a position.
    static void random_setup(engine::Vec3 position, GameManager* manager);
    void set_active(bool active);
    std::string ToString() const;
};

}  // namespace game
