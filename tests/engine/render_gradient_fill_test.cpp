/*
 * Draws each case twice over one background, once through the painter and once as a reference
 * built here band by band with plain Cairo rectangles, then compares the two pixel buffers byte by
 * byte. The painter's frame has to be ended before its pixels are read. A last check compares two
 * rows of the painter's own output, so that an undrawn gradient cannot pass.
 */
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

namespace {

// An opaque gradient is written straight into the pixels drawn into: it comes out as Cairo fills the
// same bands (three whole rows each, in the colour at the band's middle), through a clip and into a kept
// picture alike, and leaves everything outside it as it was.
TEST(RenderGradientFill, AnOpaqueGradientComesOutAsCairoFillsItsBands) {
    struct Case {
        const char* what;
        Rect rect;
        bool clipped;
        bool kept;
    };
    const Case cases[] = {
        {"the whole picture", {0, 0, 80, 60}, false, false},
        {"a rectangle off the pixel grid", {10.5f, 7.25f, 41.3f, 33.6f}, false, false},
        {"through a clip", {0, 0, 80, 60}, true, false},
        {"into a kept picture", {4, 3, 60, 50}, false, true},
        {"reaching far past the picture", {-5000, -30.5f, 10000, 140}, false, false},
    };
    const Color top{0.15f, 0.35f, 0.85f, 1}, bottom{0.95f, 0.7f, 0.4f, 1}, back{0.8f, 0.1f, 0.1f, 1};
    const Rect clip{20, 15, 31, 22};
    constexpr int kW = 80, kH = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CairoPainter painter(kW, kH);
        painter.clear(back);
        if (c.clipped) painter.set_clip(&clip);
        if (c.kept) painter.begin_picture(3, {0, 0, kW, kH});
        painter.fill_vertical_gradient(c.rect, top, bottom);
        if (c.kept) painter.end_picture();
        painter.end_frame();

        test_support::CairoReference ref(kW, kH, back, c.clipped ? &clip : nullptr);
        const int y0 = static_cast<int>(std::floor(c.rect.y)), y1 = static_cast<int>(std::ceil(c.rect.y + c.rect.h));
        const double x0 = std::floor(c.rect.x), x1 = std::ceil(c.rect.x + c.rect.w);
        // Bands count from the rectangle's top, not the picture's, so skipping those above the
        // picture must move in whole threes: with y0 = -31 the start is -31 + 27 = -4, and the
        // bands at -1, 2 and so on keep their phase.
        for (int y = std::max(y0, y0 + (-3 - y0) / 3 * 3); y < std::min(y1, kH); y += 3) {
            // The clamp matters for a cut last band: for y 7.25 and height 33.6, the band at 40
            // gives 34.25 / 33.6, just over 1.
            const Color b = Color::lerp(top, bottom, std::clamp((static_cast<float>(y) + 1.5f - c.rect.y) / c.rect.h, 0.f, 1.f));
            cairo_set_source_rgba(ref.cr, b.r, b.g, b.b, 1);
            cairo_rectangle(ref.cr, x0, y, x1 - x0, std::min(3, y1 - y));
            cairo_fill(ref.cr);
        }

        int worst = 0;
        for (int y = 0; y < kH; ++y) {
            const std::uint8_t* a = painter.pixels() + static_cast<std::ptrdiff_t>(y) * painter.stride();
            const std::uint8_t* b = ref.pixels() + static_cast<std::ptrdiff_t>(y) * ref.stride();
            for (int k = 0; k < kW * 4; ++k) worst = std::max(worst, std::abs(a[k] - b[k]));
        }
        EXPECT_LE(worst, 1) << "channel steps apart at the worst pixel";
        // Both points lie inside every case's rectangle and the clip, in different bands; without
        // a gradient both would show the background.
        EXPECT_FALSE(painter.pixel(30, 16) == painter.pixel(30, 35)) << "the gradient was drawn";
    }
}

}  // namespace
