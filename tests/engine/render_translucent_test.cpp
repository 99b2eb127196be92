#include <gtest/gtest.h>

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

}  // namespace
