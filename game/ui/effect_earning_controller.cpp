#include "game/ui/effect_earning_controller.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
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
    if (!ahead_.holder) make_copies_ahead();
}

void effect_earning_controller::make_copies_ahead() {
    // A pickup would otherwise build the templates (the first one of a scene) and copy them in its own
    // frame. The copies wait inactive in a holder of their own, outside the container, so the pool's
    // child order, its names and what is drawn stay as if they were made at the pickup: a copy joins the
    // container (at its end) and wakes only when it is taken.
    // Those of a holder gone since are let go (assigning a fresh record would keep them: a copy, or an
    // assignment, of the record leaves it as it is).
    ahead_.by_template.clear();
    engine::GameObject* holder = engine::GameObject::create("effect_copies_ahead", transform());
    holder->set_active(false);
    ahead_.holder = holder;
    for (const char* path : {kTextTemplate, effect_earning_templates::kCoin, effect_earning_templates::kGold,
                             effect_earning_templates::kExp, effect_earning_templates::kFuel}) {
        engine::GameObject* original = resources_controller_v1::load_prefab(path);
        if (!original) continue;
        auto& copies = ahead_.by_template.emplace_back(path, std::vector<engine::Ref<engine::GameObject>>{});
        for (int k = 0; k < kCopiesAhead; ++k)
            copies.second.emplace_back(engine::instantiate(original, holder->transform()));
    }
}

engine::GameObject* effect_earning_controller::take_fresh_copy(const std::string& path) {
    engine::GameObject* container = effect_earning_container.get();
    if (!container) return nullptr;
    for (auto& [template_path, copies] : ahead_.by_template) {
        if (template_path != path) continue;
        while (!copies.empty()) {
            engine::GameObject* copy = copies.back().get();
            copies.pop_back();
            // A copy destroyed meanwhile (with the holder, say) is passed over.
            if (!copy || copy->is_destroy_pending()) continue;
            // Its local placement is the template's, as a copy made under the container has it.
            copy->transform()->set_parent(container->transform(), false);
            copy->set_active(true);
            return copy;
        }
        break;
    }
    return resources_controller_v1::load_prefab_CLONE(path, container->transform(), true);
}

void effect_earning_controller::refresh_position() {
    if (engine::GameObject* c = effect_earning_container.get()) c->transform()->set_as_last_sibling();
}

engine::Vec3 effect_earning_controller::world_to_canvas_point(engine::Vec3 world) {
    engine::Camera* camera = engine::Camera::main();
    engine::GameObject* gui = helper::GUI();
    engine::Canvas* canvas = gui ? gui->get_component<engine::Canvas>() : nullptr;
    if (!camera || !canvas) return world;
    // The output's size is read once, for the camera's projection and for the letterbox alike.
    const engine::Vec2 output = engine::screen_size();
    const engine::Vec3 screen = camera->world_to_screen_point(world, output);
    const engine::Vec2 reference = engine::Letterbox::of(output).to_reference(screen.xy());
    return canvas->canvas_to_world(engine::Canvas::screen_to_canvas(reference));
}

}  // namespace game
