#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/pref_keys.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// What the vehicle list and the level list of the car-template menus share: a row of items, each with a
// lock and a price, the centred one in `id`, buying and choosing. Each list names its keys.
class unlock_list : public engine::Component {
public:
    // Set in the content.
    int id = 0;  // the centred item (set by CurrentSelected or the set-id handler)
    engine::Ref<engine::Text> CoinsTXT;
    std::vector<int> priceList;                          // coins per item
    std::vector<engine::Ref<engine::Text>> levelTexts;   // one label per item (the level list fills them)
    std::vector<engine::Ref<engine::GameObject>> locks;  // one lock per item
    engine::Ref<engine::GameObject> nextMenu;
    engine::Ref<engine::GameObject> currentMenu;

    void start() override;
    // Chooses the centred item when it is unlocked.
    void Select();
    // Item k: chosen when it is unlocked, otherwise bought when the coins suffice.
    void Buy(int k);

    // "Car" or "Level" followed by the index.
    prefs::made_key<int> item_key(int index) const { return unlocks_(index); }

protected:
    unlock_list(const prefs::numbered<int>& unlocks, const prefs::key<int>& selected)
        : unlocks_(unlocks), selected_(selected) {}
    unlock_list(const unlock_list&) = default;

private:
    void choose(int k);
    prefs::numbered<int> unlocks_;
    prefs::key<int> selected_;
};

}  // namespace game
