#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/render/CairoPainter.h"
#include "tests/engine/cairo_reference.h"

using engine::CairoPainter;
using engine::Color;
using engine::ImageData;
using engine::Rect;
using engine::Vec2;

namespace {

constexpr int kW = 96, kH = 72;

// A background with something in every channel, so that a blend that drops or swaps one shows.
constexpr Color kBack{0.3f, 0.5f, 0.8f, 1}, kBand{0.9f, 0.2f, 0.1f, 0.7f};
void paint_background(CairoPainter& p) {
    p.clear(kBack);
    p.fill_rect({0, 36, 96, 36}, kBand);
}
// Cairo's picture of the same background, clipped to `clip` when given.
struct Reference : test_support::CairoReference {
    explicit Reference(const Rect* clip = nullptr) : CairoReference(kW, kH, kBack, nullptr) {
        cairo_set_source_rgba(cr, kBand.r, kBand.g, kBand.b, kBand.a);
        cairo_rectangle(cr, 0, 36, 96, 36);
        cairo_fill(cr);
        if (clip) {
            cairo_rectangle(cr, clip->x, clip->y, clip->w, clip->h);
            cairo_clip(cr);
        }
    }
};

struct Difference {
    int worst = 0;       // the largest step of one channel apart
    int inside_off = 0;  // pixels apart away from any edge
    int far_off = 0;     // pixels more than 40 steps apart
    int changed = 0;     // pixels the reference changed from the background
};

// The painter's pixels against Cairo's picture of the same; `edge(x, y)` tells pixels on a shape's edge.
Difference compare(CairoPainter& painter, Reference& ref, const std::function<bool(int, int)>& edge) {
    Reference back;
    Difference d;
    for (int y = 0; y < kH; ++y) {
        const std::uint8_t* a = painter.pixels() + static_cast<std::ptrdiff_t>(y) * painter.stride();
        const std::uint8_t* b = ref.pixels() + static_cast<std::ptrdiff_t>(y) * ref.stride();
        const std::uint8_t* g = back.pixels() + static_cast<std::ptrdiff_t>(y) * back.stride();
        for (int x = 0; x < kW; ++x) {
            int off = 0, changed = 0;
            for (int k = 0; k < 4; ++k) {
                off = std::max(off, std::abs(a[x * 4 + k] - b[x * 4 + k]));
                changed = std::max(changed, std::abs(b[x * 4 + k] - g[x * 4 + k]));
            }
            d.worst = std::max(d.worst, off);
            d.inside_off += off > 0 && !edge(x, y);
            d.far_off += off > 40;
            d.changed += changed > 8;
        }
    }
    return d;
}

// Whether a pixel lies within 1.5 pixels of a segment of an outline (closed) or of a triangle list.
bool near_outline(const std::vector<Vec2>& pts, bool triangles, int x, int y) {
    const Vec2 c{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
    auto near = [&](Vec2 a, Vec2 b) {
        const Vec2 ab = b - a;
        const float t = std::clamp(Vec2::dot(c - a, ab) / std::max(1e-6f, ab.sqr_length()), 0.f, 1.f);
        return Vec2::distance(c, a + ab * t) < 1.5f;
    };
    if (triangles) {
        for (size_t i = 0; i + 2 < pts.size(); i += 3)
            if (near(pts[i], pts[i + 1]) || near(pts[i + 1], pts[i + 2]) || near(pts[i + 2], pts[i])) return true;
        return false;
    }
    for (size_t i = 0; i < pts.size(); ++i)
        if (near(pts[i], pts[(i + 1) % pts.size()])) return true;
    return false;
}

// Polygons and triangle lists filled straight into the pixels come out as Cairo fills the same path: the
// inside the same to a step, the anti-aliased edge close, through a clip and into a kept picture alike.
TEST(RenderPolygonFill, FilledStraightIntoThePixelsAsCairoFillsThePath) {
    struct Case {
        const char* what;
        std::vector<Vec2> points;
        bool triangles;
        Color color;
        bool clipped;
        bool kept;  // drawn into a kept picture
    };
    const std::vector<Vec2> star = {{48, 4}, {60, 60}, {10, 24}, {86, 24}, {36, 60}};
    const std::vector<Vec2> slanted = {{6.3f, 10.7f}, {80.2f, 3.1f}, {90.6f, 50.4f}, {20.1f, 66.9f}};
    const std::vector<Vec2> tris = {{5, 5},  {40, 8},  {12, 50}, {40, 8},  {12, 50},
                                    {70, 60}, {60, 10}, {90, 20}, {75, 40}};
    const Case cases[] = {
        {"an opaque quadrilateral", slanted, false, {0.95f, 0.9f, 0.2f, 1}, false, false},
        {"a translucent quadrilateral", slanted, false, {0.1f, 0.6f, 0.3f, 0.45f}, false, false},
        {"a star crossing itself (non-zero)", star, false, {0.2f, 0.1f, 0.9f, 1}, false, false},
        {"triangles sharing edges", tris, true, {0.8f, 0.3f, 0.6f, 0.8f}, false, false},
        {"through a clip", slanted, false, {0.95f, 0.9f, 0.2f, 1}, true, false},
        {"into a kept picture", star, false, {0.1f, 0.2f, 0.3f, 0.7f}, false, true},
        {"over the picture's border", {{-20, -10}, {50, 20}, {120, 90}, {-5, 80}}, false, {1, 1, 1, 1}, false, false},
    };
    const Rect clip{20, 15, 41, 30};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CairoPainter painter(kW, kH);
        paint_background(painter);
        if (c.clipped) painter.set_clip(&clip);
        // Three frames: a shape seen again is blended from the coverage kept of it.
        for (int frame = 0; frame < 3; ++frame) {
            if (frame > 0) {
                painter.set_clip(nullptr);
                paint_background(painter);
                if (c.clipped) painter.set_clip(&clip);
            }
            if (c.kept) painter.begin_picture(7, {0, 0, kW, kH});
            if (c.triangles)
                painter.fill_triangles(c.points, c.color);
            else
                painter.fill_polygon(c.points, c.color);
            if (c.kept) painter.end_picture();
            painter.end_frame();
        }

        Reference ref(c.clipped ? &clip : nullptr);
        cairo_t* cr = ref.cr;
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_set_source_rgba(cr, c.color.r, c.color.g, c.color.b, c.color.a);
        if (c.triangles) {
            for (size_t i = 0; i + 2 < c.points.size(); i += 3) {
                Vec2 a = c.points[i], b = c.points[i + 1], d = c.points[i + 2];
                if ((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x) < 0) std::swap(b, d);
                cairo_move_to(cr, a.x, a.y);
                cairo_line_to(cr, b.x, b.y);
                cairo_line_to(cr, d.x, d.y);
                cairo_close_path(cr);
            }
        } else {
            cairo_move_to(cr, c.points[0].x, c.points[0].y);
            for (size_t i = 1; i < c.points.size(); ++i) cairo_line_to(cr, c.points[i].x, c.points[i].y);
            cairo_close_path(cr);
        }
        cairo_fill(cr);

        const Difference d =
            compare(painter, ref, [&](int x, int y) { return near_outline(c.points, c.triangles, x, y); });
        EXPECT_EQ(d.inside_off, 0) << "pixels off inside or outside the shape";
        EXPECT_LE(d.worst, 40) << "channel steps apart at the worst edge pixel";
        EXPECT_GT(d.changed, 100) << "the shape was drawn";
    }
}

// A tile with a different colour in every texel, so that a texel taken one off shows.
ImageData checker_tile() {
    ImageData t;
    t.width = 8, t.height = 6;
    t.id = ImageData::next_id();
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            t.rgba.insert(t.rgba.end(), {static_cast<std::uint8_t>(x * 31), static_cast<std::uint8_t>(y * 45),
                                         static_cast<std::uint8_t>((x + y) % 2 ? 255 : 20), 255});
    return t;
}

// The tiled fill near one texel a pixel takes the nearest texel straight into the pixels; it matches
// Cairo's own nearest-texel fill of the same pattern, origin and scale.
TEST(RenderPolygonFill, TiledFillTakesTheTexelsCairoWouldTake) {
    struct Case {
        float scale;
        Vec2 origin;
    };
    // Origins that put no pixel's centre exactly on a texel boundary, where the rounding of either
    // could go either way.
    const Case cases[] = {{1.f, {0, 0}},           {1.f, {3.37f, -2.21f}},        {0.8f, {-13.71f, 5.13f}},
                          {1.2f, {101.37f, -77.93f}}, {1.27f, {-4000.43f, 2000.77f}}, {0.7f, {0.31f, 0.67f}}};
    const ImageData tile = checker_tile();
    const std::vector<Vec2> ground = {{-4, 20.4f}, {30, 12.2f}, {70, 28.8f}, {100, 16}, {100, 80}, {-4, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " origin " << c.origin.x << "," << c.origin.y);
        CairoPainter painter(kW, kH);
        paint_background(painter);
        painter.fill_polygon_tiled(ground, tile, c.origin, c.scale, Color::black());
        painter.end_frame();

        // Cairo's fill of the pattern as the painter sets it up: the origin within one period.
        cairo_surface_t* texels = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tile.width, tile.height);
        cairo_surface_flush(texels);
        for (int y = 0; y < tile.height; ++y)
            for (int x = 0; x < tile.width; ++x) {
                const std::uint8_t* in = &tile.rgba[static_cast<size_t>((y * tile.width + x) * 4)];
                const std::uint32_t v = 0xff000000u | std::uint32_t{in[0]} << 16 | std::uint32_t{in[1]} << 8 | in[2];
                std::memcpy(cairo_image_surface_get_data(texels) + y * cairo_image_surface_get_stride(texels) + x * 4,
                            &v, 4);
            }
        cairo_surface_mark_dirty(texels);
        Reference ref;
        cairo_t* cr = ref.cr;
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(texels);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_FAST);
        const double px = tile.width * static_cast<double>(c.scale), py = tile.height * static_cast<double>(c.scale);
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, 1.0 / static_cast<double>(c.scale), 1.0 / static_cast<double>(c.scale));
        cairo_matrix_translate(&m, -std::fmod(static_cast<double>(c.origin.x), px),
                               -std::fmod(static_cast<double>(c.origin.y), py));
        cairo_pattern_set_matrix(pattern, &m);
        cairo_set_source(cr, pattern);
        cairo_move_to(cr, ground[0].x, ground[0].y);
        for (size_t i = 1; i < ground.size(); ++i) cairo_line_to(cr, ground[i].x, ground[i].y);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(pattern);

        const Difference d = compare(painter, ref, [&](int x, int y) { return near_outline(ground, false, x, y); });
        cairo_surface_destroy(texels);
        // A texel boundary falling within a rounding step of a pixel's centre may go either way, for a
        // whole row or column at most; a texel taken wrongly shows all over.
        EXPECT_LE(d.inside_off, kW + kH) << "pixels given another texel";
        EXPECT_GT(d.changed, 2000) << "the ground was drawn";
    }
}

}  // namespace
