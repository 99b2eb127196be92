#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/CairoPainter.h"

namespace {

// A translucent circle is one even shade inside: no darker line where pieces overlap, no lighter one
// where they leave a gap, also along the line to the right of the centre.
TEST(RenderTranslucent, CircleInteriorIsOneShade) {
    engine::CairoPainter p(200, 200);
    for (float radius : {31.f, 62.f, 90.f}) {
        p.clear({0, 0, 0, 1});
        p.fill_circle({100, 100}, radius, {1, 1, 1, 0.5f});
        p.end_frame();
        const engine::Color inside = p.pixel(100, 80);
        int odd = 0;
        for (int x = 101; x < 100 + static_cast<int>(radius) - 3; ++x)
            for (int y = 98; y <= 102; ++y) {
                const engine::Color c = p.pixel(x, y);
                odd += c.r != inside.r || c.g != inside.g || c.b != inside.b;
            }
        EXPECT_EQ(odd, 0) << "radius " << radius;
    }
}

// Triangles of one call that share an edge leave no seam, and overlapping ones blend once.
TEST(RenderTranslucent, TrianglesOfOneCallBlendOnce) {
    engine::CairoPainter p(100, 100);
    p.clear({0, 0, 0, 1});
    // A square as two triangles of opposite turn, and a third triangle over part of it.
    p.fill_triangles(
        {{10, 10}, {90, 10}, {90, 90}, {10, 10}, {10, 90}, {90, 90}, {20, 60}, {60, 60}, {20, 80}},
        {1, 1, 1, 0.5f});
    p.end_frame();
    const engine::Color inside = p.pixel(30, 50);
    for (auto [x, y] : {std::pair{50, 50}, {70, 30}, {30, 70}, {25, 65}, {49, 50}, {51, 50}}) {
        const engine::Color c = p.pixel(x, y);
        EXPECT_NEAR(c.r, inside.r, 1.5f / 255.f) << x << "," << y;
    }
    EXPECT_NEAR(inside.r, 0.5f, 2.f / 255.f);
}

// Shapes that come back frame after frame are drawn from a kept mask: the picture must stay exactly the
// one drawn directly, follow a new colour, and a shape moved by part of a pixel must not reuse the mask.
TEST(PainterShapeCache, RecurringShapesDrawAsTheyWereDrawnDirectly) {
    using engine::Vec2;
    struct Case {
        const char* name;
        void (*draw)(engine::CairoPainter&, float shift, engine::Color);
    } cases[] = {
        {"polygon",
         [](engine::CairoPainter& p, float dx, engine::Color c) {
             p.fill_polygon({{10.3f + dx, 10.6f}, {70.2f + dx, 20.1f}, {40.7f + dx, 80.4f}}, c);
         }},
        {"circle",
         [](engine::CairoPainter& p, float dx, engine::Color c) {
             p.fill_circle({50.4f + dx, 50.2f}, 33.3f, c);
         }},
        {"triangles",
         [](engine::CairoPainter& p, float dx, engine::Color c) {
             p.fill_triangles({{5.5f + dx, 5},
                               {60 + dx, 5},
                               {60 + dx, 60},
                               {5.5f + dx, 5},
                               {60 + dx, 60},
                               {5.5f + dx, 60}},
                              c);
         }},
    };
    auto frame = [](engine::CairoPainter& p, const Case& c, float dx, engine::Color colour) {
        p.clear({0, 0, 0, 1});
        c.draw(p, dx, colour);
        p.end_frame();
        std::vector<engine::Color> px;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) px.push_back(p.pixel(x, y));
        return px;
    };
    auto same = [](const std::vector<engine::Color>& a, const std::vector<engine::Color>& b) {
        int off = 0;
        for (size_t i = 0; i < a.size(); ++i)
            off += std::fabs(a[i].r - b[i].r) > 1.5f / 255.f || std::fabs(a[i].g - b[i].g) > 1.5f / 255.f;
        return off;
    };
    const engine::Color red{1, 0, 0, 0.8f}, green{0, 1, 0, 1};
    for (const Case& c : cases) {
        engine::CairoPainter p(100, 100);
        const auto direct = frame(p, c, 0, red);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(same(frame(p, c, 0, red), direct), 0) << c.name << " frame " << k;
        // A new colour through the same mask.
        engine::CairoPainter fresh(100, 100);
        const auto green_direct = frame(fresh, c, 0, green);
        EXPECT_EQ(same(frame(p, c, 0, green), green_direct), 0) << c.name;
        // Moved by half a pixel: another shape.
        const auto moved_direct = frame(fresh, c, 0.5f, red);
        frame(p, c, 0.5f, red);
        EXPECT_EQ(same(frame(p, c, 0.5f, red), moved_direct), 0) << c.name;
        EXPECT_GT(same(moved_direct, direct), 0) << c.name;
    }
}

}  // namespace
