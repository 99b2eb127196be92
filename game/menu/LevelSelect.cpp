/*
 * Stores the first level's unlock flag before the shared list start runs, then writes the prices
 * on the level labels.
 */
#include "game/menu/LevelSelect.h"

#include "engine/ui/Text.h"
#include "game/menu/menu_store.h"

namespace game {

void LevelSelect::start() {
    menu_store::unlock(item_key(0));
    unlock_list::start();
    // Stops at the shorter list: five labels with three prices fill only three.
    for (size_t k = 0; k < levelTexts.size() && k < priceList.size(); ++k)
        if (engine::Text* t = levelTexts[k].get()) t->set_text(std::to_string(priceList[k]));
}

}  // namespace game
