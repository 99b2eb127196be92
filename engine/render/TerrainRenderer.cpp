#include "engine/render/TerrainRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"

namespace engine {

namespace {
Color darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The band of thickness `w` pixels under a screen polyline, offset along each point's normal (the mean
// of its two segments' normals), as one outline: along the top, then back along the offset line.
std::vector<Vec2> band_under(const std::vector<Vec2>& top, float w) {
    std::vector<Vec2> out(top);
    out.reserve(top.size() * 2);
    for (size_t k = top.size(); k-- > 0;) {
        Vec2 before = top[k > 0 ? k - 1 : k], after = top[k + 1 < top.size() ? k + 1 : k];
        Vec2 d = (after - before).normalized();
        // Screen y runs down: the normal pointing into the ground is (-d.y, d.x) turned down.
        Vec2 n{-d.y, d.x};
        if (n.y < 0) n = n * -1.f;
        out.push_back(top[k] + n * w);
    }
    return out;
}
}  // namespace

bool TerrainRenderer::visible_ground(const Painter& p, const Camera& cam, std::vector<Vec2>& top,
                                     float& bottom) const {
    Transform* t = transform();
    if (!t || points_.size() < 2) return false;
    Rect view = cam.world_view_rect();
    float margin = view.w * 0.05f + 1.f;
    auto scr = [&](Vec2 w) { return cam.world_to_screen_point(Vec3(w)).xy(); };
    // The visible stretch of the surface, one point beyond each side.
    top.clear();
    bottom = 0;
    // The surface runs left to right: when the object keeps it so (not turned, not mirrored), the visible
    // stretch is found by halving instead of walking the whole map.
    size_t first = 0, last = points_.size();
    const float lo = view.x - margin, hi = view.x + view.w + margin;
    auto world_x = [&](size_t i) { return t->transform_point(Vec3(points_[i])).x; };
    if (t->rotation_raw() == 0 && increasing_x() && world_x(0) < world_x(points_.size() - 1)) {
        // The first point whose next one reaches the view's left edge, the last whose previous one is
        // still left of its right edge.
        size_t a = 0, b = points_.size() - 1;
        while (a < b) {
            const size_t m = (a + b) / 2;
            if (world_x(m + 1) < lo) a = m + 1; else b = m;
        }
        first = a;
        a = first, b = points_.size();
        while (a < b) {
            const size_t m = (a + b) / 2;
            if (m == 0 || world_x(m - 1) <= hi) a = m + 1; else b = m;
        }
        last = a;
    }
    for (size_t i = first; i < last; ++i) {
        Vec2 cur = t->transform_point(Vec3(points_[i])).xy();
        Vec2 next = i + 1 < points_.size() ? t->transform_point(Vec3(points_[i + 1])).xy() : cur;
        Vec2 prev = i > 0 ? t->transform_point(Vec3(points_[i - 1])).xy() : cur;
        if (next.x < view.x - margin || prev.x > view.x + view.w + margin) continue;
        top.push_back(scr(cur));
        bottom = std::max(bottom, scr({cur.x, t->transform_point(Vec3(points_[i].x, bottom_y_)).y}).y);
    }
    if (top.size() < 2) return false;
    bottom = std::min(bottom, static_cast<float>(p.height()) + 2.f);
    return true;
}

bool TerrainRenderer::increasing_x() const {
    if (increasing_checked_ != points_.size() || increasing_data_ != points_.data()) {
        increasing_checked_ = points_.size();
        increasing_data_ = points_.data();
        increasing_ = std::is_sorted(points_.begin(), points_.end(),
                                     [](const Vec2& a, const Vec2& b) { return a.x < b.x; });
    }
    return increasing_;
}

bool TerrainRenderer::opaque() const {
    if (fill_color_.a < 1) return false;
    if (!texture_) return true;
    // Checked once per picture.
    if (opaque_checked_ != texture_.get()) {
        opaque_checked_ = texture_.get();
        opaque_texture_ = texture_->width > 0 && texture_->height > 0 &&
                          texture_->rgba.size() >= static_cast<size_t>(texture_->width) *
                                                       static_cast<size_t>(texture_->height) * 4;
        for (size_t i = 3; opaque_texture_ && i < texture_->rgba.size(); i += 4)
            opaque_texture_ = texture_->rgba[i] == 255;
    }
    return opaque_texture_;
}

float TerrainRenderer::covers_below(const Painter& p, const Camera& cam) const {
    const float h = static_cast<float>(p.height());
    std::vector<Vec2> top;
    float bottom = 0;
    if (!is_active_and_enabled() || !opaque() || !visible_ground(p, cam, top, bottom)) return h;
    // The ground must reach past both sides and the bottom; below its highest point it covers every
    // column, a pixel of anti-aliased edge left to what is behind.
    if (bottom < h || top.front().x > 0 || top.back().x < static_cast<float>(p.width())) return h;
    float lowest = top.front().y;
    for (const Vec2& q : top) lowest = std::max(lowest, q.y);
    return std::clamp(std::ceil(lowest) + 1, 0.f, h);
}

void TerrainRenderer::draw(Painter& p, const Camera& cam) {
    Transform* t = transform();
    std::vector<Vec2> top;
    float bottom = 0;
    if (!visible_ground(p, cam, top, bottom)) return;
    auto scr = [&](Vec2 w) { return cam.world_to_screen_point(Vec3(w)).xy(); };

    std::vector<Vec2> ground(top);
    ground.push_back({top.back().x, bottom});
    ground.push_back({top.front().x, bottom});
    if (texture_) {
        const float ppu = cam.pixels_per_unit();
        const float scale = ppu / std::max(1e-3f, texels_per_unit_);
        // The picture is fixed to the world: texel (0, 0) sits at the world's origin.
        p.fill_polygon_tiled(ground, *texture_, scr(t->transform_point(Vec3(0, 0, 0)).xy()), scale,
                             fill_color_);
    } else {
        p.fill_polygon(ground, fill_color_);
    }
    if (stripe_width_ > 0) {
        const float w = stripe_width_ * cam.pixels_per_unit();
        p.fill_polygon(band_under(top, w * 1.45f), darker(fill_color_, 0.55f));
        p.fill_polygon(band_under(top, w), stripe_color_);
        // A lighter lip along the very top catches the light.
        Color lip = Color::lerp(stripe_color_, Color::white(), 0.28f);
        p.fill_polygon(band_under(top, std::max(1.5f, w * 0.22f)), lip);
    }
}

}  // namespace engine
