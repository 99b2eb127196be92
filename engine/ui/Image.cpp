#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

void add_arc(std::vector<Vec2>& out, Vec2 c, float rx, float ry, float a0, float a1, int segments) {
    for (int i = 0; i <= segments; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
}

// The outline of a shape in its local rectangle, counter-clockwise.
std::vector<Vec2> outline(Image::Shape shape, Rect r, float radius) {
    std::vector<Vec2> out;
    Vec2 c = r.center();
    switch (shape) {
        case Image::Shape::Rect:
            out = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
            break;
        case Image::Shape::Ring:  // the outer edge; rings are drawn by the caller
        case Image::Shape::Circle:
            add_arc(out, c, r.w / 2, r.h / 2, 0, 2 * kPi, 64);
            out.pop_back();
            break;
        case Image::Shape::RoundedRect: {
            float rad = std::max(0.f, std::min({radius, r.w / 2, r.h / 2}));
            add_arc(out, {r.x + r.w - rad, r.y + rad}, rad, rad, -kPi / 2, 0, 8);
            add_arc(out, {r.x + r.w - rad, r.y + r.h - rad}, rad, rad, 0, kPi / 2, 8);
            add_arc(out, {r.x + rad, r.y + r.h - rad}, rad, rad, kPi / 2, kPi, 8);
            add_arc(out, {r.x + rad, r.y + rad}, rad, rad, kPi, 1.5f * kPi, 8);
            break;
        }
    }
    return out;
}

// Keeps the part of a polygon where dot(p, n) <= d (Sutherland-Hodgman against one half-plane).
std::vector<Vec2> clip_half_plane(const std::vector<Vec2>& poly, Vec2 n, float d) {
    std::vector<Vec2> out;
    size_t count = poly.size();
    for (size_t i = 0; i < count; ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % count];
        float da = Vec2::dot(a, n) - d, db = Vec2::dot(b, n) - d;
        if (da <= 0) out.push_back(a);
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            float t = da / (da - db);
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

// The part of a star-shaped outline (around c) swept from angle `start` over `sweep` radians
// (negative: clockwise), as a polygon fanning from c.
std::vector<Vec2> radial_clip(const std::vector<Vec2>& poly, Vec2 c, float start, float sweep) {
    float dir = sweep < 0 ? -1.f : 1.f;
    float span = std::fabs(sweep);
    auto param = [&](Vec2 p) {
        float a = std::atan2(p.y - c.y, p.x - c.x);
        float u = (a - start) * dir;
        u = std::fmod(u, 2 * kPi);
        if (u < 0) u += 2 * kPi;
        return u;
    };
    // Where a ray from c at angle a leaves the outline.
    auto hit = [&](float a) {
        Vec2 d{std::cos(a), std::sin(a)};
        float best = 0;
        for (size_t i = 0; i < poly.size(); ++i) {
            Vec2 p = poly[i] - c, q = poly[(i + 1) % poly.size()] - c;
            Vec2 e = q - p;
            float den = d.x * e.y - d.y * e.x;
            if (std::fabs(den) < 1e-9f) continue;
            float t = (p.x * e.y - p.y * e.x) / den;
            float s = (p.x * d.y - p.y * d.x) / den;
            if (t >= 0 && s >= -1e-5f && s <= 1 + 1e-5f) best = std::max(best, t);
        }
        return c + d * best;
    };
    std::vector<std::pair<float, Vec2>> pts;
    for (Vec2 p : poly) {
        float u = param(p);
        if (u > 0 && u < span) pts.push_back({u, p});
    }
    std::sort(pts.begin(), pts.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Vec2> out{c, hit(start)};
    for (auto& [u, p] : pts) out.push_back(p);
    out.push_back(hit(start + sweep));
    return out;
}

float radial_start(int origin) {
    switch (origin) {
        case Image::RadialRight:
            return 0;
        case Image::RadialTop:
            return kPi / 2;
        case Image::RadialLeft:
            return kPi;
        default:
            return -kPi / 2;
    }
}

// A copy of a sprite with the pixels outside a radial fill made transparent, cached per fill step.
std::shared_ptr<ImageData> radial_masked(const ImageData& src, float amount, int origin, bool clockwise) {
    // A full cache is set aside rather than emptied: a frame may still hold its pictures to draw them.
    static std::map<std::tuple<std::uint64_t, int, int, bool>, std::shared_ptr<ImageData>> cache, retired;
    int step = static_cast<int>(std::lround(amount * 128));
    auto key = std::make_tuple(src.id, step, origin, clockwise);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.size() > 64) retired = std::exchange(cache, {});
    auto img = std::make_shared<ImageData>(src);
    img->id = ImageData::next_id();
    float start = radial_start(origin);
    float span = 2 * kPi * static_cast<float>(step) / 128.f;
    float cx = static_cast<float>(src.width) / 2, cy = static_cast<float>(src.height) / 2;
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            // Image rows go down; angles are measured with y up.
            float a = std::atan2(cy - (static_cast<float>(y) + 0.5f), static_cast<float>(x) + 0.5f - cx);
            float u = (a - start) * (clockwise ? -1.f : 1.f);
            u = std::fmod(u, 2 * kPi);
            if (u < 0) u += 2 * kPi;
            if (u > span)
                img->rgba[(static_cast<size_t>(y) * static_cast<size_t>(src.width) + static_cast<size_t>(x)) *
                              4 +
                          3] = 0;
        }
    cache[key] = img;
    return img;
}

// The sprite's shape in white, alpha kept: tinted, it draws an outline or shadow in the effect's colour.
std::shared_ptr<ImageData> silhouette(const ImageData& src) {
    static std::map<std::uint64_t, std::shared_ptr<ImageData>> cache, retired;
    if (auto it = cache.find(src.id); it != cache.end()) return it->second;
    if (cache.size() > 64) retired = std::exchange(cache, {});
    auto img = std::make_shared<ImageData>(src);
    img->id = ImageData::next_id();
    for (size_t i = 0; i + 3 < img->rgba.size(); i += 4)
        img->rgba[i] = img->rgba[i + 1] = img->rgba[i + 2] = 255;
    cache[src.id] = img;
    return img;
}

Rect intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
}  // namespace

void Image::set_fill_amount(float f) { fill_amount_ = math::clamp01(f); }

void Image::draw(UiDrawContext& ctx) const {
    if (!rect_transform()) return;
    Color c = draw_color(ctx);
    if (c.a <= 0) return;
    for (const EffectLayer& layer : effect_layers(ctx, c))
        draw_copy(ctx, layer.color, layer.offset, !layer.own);
}

void Image::draw_copy(UiDrawContext& ctx, Color c, Vec2 shift, bool effect) const {
    RectTransform* rt = rect_transform();
    Rect r = rt->rect();
    bool filled = type_ == Type::Filled;
    if (filled && fill_amount_ <= 0) return;
    bool full = !filled || fill_amount_ >= 1;
    // The object's local space maps to the output by one affine map: found from three points, it spares
    // walking the hierarchy for every point of an outline.
    const Vec2 origin = ctx.to_output(rt->local_to_screen({0, 0}));
    const Vec2 ax = ctx.to_output(rt->local_to_screen({1, 0})) - origin;
    const Vec2 ay = ctx.to_output(rt->local_to_screen({0, 1})) - origin;
    auto to_out = [&](Vec2 local) { return origin + ax * local.x + ay * local.y + shift; };
    Canvas* canvas = rt->canvas();
    float rotation = transform()->rotation_raw() - (canvas ? canvas->transform()->rotation_raw() : 0.f);
    bool rotated = std::fabs(math::delta_angle(0, rotation)) > 1e-3f;
    Vec3 ls = transform()->lossy_scale();

    if (sprite_ && sprite_->width > 0 && sprite_->height > 0) {
        const ImageData& picture = effect ? *silhouette(*sprite_) : *sprite_;
        Vec2 centre = to_out(r.center());
        float w = r.w * std::fabs(ls.x) * ctx.scale, h = r.h * std::fabs(ls.y) * ctx.scale;
        if (preserve_aspect_) {
            float aspect = static_cast<float>(sprite_->width) / static_cast<float>(sprite_->height);
            if (w / h > aspect)
                w = h * aspect;
            else
                h = w / aspect;
        }
        Rect dst{centre.x - w / 2, centre.y - h / 2, w, h};
        bool flip = flip_x_ != (ls.x < 0);
        if (full) {
            ctx.painter.draw_image(picture, dst, rotation, c, flip);
            return;
        }
        if (fill_method_ == FillMethod::Radial360) {
            auto masked = radial_masked(picture, fill_amount_, fill_origin_, fill_clockwise_);
            ctx.painter.draw_image(*masked, dst, rotation, c, flip);
            return;
        }
        // Horizontal and vertical fills clip the picture (in output space, so y runs down).
        Rect part = dst;
        if (fill_method_ == FillMethod::Horizontal) {
            part.w = dst.w * fill_amount_;
            if (fill_origin_ == Right) part.x = dst.x + dst.w - part.w;
        } else {
            part.h = dst.h * fill_amount_;
            if (fill_origin_ == Bottom) part.y = dst.y + dst.h - part.h;
        }
        if (ctx.has_clip) part = intersect(part, ctx.clip);
        ctx.painter.set_clip(&part);
        ctx.painter.draw_image(picture, dst, rotation, c, flip);
        if (ctx.has_clip)
            ctx.painter.set_clip(&ctx.clip);
        else
            ctx.painter.set_clip(nullptr);
        return;
    }

    // Vector shapes: plain rectangles and circles take the painter's fast paths when nothing turns them.
    if (full && !rotated && shape_ == Shape::Rect) {
        Rect o = rt->screen_rect();
        Vec2 a = ctx.to_output({o.x, o.y}) + shift;
        ctx.painter.fill_rect({a.x, a.y, o.w * ctx.scale, o.h * ctx.scale}, c);
        return;
    }
    if (full && shape_ == Shape::Circle && std::fabs(r.w * ls.x - r.h * ls.y) < 1e-3f) {
        ctx.painter.fill_circle(to_out(r.center()), r.w * std::fabs(ls.x) / 2 * ctx.scale, c);
        return;
    }
    std::vector<std::vector<Vec2>> polys;
    Vec2 centre = r.center();
    if (shape_ == Shape::Ring) {
        // A ring is a strip of quads between its outer and inner arcs. One outline running out along the
        // outer arc and back along the inner one touches itself where a closed ring meets its start, and
        // no triangulation of such an outline covers the band. A radial fill sweeps the arcs themselves;
        // straight fills cut each quad below like any other shape.
        float t = std::min({ring_thickness_, r.w / 2, r.h / 2});
        float a0 = 0, sweep = 2 * kPi;
        if (!full && fill_method_ == FillMethod::Radial360) {
            a0 = radial_start(fill_origin_);
            sweep = 2 * kPi * fill_amount_ * (fill_clockwise_ ? -1.f : 1.f);
            full = true;
        }
        int seg = std::max(4, static_cast<int>(std::ceil(64 * std::fabs(sweep) / (2 * kPi))));
        std::vector<Vec2> outer, inner;
        add_arc(outer, centre, r.w / 2, r.h / 2, a0, a0 + sweep, seg);
        add_arc(inner, centre, r.w / 2 - t, r.h / 2 - t, a0, a0 + sweep, seg);
        for (size_t i = 0; i + 1 < outer.size(); ++i)
            polys.push_back({outer[i], outer[i + 1], inner[i + 1], inner[i]});
    } else {
        polys.push_back(outline(shape_, r, corner_radius_));
    }
    if (!full) {
        for (auto& p : polys) {
            if (fill_method_ == FillMethod::Horizontal) {
                float edge = r.w * fill_amount_;
                if (fill_origin_ == Right)
                    p = clip_half_plane(p, {-1, 0}, -(r.x + r.w - edge));
                else
                    p = clip_half_plane(p, {1, 0}, r.x + edge);
            } else if (fill_method_ == FillMethod::Vertical) {
                float edge = r.h * fill_amount_;
                if (fill_origin_ == Top)
                    p = clip_half_plane(p, {0, -1}, -(r.y + r.h - edge));
                else
                    p = clip_half_plane(p, {0, 1}, r.y + edge);
            } else {
                float sweep = 2 * kPi * fill_amount_ * (fill_clockwise_ ? -1.f : 1.f);
                p = radial_clip(p, centre, radial_start(fill_origin_), sweep);
            }
        }
    }
    // One call for all pieces: a ring's quads are drawn together, without seams of double blending.
    std::vector<Vec2> tris;
    for (auto& p : polys) {
        if (p.size() < 3) continue;
        for (auto& v : p) v = to_out(v);
        if (polys.size() == 1) {
            ctx.painter.fill_polygon(p, c);
            return;
        }
        for (size_t i = 1; i + 1 < p.size(); ++i) tris.insert(tris.end(), {p[0], p[i], p[i + 1]});
    }
    ctx.painter.fill_triangles(tris, c);
}

}  // namespace engine
