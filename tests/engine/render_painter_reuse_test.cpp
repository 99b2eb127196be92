#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/CairoPainter.h"

using engine::CairoPainter;
using engine::Color;
using engine::Rect;

namespace {

// Where the painter keeps what it drew before (a gradient, measured texts), a frame must come out
// exactly as a new painter draws it: each step is drawn by one painter kept across the steps and by a
// fresh painter, over the same background, and every pixel must match.
TEST(RenderPainterReuse, KeptPicturesDrawLikeAFreshPainter) {
    struct Step {
        const char* what;
        std::function<void(CairoPainter&)> draw;
    };
    const Color sky{0.2f, 0.4f, 0.9f, 1}, haze{0.9f, 0.8f, 0.6f, 1};
    const Rect whole{0, 0, 64, 48};
    const std::vector<Step> steps = {
        {"a gradient", [&](CairoPainter& p) { p.fill_vertical_gradient(whole, sky, haze); }},
        {"the same again", [&](CairoPainter& p) { p.fill_vertical_gradient(whole, sky, haze); }},
        {"another top colour",
         [&](CairoPainter& p) {
             p.fill_vertical_gradient(whole, {0.1f, 0.1f, 0.3f, 1}, haze);
         }},
        {"a smaller, moved rectangle",
         [&](CairoPainter& p) {
             p.fill_vertical_gradient({10.5f, 7.25f, 30, 20}, sky, haze);
         }},
        {"the same colours over a taller span",
         [&](CairoPainter& p) {
             p.fill_vertical_gradient({0, 0, 64, 96}, sky, haze);
         }},
        {"a translucent gradient blends",
         [&](CairoPainter& p) {
             p.fill_vertical_gradient(whole, {1, 1, 1, 0.5f}, {0, 0, 0, 0.25f});
         }},
        {"an opaque one inside a clip",
         [&](CairoPainter& p) {
             const Rect clip{8, 8, 20, 12};
             p.set_clip(&clip);
             p.fill_vertical_gradient(whole, sky, haze);
             p.set_clip(nullptr);
         }},
        {"a text sized before and after",
         [&](CairoPainter& p) {
             const engine::Vec2 size = p.measure_text("GO 12", 14, true);
             p.fill_rect({2, 2, size.x, size.y}, {1, 1, 0, 1});
             p.draw_text("GO 12", 14, true, {2, 2}, {0, 0, 0, 1});
         }},
    };
    CairoPainter kept(64, 48);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        CairoPainter fresh(64, 48);
        for (CairoPainter* p : {&kept, &fresh}) {
            p->clear({0.8f, 0.1f, 0.1f, 1});
            s.draw(*p);
            p->end_frame();
        }
        int differ = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) differ += !(kept.pixel(x, y) == fresh.pixel(x, y));
        EXPECT_EQ(differ, 0);
    }
    // The steps drew something: the gradient's top and bottom rows differ.
    CairoPainter p(64, 48);
    p.fill_vertical_gradient(whole, sky, haze);
    EXPECT_FALSE(p.pixel(5, 0) == p.pixel(5, 47));
}

}  // namespace
