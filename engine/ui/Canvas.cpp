/*
 * Places root canvases, finds the canvas that governs an object by climbing its parents, and
 * converts between coordinate spaces. Output conversions rest on Letterbox, while world
 * conversions go through the canvas's own transform.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"

namespace engine {

void Canvas::awake() {
    // A root canvas covers the reference screen: its centre sits at the screen's centre.
    Transform* t = transform();
    if (!t->parent())
        t->set_local_position({kReferenceWidth / 2, kReferenceHeight / 2, t->local_position().z});
}

Canvas* Canvas::root_canvas_of(const GameObject* obj) {
    // Overwritten at each canvas met on the way up, so the last one found is the outermost;
    // disabled canvases count too.
    Canvas* found = nullptr;
    for (const GameObject* g = obj; g;) {
        if (auto* c = g->get_component<Canvas>()) found = c;
        Transform* p = g->transform()->parent();
        g = p ? p->game_object() : nullptr;
    }
    return found;
}

int Canvas::drawing_order_of(const GameObject* obj) {
    for (const GameObject* g = obj; g;) {
        Transform* p = g->transform()->parent();
        // A disabled canvas, or a nested one without override sorting, is passed over. An object
        // in a plain canvas of order 5 nested in a root of order 2 draws at 2.
        if (auto* c = g->get_component<Canvas>(); c && c->enabled() && (!p || c->override_sorting()))
            return c->sort_order();
        g = p ? p->game_object() : nullptr;
    }
    return 0;
}

float Canvas::scale_for(Vec2 output_size) { return Letterbox::of(output_size).scale; }

Vec2 Canvas::offset_for(Vec2 output_size) { return Letterbox::of(output_size).offset; }

Vec2 Canvas::reference_to_output(Vec2 p) { return Letterbox::of(screen_size()).to_output(p); }

Vec2 Canvas::output_to_reference(Vec2 p) { return Letterbox::of(screen_size()).to_reference(p); }

// Local coordinates start at the canvas's centre and canvas space at its bottom left, so the local
// origin maps to (640, 360).
Vec2 Canvas::world_to_canvas(Vec3 world) const {
    Vec3 l = transform()->inverse_transform_point(world);
    return {l.x + kReferenceWidth / 2, l.y + kReferenceHeight / 2};
}

Vec3 Canvas::canvas_to_world(Vec2 p) const {
    return transform()->transform_point({p.x - kReferenceWidth / 2, p.y - kReferenceHeight / 2, 0});
}

}  // namespace engine
