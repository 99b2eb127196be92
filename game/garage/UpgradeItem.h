#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// One slot of the upgrade panel: its level label, frame and picture, and which upgrade it sells. The
// fields are weak references set by the content; the prices need only the type.
struct UpgradeItem {
    // The four upgrades of a vehicle, in slot order.
    enum class upgrade_type : int { ENGINE = 0, WHEEL = 1, SUSPENSION = 2, FUEL = 3 };

    // "+" and the level + 1.
    engine::Ref<engine::Text> levelInfo;
    // The frame: white with the level as alpha; its object carries a rotation that turns it from level 5.
    engine::Ref<engine::Image> _border;
    // The picture, scaled up with the level.
    engine::Ref<engine::Image> icon;
    upgrade_type type_upgrade = upgrade_type::ENGINE;
    std::string _content;

    // The coin price of each step from level L to L + 1 on the selected vehicle, ten entries: the slot's
    // rate times (L + 1) times the coins per dollar in single precision, times the gain of the vehicle's
    // row of the player level table. A type outside the four prices everything at 0.
    std::vector<double> price() const;

    // The rate of one level of this upgrade, in dollars.
    static float rate(upgrade_type type);
};

}  // namespace game
