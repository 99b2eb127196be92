/*
 * Sets the small starting scale, launches the tween and leaves the rest to it, so the component is
 * needed only for its start.
 */
#include "game/ui/effect_popup_show.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Tween.h"
#include "game/core/SoundManager.h"

namespace game {

float effect_popup_show::time_duration_default = 0.5f;

void effect_popup_show::start() {
    transform()->set_local_scale({0.6f, 0.6f, 0.6f});
    engine::Tween::scale_to(game_object(), {1.f, 1.f, 1.f}, time_duration, engine::Ease::OutBack,
                            /*ignore_time_scale=*/true);
    // Without a SoundManager the pop-in simply plays silently.
    if (is_sound_popup)
        if (SoundManager* sound = SoundManager::Instance.get()) sound->swipe_sound();
    engine::destroy(this);
}

}  // namespace game
