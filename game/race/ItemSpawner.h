/*
 * Declares a component that holds only public data with defaults, namely object references, a name
 * and spacing numbers; it overrides no engine callback, so its values change only when something
 * outside sets them.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Placement settings kept on some scenes; nothing reads them.
class ItemSpawner : public engine::Component {
    ENGINE_COMPONENT(ItemSpawner)
public:
    std::vector<engine::Ref<engine::GameObject>> Items;
    engine::Ref<engine::GameObject> parent;
    engine::Ref<engine::GameObject> mover;
    float distance = 1000;
    std::string itemName = "Item";
    float betweenItems = 1.4f;
    float betweenEachItemSet = 14;
    float itemsDurationOnEachSet = 14;
};

}  // namespace game
