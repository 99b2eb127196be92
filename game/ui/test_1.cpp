/*
 * One lookup at start chooses between name() with a suffix and the text "Null".
 */
#include "game/ui/test_1.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/shop_GUI.h"

namespace game {

void test_1::start() {
    shop_GUI* shop = get_component<shop_GUI>();
    engine::Log::info(shop ? name() + " (shop_GUI)" : std::string("Null"));
}

}  // namespace game
