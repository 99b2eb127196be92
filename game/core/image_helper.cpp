/*
 * Takes the labels' outline colour from text_helper and puts it on the neighbouring Image as
 * outline and shadow, once, in awake.
 */
#include "game/core/image_helper.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/helper.h"
#include "game/core/text_helper.h"

namespace game {

void image_helper::awake() {
    color_outline = helper::color_from_hex(text_helper::kOutlineHex);
    color_shadow = color_outline;
    engine::Image* image = get_component<engine::Image>();
    if (!engine::check(image != nullptr, "image_helper on '" + name() + "' has no Image beside it",
                       "no outline or shadow is drawn"))
        return;
    // Both distances are fixed here, so is_half_effect has to be set before the component wakes.
    image->add_outline(color_outline, text_helper::outline_distance(is_half_effect));
    image->add_shadow(color_shadow, text_helper::shadow_distance(is_half_effect));
}

}  // namespace game
