#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/stars_3.h"

namespace game {

// The card of one map on the map panel: its labels, cover, lock, stars and picture, all set by the
// content. Its entry (map_data_item) draws it; the card itself does nothing on its own.
class map_item_GUI : public engine::Component {
    ENGINE_COMPONENT(map_item_GUI)
public:
    engine::Ref<engine::Text> title_txt;
    engine::Ref<engine::Text> best_score_txt;
    engine::Ref<engine::Text> cost_txt;   // the player level that opens the map
    engine::Ref<engine::Text> new_txt;    // the map may be opened now
    engine::Ref<engine::Text> stars_txt;  // stars still missing; its parent is the stars-needed panel
    engine::Ref<engine::GameObject> dark_img;
    engine::Ref<engine::GameObject> lock_icon;
    engine::Ref<stars_3> stars;
    engine::Ref<engine::Image> thumbnail_img;

    // The button on the card's own object.
    engine::Button* btn() const { return get_component<engine::Button>(); }
};

}  // namespace game
