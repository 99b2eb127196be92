/*
 * Draws one sprite by turning its local shape into screen points and handing them to the Painter.
 * The draw method first rejects sprites that lie wholly off screen, then branches on the shape.
 * Rectangles, rounded rectangles, polygons and uneven circles pass each outline point through
 * to_screen, which applies offset, flip, transform and camera in that order. Images and even
 * circles pass only their centre through it and scale their size by hand.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

void SpriteRenderer::set_image(std::shared_ptr<const ImageData> img) {
    image_ = std::move(img);
    // Happens for a null image too, in which case draw shows nothing.
    shape_ = SpriteShape::Image;
}

namespace {
// Outline of a rounded rectangle of half size (hx, hy), counter-clockwise.
std::vector<Vec2> rounded_rect(float hx, float hy, float r) {
    // Limits the radius to the shorter half side: half sizes 2 and 0.5 turn a radius of 1 into
    // 0.5. std::clamp needs an upper bound of at least 0, so callers must pass non-negative half
    // sizes.
    r = std::clamp(r, 0.f, std::min(hx, hy));
    std::vector<Vec2> out;
    const int seg = 6;
    const Vec2 centers[4] = {{hx - r, -hy + r}, {hx - r, hy - r}, {-hx + r, hy - r}, {-hx + r, -hy + r}};
    for (int c = 0; c < 4; ++c) {
        // Corner c sweeps 90 degrees from here, starting at -90 for the lower right. Both ends are
        // included, so each corner adds 7 points and the outline has 28.
        float a0 = (-90.f + 90.f * static_cast<float>(c)) * math::deg2rad;
        for (int i = 0; i <= seg; ++i) {
            float a = a0 + (90.f * math::deg2rad) * static_cast<float>(i) / static_cast<float>(seg);
            out.push_back({centers[c].x + r * std::cos(a), centers[c].y + r * std::sin(a)});
        }
    }
    return out;
}
}  // namespace

void SpriteRenderer::draw(Painter& p, const Camera& cam) {
    Transform* t = transform();
    if (!t) return;
    float hx = size_.x * 0.5f, hy = size_.y * 0.5f;
    auto to_screen = [&](Vec2 local) {
        // The offset is added before the flip, so flipping mirrors it as well: an offset of 0.5
        // ends up at -0.5.
        Vec2 l = local + offset_;
        if (flip_x_) l.x = -l.x;
        return cam.world_to_screen_point(t->transform_point(Vec3(l))).xy();
    };
    Vec3 s = t->lossy_scale();
    float ppu = static_cast<float>(p.height()) / cam.view_height();
    // Skip what lies wholly off screen.
    {
        Vec2 c = to_screen({0, 0});
        // The full longer side is used rather than half, which leaves room for any rotation: a 2
        // by 2 sprite has corners 1.41 from its centre, within a reach of 2.
        float reach = std::max(std::fabs(size_.x * s.x), std::fabs(size_.y * s.y)) * ppu;
        if (shape_ == SpriteShape::Polygon)
            for (const Vec2& q : polygon_)
                reach = std::max(reach, q.length() * std::max(std::fabs(s.x), std::fabs(s.y)) * ppu);
        reach += std::max(std::fabs(offset_.x), std::fabs(offset_.y)) * ppu;
        if (c.x + reach < 0 || c.y + reach < 0 || c.x - reach > static_cast<float>(p.width()) ||
            c.y - reach > static_cast<float>(p.height()))
            return;
    }
    switch (shape_) {
        case SpriteShape::Image: {
            if (!image_) return;
            Vec2 c = to_screen({0, 0});
            float w = std::fabs(size_.x * s.x) * ppu, h = std::fabs(size_.y * s.y) * ppu;
            p.draw_image(*image_, {c.x - w / 2, c.y - h / 2, w, h}, t->rotation_raw(), color_, flip_x_);
            break;
        }
        case SpriteShape::Rectangle: {
            std::vector<Vec2> pts = {to_screen({-hx, -hy}), to_screen({hx, -hy}), to_screen({hx, hy}),
                                     to_screen({-hx, hy})};
            p.fill_polygon(pts, color_);
            break;
        }
        case SpriteShape::RoundedRectangle: {
            std::vector<Vec2> pts;
            for (Vec2 q : rounded_rect(std::fabs(hx), std::fabs(hy), corner_radius_))
                pts.push_back(to_screen(q));
            p.fill_polygon(pts, color_);
            break;
        }
        case SpriteShape::Circle: {
            // Compares the scaled sizes, so size (2, 1) with scale (1, 2) still counts as a true
            // circle. Anything else becomes a 32-point ellipse that can follow the rotation.
            if (std::fabs(std::fabs(s.x * size_.x) - std::fabs(s.y * size_.y)) < 1e-4f) {
                p.fill_circle(to_screen({0, 0}), std::fabs(hx * s.x) * ppu, color_);
            } else {
                std::vector<Vec2> pts;
                for (int i = 0; i < 32; ++i) {
                    float a = static_cast<float>(i) * (360.f / 32.f) * math::deg2rad;
                    pts.push_back(to_screen({hx * std::cos(a), hy * std::sin(a)}));
                }
                p.fill_polygon(pts, color_);
            }
            break;
        }
        case SpriteShape::Polygon: {
            if (polygon_.size() < 3) return;
            std::vector<Vec2> pts;
            for (Vec2 q : polygon_) pts.push_back(to_screen(q));
            p.fill_polygon(pts, color_);
            break;
        }
    }
}

}  // namespace engine
