#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

// The rising "+amount" text of a coin or gold reward: it rises a little every frame, stays fully visible
// for show_seconds, then fades out over half a second and is put away for reuse. Over a world object (a
// coin on the track) it keeps to that object's screen x.
class effect_coins_text : public engine::Component {
    ENGINE_COMPONENT(effect_coins_text)
public:
    float show_seconds = 0.5f;
    // Upward move per frame, in canvas units.
    float rise_per_frame = 1.f;
    // The world object whose screen x the text follows; may be absent.
    engine::Ref<engine::GameObject> anchor_sprite;
    int count_use = 0;

    // Sets the text widget's text.
    void set_text(const std::string& text);
    // Shows the text again from full colour and starts its fade.
    void renew();

    void update() override;

private:
    engine::Routine fade_after(float seconds);
};

}  // namespace game
