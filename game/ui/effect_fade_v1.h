#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

// A stepwise alpha fade of a whole UI hierarchy: one component on every object of it (init adds them).
// Each step, made at most once per frame once more than tick_seconds of game time have passed, moves the
// object's image or text alpha and its two text effects' alphas by 1/N of their captured values, where
// N = fade length / tick_seconds. A fade out ends by deactivating (or destroying) the object.
class effect_fade_v1 : public engine::Component {
    ENGINE_COMPONENT(effect_fade_v1)
public:
    engine::Color color_start;          // image (or text) colour at set-up
    engine::Color color_shadow;         // first text effect's colour
    engine::Color color_outline;        // second text effect's colour
    static float time_duration;         // the default fade length, 2/3 s
    float time_duration_custom = -1.f;  // -1: the default length
    float tick_seconds = 0.02f;
    bool is_need_work = true;  // false for objects that were inactive at set-up: they never fade
    float time_last_step = 0.f;
    bool is_fading_out = false;
    bool is_fading_in = false;
    bool destroy_on_end = false;
    float step_count = 0.f;

    // Adds a fade component to the object and captures its colours; when the object is active, the same
    // for its children, recursively. An inactive object's component gets is_need_work false and its
    // children are not visited.
    static effect_fade_v1* init(engine::GameObject* obj);
    // Removes the fade components of the object and its descendants; with full_alpha each object is made
    // fully opaque again.
    static void clear(engine::GameObject* obj, bool full_alpha);
    // Makes the object and its descendants fully transparent at once (skipping objects set up inactive).
    static void transparent(engine::GameObject* obj);

    float get_duration() const;
    void capture_colors();
    void restore_colors();

    void show_fade_in();
    void hide_fade_out();
    void hide_fade_out_and_destroy();
    void renew();
    // Scale 0, then after 0.1 s of game time: transparent, scale 1 and a fade in.
    void show_fade_in_from_new();

    void update() override;

private:
    void step_fade();
    void finish_fade();
    // One step: the graphic takes color_start's RGB with its alpha moved by direction x start alpha / N;
    // each present text effect keeps its RGB with its alpha moved by its captured alpha / N.
    void apply_step(float direction, float n);
    engine::Routine pop_in_routine();
};

}  // namespace game
