#include "engine/render/TerrainRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"

namespace engine {

void TerrainRenderer::draw(Painter& p, const Camera& cam) {
    Transform* t = transform();
    if (!t || points_.size() < 2) return;
    Rect view = cam.world_view_rect();
    float margin = view.w * 0.05f + 1.f;
    std::vector<Vec2> fill, stripe;
    auto scr = [&](Vec2 w) { return cam.world_to_screen_point(Vec3(w)).xy(); };
    Vec2 prev = t->transform_point(Vec3(points_[0])).xy();
    float bottom_prev = t->transform_point(Vec3(points_[0].x, bottom_y_)).y;
    for (size_t i = 1; i < points_.size(); ++i) {
        Vec2 cur = t->transform_point(Vec3(points_[i])).xy();
        float bottom_cur = t->transform_point(Vec3(points_[i].x, bottom_y_)).y;
        float lo = prev.x < cur.x ? prev.x : cur.x, hi = prev.x < cur.x ? cur.x : prev.x;
        if (hi >= view.x - margin && lo <= view.x + view.w + margin) {
            Vec2 a = scr(prev), b = scr(cur), c = scr({cur.x, bottom_cur}), d = scr({prev.x, bottom_prev});
            // Neighbouring quads overlap by a pixel: the rasteriser leaves hairline seams on shared edges.
            a.x -= 0.5f;
            d.x -= 0.5f;
            b.x += 0.5f;
            c.x += 0.5f;
            fill.insert(fill.end(), {a, b, c, a, c, d});
            if (stripe_width_ > 0) {
                Vec2 e = scr({cur.x, cur.y - stripe_width_}), f = scr({prev.x, prev.y - stripe_width_});
                stripe.insert(stripe.end(), {a, b, e, a, e, f});
            }
        }
        prev = cur;
        bottom_prev = bottom_cur;
    }
    if (!fill.empty()) p.fill_triangles(fill, fill_color_);
    if (!stripe.empty()) p.fill_triangles(stripe, stripe_color_);
}

}  // namespace engine
