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

// The object's image, or its text when it has no image; null when it has neither.
engine::Graphic* faded_graphic(const engine::GameObject* obj) {
    if (auto* image = obj->get_component<engine::Image>()) return image;
    return obj->get_component<engine::Text>();
}

int effect_count(const engine::GameObject* obj) {
    auto* text = obj->get_component<engine::Text>();
    return text ? static_cast<int>(text->effects().size()) : 0;
}

engine::Color effect_color(const engine::GameObject* obj, int index) {
    return obj->get_component<engine::Text>()->effects()[static_cast<size_t>(index)].color;
}

// One colour of a text effect changes; its kind, offset and place in the list stay.
void set_effect_color(engine::GameObject* obj, int index, engine::Color c) {
    auto* text = obj->get_component<engine::Text>();
    if (!text || index >= static_cast<int>(text->effects().size())) return;
    text->set_effect_color(static_cast<size_t>(index), c);
}

}  // namespace

effect_fade_v1* effect_fade_v1::init(engine::GameObject* obj) {
    if (!obj) return nullptr;
    auto* fade = obj->add_component<effect_fade_v1>();
    fade->capture_colors();
    if (obj->active_self()) {
        for (engine::Transform* child : obj->transform()->children()) init(child->game_object());
    } else {
        fade->is_need_work = false;
    }
    return fade;
}

void effect_fade_v1::clear(engine::GameObject* obj, bool full_alpha) {
    if (!obj) return;
    for (auto* fade : obj->get_components<effect_fade_v1>()) engine::destroy(fade);
    if (full_alpha) helper::reset_full_alpha(obj);
    for (engine::Transform* child : obj->transform()->children()) clear(child->game_object(), full_alpha);
}

void effect_fade_v1::transparent(engine::GameObject* obj) {
    if (!obj) return;
    if (auto* fade = obj->get_component<effect_fade_v1>(); fade && !fade->is_need_work) return;
    if (engine::Graphic* g = faded_graphic(obj)) g->set_alpha(0.f);
    for (int i = 0; i < effect_count(obj) && i < 2; ++i) {
        engine::Color c = effect_color(obj, i);
        c.a = 0.f;
        set_effect_color(obj, i, c);
    }
    for (engine::Transform* child : obj->transform()->children()) transparent(child->game_object());
}

float effect_fade_v1::get_duration() const {
    return time_duration_custom != -1.f ? time_duration_custom : time_duration;
}

void effect_fade_v1::capture_colors() {
    engine::GameObject* obj = game_object();
    if (engine::Graphic* g = faded_graphic(obj)) color_start = g->color();
    time_last_step = engine::Time::time();
    step_count = 0.f;
    const int effects = effect_count(obj);
    if (effects > 0) color_shadow = effect_color(obj, 0);
    if (effects > 1) color_outline = effect_color(obj, 1);
}

void effect_fade_v1::restore_colors() {
    engine::GameObject* obj = game_object();
    if (engine::Graphic* g = faded_graphic(obj)) g->set_color(color_start);
    const int effects = effect_count(obj);
    if (effects > 0) set_effect_color(obj, 0, color_shadow);
    if (effects > 1) set_effect_color(obj, 1, color_outline);
}

void effect_fade_v1::apply_step(float direction, float n) {
    engine::GameObject* obj = game_object();
    // Looked up once: a step recolours the graphic and up to two of the text's effects.
    auto* text = obj->get_component<engine::Text>();
    auto* image = obj->get_component<engine::Image>();
    if (engine::Graphic* g = image ? static_cast<engine::Graphic*>(image) : text) {
        g->set_color(
            {color_start.r, color_start.g, color_start.b, g->alpha() + direction * (color_start.a / n)});
    }
    const std::size_t effects = text ? text->effects().size() : 0;
    if (effects > 0) {
        engine::Color c = text->effects()[0].color;
        c.a = c.a + direction * (color_shadow.a / n);
        text->set_effect_color(0, c);
    }
    if (effects > 1) {
        engine::Color c = text->effects()[1].color;
        c.a = c.a + direction * (color_outline.a / n);
        text->set_effect_color(1, c);
    }
}

void effect_fade_v1::update() { step_fade(); }

void effect_fade_v1::step_fade() {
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
            restore_colors();
        }
    }
}

void effect_fade_v1::finish_fade() {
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
    transparent(game_object());
    transform()->set_local_scale({1.f, 1.f, 1.f});
    show_fade_in();
    engine::Log::info("DONE");
}

}  // namespace game
