#include "game/ui/effect_earning_controller.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/core/helper.h"
#include "game/core/resources_controller_v1.h"
#include "game/ui/effect_coins_text.h"
#include "game/ui/effect_earning.h"

namespace game {

engine::Ref<effect_earning_controller> effect_earning_controller::Instance;

namespace {

std::string particle_name(earning_type type, int count_use) {
    return std::string(earning_type_name(type)) + "(" + std::to_string(count_use) + ")";
}

std::string text_name(int count_use) { return "text(" + std::to_string(count_use) + ")"; }

}  // namespace

void effect_earning_controller::awake() { Instance = this; }

effect_earning_controller* effect_earning_controller::init_or_refresh() {
    engine::GameObject* gui = helper::GUI();
    if (!gui) {
        engine::Log::warning("effect_earning_controller: the scene has no canvas for flying rewards");
        return nullptr;
    }
    auto* controller = gui->get_component<effect_earning_controller>();
    if (!controller) controller = gui->add_component<effect_earning_controller>();
    controller->ensure_container();
    controller->refresh_position();
    return controller;
}

void effect_earning_controller::ensure_container() {
    if (effect_earning_container) return;
    engine::GameObject* c = resources_controller_v1::load_prefab_CLONE(kContainerTemplate, transform(), true);
    if (!c) {
        // Without its template the container is a plain object: the effect still works.
        c = engine::GameObject::create("effect_container(0)", transform());
    }
    effect_earning_container = c;
}

void effect_earning_controller::refresh_position() {
    if (engine::GameObject* c = effect_earning_container.get()) c->transform()->set_as_last_sibling();
}

effect_coins_text* effect_earning_controller::get_effect_text() {
    engine::GameObject* container = effect_earning_container.get();
    if (!container) return nullptr;
    for (engine::Transform* child : container->transform()->children()) {
        // Children without a text component (the particles) are not texts to take.
        auto* text = child->game_object()->get_component<effect_coins_text>();
        if (!text || text->is_active_and_enabled()) continue;
        text->count_use += 1;
        text->game_object()->set_name(text_name(text->count_use));
        return text;
    }
    engine::GameObject* made =
        resources_controller_v1::load_prefab_CLONE(kTextTemplate, container->transform(), true);
    if (!made) return nullptr;
    auto* text = made->get_component<effect_coins_text>();
    if (!text) return nullptr;
    text->count_use = 1;
    made->set_name(text_name(1));
    return text;
}

std::vector<effect_earning*> effect_earning_controller::get_list_new_or_reuse_effect_earning(
    earning_type type, int count, const std::string& template_path) {
    std::vector<effect_earning*> list;
    engine::GameObject* container = effect_earning_container.get();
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
        engine::GameObject* first_new = nullptr;
        if (list.empty())
            first_new =
                resources_controller_v1::load_prefab_CLONE(template_path, container->transform(), true);
        else
            first_new = engine::instantiate(list.front()->game_object(), container->transform());
        auto* first = first_new ? first_new->get_component<effect_earning>() : nullptr;
        if (first) {
            first->type = type;
            first->count_use = 1;
            first_new->set_name(particle_name(type, 1));
            list.push_back(first);
            while (static_cast<int>(list.size()) < count) {
                engine::GameObject* copy = engine::instantiate(first_new, container->transform());
                auto* p = copy ? copy->get_component<effect_earning>() : nullptr;
                if (!p) break;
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

engine::Vec3 effect_earning_controller::world_to_canvas_point(engine::Vec3 world) {
    engine::Camera* camera = engine::Camera::main();
    engine::GameObject* gui = helper::GUI();
    engine::Canvas* canvas = gui ? gui->get_component<engine::Canvas>() : nullptr;
    if (!camera || !canvas) return world;
    const engine::Vec3 screen = camera->world_to_screen_point(world);
    const engine::Vec2 reference = engine::Canvas::output_to_reference(screen.xy());
    return canvas->canvas_to_world(engine::Canvas::screen_to_canvas(reference));
}

}  // namespace game
