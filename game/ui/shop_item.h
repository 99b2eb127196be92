#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

// The widgets of one row of the shop panel: the amount it gives, its buy button with the price, a second
// amount and, on some rows, the experience it brings (absent elsewhere).
struct shop_item {
    engine::Ref<engine::Text> amount_txt;
    engine::Ref<engine::Button> buy_btn;
    engine::Ref<engine::Text> price_tag;
    engine::Ref<engine::Text> second_amount_txt;
    engine::Ref<engine::Text> exp_amount_txt;
};

}  // namespace game
