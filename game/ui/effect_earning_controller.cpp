#include "game/ui/effect_earning_controller.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/core/helper.h"
#include "game/core/resources_controller_v1.h"
#include "game/ui/effect_earning_templates.h"

namespace game {

void effect_earning_controller::awake() { take_instance(); }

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
    build_templates();
}

void effect_earning_controller::build_templates() {
    // The first reward of a scene would otherwise build its templates in the frame it is picked up: the
    // text, the particles and their pictures are dozens of objects. Built now, with the pool, that frame
    // only copies them. Building a template adds nothing to the scene, so nothing on screen changes.
    for (const char* path : {kTextTemplate, effect_earning_templates::kCoin, effect_earning_templates::kGold,
                             effect_earning_templates::kExp, effect_earning_templates::kFuel})
        resources_controller_v1::load_prefab(path);
}

void effect_earning_controller::refresh_position() {
    if (engine::GameObject* c = effect_earning_container.get()) c->transform()->set_as_last_sibling();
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
