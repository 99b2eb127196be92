#include <gtest/gtest.h>

#include "engine/render/CairoPainter.h"
#include "support/EngineFixture.h"

namespace {

using RenderTextFallback = testsupport::EngineFixture;

// Texts in Chinese, Japanese and Korean must take up room: DejaVu alone has no such glyphs, the CJK
// faces draw each ideograph about one em wide.
TEST_F(RenderTextFallback, CjkTextsMeasureAsRealGlyphs) {
    {
        engine::CairoPainter p(64, 64);
        struct Case {
            const char* text;
            int glyphs;
        } cases[] = {{"最高分", 3}, {"ベストスコア", 6}, {"최고점수", 4}};
        for (const auto& c : cases) {
            engine::Vec2 size = p.measure_text(c.text, 40, false);
            EXPECT_GT(size.x, 40.f * 0.8f * static_cast<float>(c.glyphs)) << c.text;
        }
        EXPECT_GT(p.measure_text("Best score", 40, false).x, 100.f);
    }
}

}  // namespace
