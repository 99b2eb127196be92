#include "game/ui/effect_earning.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tween.h"
#include "game/core/economy_helper.h"
#include "game/core/helper.h"
#include "game/ui/effect_coins_text.h"
#include "game/ui/effect_earning_body.h"
#include "game/ui/effect_earning_controller.h"
#include "game/ui/effect_zoom_v1.h"
#include "game/ui/shop_GUI.h"

namespace game {

namespace {

// Output pixels per canvas unit: distances between UI objects are measured in canvas units.
float canvas_scale() { return engine::Canvas::scale_for(engine::screen_size()); }

float screen_height() { return engine::screen_size().y; }

// Stops a routine only when it runs on this very particle: a particle copied from another one carries
// copies of that one's handles, which must not stop the original's routines.
std::string particle_name(earning_type type, int count_use) {
    return std::string(earning_type_name(type)) + "(" + std::to_string(count_use) + ")";
}

std::string text_name(int count_use) { return "text(" + std::to_string(count_use) + ")"; }

// A rising text put away earlier in the pool, or a new one.
effect_coins_text* take_text(effect_earning_controller& pool) {
    engine::GameObject* container = pool.effect_earning_container.get();
    if (!container) return nullptr;
    for (engine::Transform* child : container->transform()->children()) {
        // Children without a text component (the particles) are not texts to take.
        auto* text = child->game_object()->get_component<effect_coins_text>();
        if (!text || text->is_active_and_enabled()) continue;
        text->count_use += 1;
        text->game_object()->set_name(text_name(text->count_use));
        return text;
    }
    engine::GameObject* made = pool.take_fresh_copy(effect_earning_controller::kTextTemplate);
    if (!made) return nullptr;
    auto* text = made->get_component<effect_coins_text>();
    if (!text) return nullptr;
    text->count_use = 1;
    made->set_name(text_name(1));
    return text;
}

// n particles of a type from the pool: put-away ones of that type first, in child order, then new ones
// (copies of the first reused one when there is one, else of the template).
std::vector<effect_earning*> take_particles(effect_earning_controller& pool, earning_type type, int count,
                                            const std::string& template_path) {
    std::vector<effect_earning*> list;
    engine::GameObject* container = pool.effect_earning_container.get();
    if (!container || count <= 0) return list;

    for (engine::Transform* child : container->transform()->children()) {
        if (static_cast<int>(list.size()) >= count) break;
        // Children without a particle component (the texts) are skipped.
        auto* p = child->game_object()->get_component<effect_earning>();
        if (!p || p->is_active_and_enabled() || p->type != type) continue;
        p->count_use += 1;
        p->game_object()->set_name(particle_name(type, p->count_use));
        list.push_back(p);
    }

    if (static_cast<int>(list.size()) < count) {
        // With nothing to reuse, every new particle is a fresh copy of the template; else the new ones are
        // copies of the first reused particle.
        const bool from_template = list.empty();
        auto make = [&](engine::GameObject* like) {
            return from_template ? pool.take_fresh_copy(template_path)
                                 : engine::instantiate(like, container->transform());
        };
        engine::GameObject* first_new = make(list.empty() ? nullptr : list.front()->game_object());
        auto* first = first_new ? first_new->get_component<effect_earning>() : nullptr;
        if (first) {
            first->type = type;
            first->count_use = 1;
            first_new->set_name(particle_name(type, 1));
            list.push_back(first);
            while (static_cast<int>(list.size()) < count) {
                engine::GameObject* copy = make(first_new);
                auto* p = copy ? copy->get_component<effect_earning>() : nullptr;
                if (!p) break;
                // A copy of the first new particle carries its type and use count.
                p->type = first->type;
                p->count_use = first->count_use;
                copy->set_name(particle_name(p->type, p->count_use));
                list.push_back(p);
            }
        } else if (first_new) {
            engine::Log::error("effect_earning_controller: the template " + template_path +
                               " has no particle");
        }
    }

    container->set_name("effect_container(" + std::to_string(container->transform()->child_count()) + ")");
    return list;
}

void stop_own(engine::RoutineHandle& h, const engine::Component* owner) {
    if (h.state() && h.state()->owner == owner) h.stop();
    h = engine::RoutineHandle();
}

// Each flying reward sorts on its own canvas: the pool serves world pickups and popup receipts alike, and
// a reward from the world must pass under a popup while one from the popup flies over it.
void draw_in_layer(engine::GameObject* g, int layer) {
    auto* canvas = g->get_component<engine::Canvas>();
    if (!canvas) canvas = g->add_component<engine::Canvas>();
    canvas->set_override_sorting(true);
    canvas->set_sort_order(layer);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Entry points

float effect_earning::spawn_sprite(earning_type type, engine::GameObject* source, engine::GameObject* target,
                                   double amount, float dollars) {
    engine::Vec3 point{};
    if (source) {
        point = effect_earning_controller::world_to_canvas_point(source->transform()->position());
        point.z = 0.f;
    }
    return spawn_at(type, point, target, amount, dollars, source, draw_layer::WORLD_REWARDS);
}

float effect_earning::spawn_GUI(earning_type type, engine::GameObject* source, engine::GameObject* target,
                                double amount, float dollars) {
    engine::Vec3 point = source ? source->transform()->position() : engine::Vec3{};
    const int layer = draw_layer::for_reward_from(engine::Canvas::drawing_order_of(source));
    return spawn_at(type, point, target, amount, dollars, nullptr, layer);
}

float effect_earning::spawn_at(earning_type type, engine::Vec3 point, engine::GameObject* target,
                               double amount, float dollars, engine::GameObject* anchor, int layer) {
    effect_earning_controller* controller = effect_earning_controller::init_or_refresh();
    if (!controller) return 0.f;

    if (type == earning_type::COIN || type == earning_type::GOLD) {
        if (effect_coins_text* text = take_text(*controller)) {
            text->set_text("+" + helper::format_short_money(amount, 0));
            // Picked up by the vehicle, the text starts above it rather than on it.
            const float lift = anchor ? kWorldTextLift : 0.f;
            text->transform()->set_position({point.x, point.y + lift, point.z});
            text->anchor_sprite = anchor;
            draw_in_layer(text->game_object(), layer);
            text->renew();
        }
    }

    const int n = particle_count(type, dollars);
    const std::string path = template_path(type);
    if (n <= 0 || path.empty()) return 0.f;

    std::vector<effect_earning*> list = take_particles(*controller, type, n, path);
    const std::vector<float> delays = wave_delays(static_cast<int>(list.size()));
    const double share = amount / static_cast<double>(n);
    for (std::size_t k = 0; k < list.size(); ++k) list[k]->time_start_wave = delays[k];
    for (effect_earning* particle : list) {
        draw_in_layer(particle->game_object(), layer);
        particle->burst_up_only = anchor != nullptr;
        particle->init_or_refresh(point, target, share);
    }
    return last_wave_delay(n);
}

// ---------------------------------------------------------------------------------------------------------
// Tables

int effect_earning::count_for_coins(float d) {
    if (d == economy_helper::EXCHANGE_OFFER_1.get_unit_value()) return 10;
    if (d == economy_helper::EXCHANGE_OFFER_2.get_unit_value()) return 15;
    if (d == economy_helper::EXCHANGE_OFFER_3.get_unit_value()) return 25;
    if (d == 0.005f) return 3;   // race chest, first base rate
    if (d == 0.015f) return 10;  // race chest, second base rate
    if (d == 0.0004f) return 2;  // short airtime bonus
    if (d == 0.002f) return 3;   // long airtime bonus
    if (d < 0.09f) return 1;
    if (d <= 0.1f) return 5;
    if (d <= 1.f) return 7;
    return 30;
}

int effect_earning::coin_level_factor(int level) {
    int f = level / 4;
    if (f < 1) f = 1;
    if (f > 4) f = 4;
    return f;
}

int effect_earning::count_for_gold(float d) {
    if (d <= 0.1f) return 4;
    if (d <= 2.f) return 10;
    if (d <= 5.f) return 15;
    if (d <= 10.f) return 20;
    if (d <= 20.f) return 25;
    if (d <= 50.f) return 30;
    return 35;
}

int effect_earning::count_for_exp(float d) {
    if (d == economy_helper::EXCHANGE_OFFER_1.get_unit_value()) return 2;
    if (d == economy_helper::EXCHANGE_OFFER_2.get_unit_value()) return 3;
    if (d == economy_helper::EXCHANGE_OFFER_3.get_unit_value()) return 4;
    if (d == 0.0004f) return 1;
    if (d == 0.002f) return 2;
    if (d < 0.09f) return 1;
    if (d <= 0.1f) return 5;
    if (d <= 2.f) return 10;
    if (d <= 5.f) return 15;
    if (d <= 10.f) return 17;
    if (d <= 20.f) return 20;
    if (d <= 50.f) return 25;
    return 30;
}

int effect_earning::particle_count(earning_type type, float dollars) {
    switch (type) {
        case earning_type::COIN:
            return count_for_coins(dollars) * coin_level_factor(economy_helper::get_current_level().level);
        case earning_type::GOLD:
            return count_for_gold(dollars);
        case earning_type::EXP:
            return count_for_exp(dollars);
        case earning_type::FUEL:
            return 3;
        case earning_type::NONE:
            break;
    }
    return 0;
}

std::string effect_earning::template_path(earning_type type) {
    switch (type) {
        case earning_type::COIN:
            return kCoinTemplate;
        case earning_type::GOLD:
            return kGoldTemplate;
        case earning_type::EXP:
            return kExpTemplate;
        case earning_type::FUEL:
            return kFuelTemplate;
        case earning_type::NONE:
            break;
    }
    return {};
}

std::vector<float> effect_earning::wave_delays(int n) {
    std::vector<float> out;
    if (n <= 0) return out;
    out.reserve(static_cast<std::size_t>(n));
    float delay = 0.f;
    for (int k = 0; k < n; ++k) {
        // The first wave has eleven particles; every further wave has ten and starts 0.1 s later.
        if (k >= 11 && (k - 11) % 10 == 0) delay += 0.1f;
        out.push_back(delay);
    }
    return out;
}

float effect_earning::last_wave_delay(int n) {
    const int groups = (n + 9) / 10;
    float delay = 0.f;
    for (int g = 1; g < groups; ++g) delay += 0.1f;
    return delay;
}

float effect_earning::burst_base(float height) { return height / 900.f * 12.f; }

float effect_earning::flight_duration(float distance, float height) {
    const int half = static_cast<int>(height) / 2;
    return distance / static_cast<float>(half) * 0.5f;
}

float effect_earning::random_force_scale() { return static_cast<float>(helper::random(1, 20)) / 10.f; }

// ---------------------------------------------------------------------------------------------------------
// One particle

bool effect_earning::has_finish_point() const { return finish_point.get() != nullptr; }

void effect_earning::init_or_refresh(engine::Vec3 point, engine::GameObject* target, double value) {
    // A reused particle starts afresh: nothing of its previous use may fly it later.
    stop_own(wave_routine_, this);
    stop_own(flight_routine_, this);
    engine::Tween::stop_all(game_object());

    finish_point = target;
    start_position = point;
    value_bring = value;
    game_object()->set_active(true);
    is_flying = true;

    wave_routine_ = start_routine(start_wave());
    flight_routine_ = start_routine(flight_after(fly_delay + time_start_wave));
}

engine::Routine effect_earning::start_wave() {
    while (!has_finish_point()) co_await engine::wait_seconds(0.1);

    transform()->set_position(start_position);
    effect_earning_body* b = get_component<effect_earning_body>();
    if (!b) b = game_object()->add_component<effect_earning_body>();
    body = b;
    b->mass = 0.001f;
    b->gravity_scale = -0.5f;
    b->angular_drag = 0.f;
    b->set_static(true);
    set_pictures_enabled(false);

    co_await engine::wait_seconds(static_cast<double>(time_start_wave));

    if (effect_earning_body* live = body.get()) live->set_static(false);
    set_pictures_enabled(true);
    burst(burst_base(screen_height()));
}

engine::Routine effect_earning::flight_after(float seconds) {
    co_await engine::wait_seconds(static_cast<double>(seconds));
    fly_to_finish();
}

void effect_earning::burst(float base) {
    effect_earning_body* b = body.get();
    if (!b) return;
    const int r = helper::random_not_duplicate(5, 8);
    const int t = helper::random(10, 20);
    const float force = static_cast<float>(t) / 10.f * base;
    const engine::Vec2 vertical =
        (r == 5 || r == 6 || burst_up_only) ? engine::Vec2{0.f, 1.f} : engine::Vec2{0.f, -1.f};
    const engine::Vec2 horizontal = (r == 5 || r == 7) ? engine::Vec2{-1.f, 0.f} : engine::Vec2{1.f, 0.f};
    // The force is sized in screen pixels; the body moves in canvas units.
    const float per_unit = 1.f / canvas_scale();
    b->add_force(vertical * force * random_force_scale() * per_unit);
    b->add_force(horizontal * force * random_force_scale() * per_unit);
}

void effect_earning::fly_to_finish() {
    engine::GameObject* target = finish_point.get();
    if (!target) return;
    if (effect_earning_body* b = get_component<effect_earning_body>()) engine::destroy(b);
    body = nullptr;

    const engine::Vec3 to = target->transform()->position();
    const engine::Vec3 from = transform()->position();
    const float distance = engine::Vec2::distance(from.xy(), to.xy()) * canvas_scale();
    const float duration = flight_duration(distance, screen_height());
    engine::Tween::move_to(game_object(), to, duration, "easeOutExpo", true);
}

void effect_earning::check_arrival() {
    engine::GameObject* target = finish_point.get();
    if (!target) {
        helper::LOG_EDITOR("DETECT FINISH POINT DESTROY");
        disable_effect();
        return;
    }
    float half_height = 0.f;
    if (auto* rt = target->get_component<engine::RectTransform>()) half_height = rt->rect().h / 2.f;
    const float distance =
        engine::Vec2::distance(transform()->position().xy(), target->transform()->position().xy());
    if (distance < half_height) disable_effect();
}

void effect_earning::disable_effect() {
    is_flying = false;
    game_object()->set_active(false);

    engine::GameObject* target = finish_point.get();
    if (target && !target->get_component<effect_zoom_v1>()) {
        auto* zoom = target->add_component<effect_zoom_v1>();
        zoom->scale_begin = 1.f;
        zoom->scale_end = 1.2f;
        zoom->time_duration = 0.1f;
    }

    switch (type) {
        case earning_type::COIN:
            // The wallet was credited by the caller; without a shop screen there is no counter to move.
            if (shop_GUI* shop = shop_GUI::Instance.get()) shop->set_money_text(0, value_bring, 0);
            break;
        case earning_type::GOLD:
            if (shop_GUI* shop = shop_GUI::Instance.get()) shop->set_money_text(value_bring, 0, 0);
            break;
        case earning_type::EXP:
            if (shop_GUI* shop = shop_GUI::Instance.get()) shop->set_money_text(0, 0, value_bring);
            break;
        case earning_type::FUEL:
            on_fuel_landed.emit(static_cast<float>(value_bring));
            break;
        case earning_type::NONE:
            break;
    }

    engine::Tween::stop_all(game_object());
}

void effect_earning::update() {
    if (is_flying) check_arrival();
}

void effect_earning::on_disable() {
    // A particle put away (or hidden with its canvas) never flies on a schedule of an earlier use.
    stop_own(wave_routine_, this);
    stop_own(flight_routine_, this);
}

void effect_earning::set_pictures_enabled(bool on) {
    for (engine::Graphic* g : game_object()->get_components_in_children<engine::Graphic>(true))
        g->set_enabled(on);
}

}  // namespace game
