#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/render/CairoPainter.h"
#include "tests/engine/cairo_reference.h"

using engine::CairoPainter;
using engine::Color;
using engine::Rect;
using engine::Vec2;

namespace {

// Circles the painter fills straight into its pixels come out as Cairo fills the same circle as a path:
// inside and outside the same, the anti-aliased edge within a few steps of a channel, and a clip or the
// picture's border holding as they do for the path. Both over the same background; centres on the quarter
// pixels the painter puts them on.
TEST(RenderCircle, FilledStraightIntoThePixelsAsCairoFillsThePath) {
    struct Case {
        const char* what;
        Vec2 center;
        float radius;
        Color color;
        bool clipped;
    };
    const Case cases[] = {
        {"an opaque circle", {40.25f, 30.5f}, 17.3f, {0.95f, 0.95f, 0.97f, 1}, false},
        {"a translucent circle", {41, 29.75f}, 22.f, {0.1f, 0.2f, 0.05f, 0.6f}, false},
        {"a small circle", {12.5f, 12.25f}, 3.4f, {0, 0, 0, 1}, false},
        {"a circle over the picture's corner", {2, 3}, 14.f, {1, 0.8f, 0, 1}, false},
        {"a circle through a clip", {40, 30}, 25.f, {0.2f, 0.3f, 1, 1}, true},
    };
    constexpr int kW = 80, kH = 60;
    const Color back{0.3f, 0.5f, 0.8f, 1};
    const Rect clip{30, 20, 25, 18};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CairoPainter painter(kW, kH);
        painter.clear(back);
        if (c.clipped) painter.set_clip(&clip);
        painter.fill_circle(c.center, c.radius, c.color);
        painter.end_frame();

        test_support::CairoReference ref(kW, kH, back, c.clipped ? &clip : nullptr);
        cairo_set_source_rgba(ref.cr, c.color.r, c.color.g, c.color.b, c.color.a);
        cairo_arc(ref.cr, c.center.x, c.center.y, c.radius, 0, 2 * M_PI);
        cairo_fill(ref.cr);

        int worst = 0, drawn = 0;
        for (int y = 0; y < kH; ++y) {
            const std::uint8_t* a = painter.pixels() + static_cast<std::ptrdiff_t>(y) * painter.stride();
            const std::uint8_t* b = ref.pixels() + static_cast<std::ptrdiff_t>(y) * ref.stride();
            const std::uint8_t* a0 = painter.pixels();
            for (int x = 0; x < kW; ++x) {
                int off = 0;
                for (int k = 0; k < 4; ++k) off = std::max(off, std::abs(a[x * 4 + k] - b[x * 4 + k]));
                worst = std::max(worst, off);
                // Against the background (the top left pixel's, which no case covers but the corner one).
                int changed = 0;
                for (int k = 0; k < 4; ++k) changed = std::max(changed, std::abs(b[x * 4 + k] - a0[(kW - 1) * 4 + k]));
                drawn += changed > 8;
            }
        }
        EXPECT_LE(worst, 24) << "channel steps apart at the worst pixel";
        EXPECT_GT(drawn, 20) << "the circle was drawn";
    }
}

}  // namespace
