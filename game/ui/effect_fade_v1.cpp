/*
 * Runs an alpha fade over a UI tree with one component on each object, each stepping only its own
 * graphic and text effects. The colours taken at set-up are the reference for both directions:
 * every step is a fraction of them, and restoring returns to them. The show and hide calls set
 * flags and walk down through the children that carry a component, then each object's update
 * advances its own fade on the shared tick. Set-up therefore has to come first, while the object
 * still has its normal colours.
 */
#include "game/ui/effect_fade_v1.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/helper.h"
#include "game/ui/effect_step_clock.h"

namespace game {

float effect_fade_v1::time_duration = 0.6666667f;

namespace {

// What a fade recolours on an object, looked up once: its image, or its text when it has no image (null
// when it has neither), and the text's effects.
struct Faded {
    engine::Text* text;
    engine::Graphic* graphic;
    // An image wins over a text as the graphic to recolour, but the text is kept as well because
    // its effects fade separately.
    explicit Faded(const engine::GameObject* obj) : text(obj->get_component<engine::Text>()) {
        auto* image = obj->get_component<engine::Image>();
        graphic = image ? static_cast<engine::Graphic*>(image) : text;
    }
    std::size_t effects() const { return text ? text->effects().size() : 0; }
    engine::Color effect_color(std::size_t index) const { return text->effects()[index].color; }
    // One colour of a text effect changes; its kind, offset and place in the list stay.
    void set_effect_color(std::size_t index, engine::Color c) const {
        // The bounds check lets restore_colors set both effects without asking how many the text
        // has.
        if (index < effects()) text->set_effect_color(index, c);
    }
};

}  // namespace

effect_fade_v1* effect_fade_v1::init(engine::GameObject* obj) {
    if (!obj) return nullptr;
    auto* fade = obj->add_component<effect_fade_v1>();
    fade->capture_colors();
    // A child that is itself inactive still gets a component, with is_need_work false. Show and
    // hide stop at it, so nothing below it is reached.
    if (obj->active_self()) {
        for (engine::Transform* child : obj->transform()->children()) init(child->game_object());
    } else {
        fade->is_need_work = false;
    }
    return fade;
}

void effect_fade_v1::clear(engine::GameObject* obj, bool full_alpha) {
    if (!obj) return;
    // Removes every fade on the object, since init adds one without looking for an earlier one.
    // Unlike init, the walk also enters inactive children.
    for (auto* fade : obj->get_components<effect_fade_v1>()) engine::destroy(fade);
    if (full_alpha) helper::reset_full_alpha(obj);
    for (engine::Transform* child : obj->transform()->children()) clear(child->game_object(), full_alpha);
}

void effect_fade_v1::transparent(engine::GameObject* obj) {
    if (!obj) return;
    // Only an object set up inactive is skipped, together with its subtree; one without a fade
    // component is still made transparent.
    if (auto* fade = obj->get_component<effect_fade_v1>(); fade && !fade->is_need_work) return;
    const Faded faded(obj);
    if (faded.graphic) faded.graphic->set_alpha(0.f);
    for (std::size_t i = 0; i < faded.effects() && i < 2; ++i) {
        engine::Color c = faded.effect_color(i);
        c.a = 0.f;
        faded.set_effect_color(i, c);
    }
    for (engine::Transform* child : obj->transform()->children()) transparent(child->game_object());
}

float effect_fade_v1::get_duration() const {
    // Exactly -1 selects the shared default. The length is read again each frame, so a change also
    // affects a fade already running.
    return time_duration_custom != -1.f ? time_duration_custom : time_duration;
}

// Takes the colours as they are now. Capturing after transparent() would store alpha 0, and later
// fades would have nothing to step towards.
void effect_fade_v1::capture_colors() {
    const Faded faded(game_object());
    if (faded.graphic) color_start = faded.graphic->color();
    time_last_step = engine::Time::time();
    step_count = 0.f;
    const std::size_t effects = faded.effects();
    if (effects > 0) color_shadow = faded.effect_color(0);
    if (effects > 1) color_outline = faded.effect_color(1);
}

void effect_fade_v1::restore_colors() {
    const Faded faded(game_object());
    if (faded.graphic) faded.graphic->set_color(color_start);
    faded.set_effect_color(0, color_shadow);
    faded.set_effect_color(1, color_outline);
}

void effect_fade_v1::apply_step(float direction, float n) {
    const Faded faded(game_object());
    if (engine::Graphic* g = faded.graphic) {
        // The alpha is read back and moved, not computed from step_count, so a fade continues from
        // whatever alpha the graphic has.
        g->set_color(
            {color_start.r, color_start.g, color_start.b, g->alpha() + direction * (color_start.a / n)});
    }
    const std::size_t effects = faded.effects();
    if (effects > 0) {
        engine::Color c = faded.effect_color(0);
        c.a = c.a + direction * (color_shadow.a / n);
        faded.set_effect_color(0, c);
    }
    if (effects > 1) {
        engine::Color c = faded.effect_color(1);
        c.a = c.a + direction * (color_outline.a / n);
        faded.set_effect_color(1, c);
    }
}

void effect_fade_v1::update() { step_fade(); }

void effect_fade_v1::step_fade() {
    // With the defaults N is 0.6666667 / 0.02, about 33.3, so a fade ends on its 34th step.
    const float n = get_duration() / tick_seconds;
    if (is_fading_out) {
        if (take_tick(time_last_step, tick_seconds)) {
            step_count += 1.f;
            apply_step(-1.f, n);
        }
        if (step_count >= n) finish_fade();
    }
    if (is_fading_in) {
        if (take_tick(time_last_step, tick_seconds)) {
            step_count += 1.f;
            apply_step(1.f, n);
        }
        if (step_count >= n) {
            is_fading_in = false;
            // 34 steps of 1/33.3 add up to slightly more than the captured alpha; restoring
            // removes that excess.
            restore_colors();
        }
    }
}

void effect_fade_v1::finish_fade() {
    // hide_fade_out_and_destroy sets this flag only on the object it was called on; the children's
    // fades end by deactivating their own objects.
    if (destroy_on_end) {
        engine::destroy(game_object());
        return;
    }
    game_object()->set_active(false);
    is_fading_out = false;
}

void effect_fade_v1::hide_fade_out() {
    if (!is_need_work) return;
    time_last_step = engine::Time::time();
    step_count = 0.f;
    // Starts from the full captured alpha, even when a fade in was only partly done.
    restore_colors();
    is_fading_out = true;
    for (engine::Transform* child : transform()->children())
        if (auto* fade = child->game_object()->get_component<effect_fade_v1>()) fade->hide_fade_out();
}

void effect_fade_v1::hide_fade_out_and_destroy() {
    destroy_on_end = true;
    hide_fade_out();
}

void effect_fade_v1::show_fade_in() {
    if (!is_need_work) return;
    is_fading_out = false;
    // A finished fade out deactivated each object separately, so each one has to be activated
    // again here. The alpha is not reset: the fade in rises from the current value.
    game_object()->set_active(true);
    is_fading_in = true;
    step_count = 0.f;
    for (engine::Transform* child : transform()->children())
        if (auto* fade = child->game_object()->get_component<effect_fade_v1>()) fade->show_fade_in();
}

void effect_fade_v1::renew() {
    time_last_step = engine::Time::time();
    step_count = 0.f;
    restore_colors();
}

void effect_fade_v1::show_fade_in_from_new() { start_routine(pop_in_routine()); }

engine::Routine effect_fade_v1::pop_in_routine() {
    transform()->set_local_scale({0.f, 0.f, 0.f});
    co_await engine::wait_seconds(0.1);
    // Cleared while the scale is still 0, so the object is never drawn opaque before its fade in.
    transparent(game_object());
    transform()->set_local_scale({1.f, 1.f, 1.f});
    show_fade_in();
    engine::Log::info("DONE");
}

}  // namespace game
