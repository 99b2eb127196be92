#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

// One tab of the shop screen's own tab strip: the tab's page and the button of its header.
struct tab_item {
    engine::Ref<engine::GameObject> tab;
    engine::Ref<engine::Button> tab_btn;
};

}  // namespace game
