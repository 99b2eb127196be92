/*
 * Start destroys the component alone, or does nothing when there is none.
 */
#include "game/ui/test_2.h"

#include "engine/core/GameObject.h"
#include "game/ui/shop_GUI.h"

namespace game {

void test_2::start() {
    if (shop_GUI* shop = get_component<shop_GUI>()) engine::destroy(shop);
}

}  // namespace game
