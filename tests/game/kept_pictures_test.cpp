#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "content/Content.h"
#include "engine/render/CairoPainter.h"
#include "engine/render/RenderSystem.h"
#include "game/core/pref_keys.h"
#include "support/EngineFixture.h"

namespace {

namespace prefs = game::prefs;

using engine::CairoPainter;

struct Difference {
    long pixels = 0;  // pixels with a channel off by more than the rounding of one more blend
    int largest = 0;  // the largest difference of a channel
};

Difference compare(const CairoPainter& a, const CairoPainter& b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        const std::uint8_t* pa = a.pixels() + static_cast<std::ptrdiff_t>(y) * a.stride();
        const std::uint8_t* pb = b.pixels() + static_cast<std::ptrdiff_t>(y) * b.stride();
        for (int x = 0; x < a.width(); ++x) {
            int off = 0;
            for (int k = 0; k < 4; ++k) off = std::max(off, std::abs(pa[x * 4 + k] - pb[x * 4 + k]));
            d.largest = std::max(d.largest, off);
            d.pixels += off > 2;
        }
    }
    return d;
}

// A painter that draws every frame keeps the still parts of the screen (the HUD's dials and pedals, the
// home screen's cards and bars) as pictures and draws only what changed: after a few seconds of play, in
// which needles and counters moved, its frame must come out as a new painter draws the same state call by
// call, up to the rounding of one more blend.
class KeptPicturesTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        content::register_all();
        engine::Preferences::set_int(prefs::result_gdpr.name, 1);
        engine::Preferences::set_int(prefs::tutorial_show.name, 1);
        engine::Preferences::set_int(prefs::is_first_bonus.name, 1);
    }
};

TEST_F(KeptPicturesTest, AFrameDrawnFromKeptPicturesMatchesOneDrawnCallByCall) {
    struct Case {
        const char* scene;
        bool gas;
    };
    for (const Case& c : {Case{"Level0-1", true}, Case{"Home", false}}) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(eng->load_scene_now(c.scene));
        if (c.gas) press(engine::Key::Right);
        CairoPainter kept(1280, 720);
        for (int i = 0; i < 150; ++i) {
            step();
            engine::RenderSystem::draw_frame(kept);
            kept.end_frame();
        }
        EXPECT_GT(kept.kept_picture_count(), 0u) << "the still parts are drawn from pictures";
        CairoPainter fresh(1280, 720);
        engine::RenderSystem::draw_frame(fresh);
        fresh.end_frame();
        const Difference d = compare(kept, fresh);
        EXPECT_EQ(d.pixels, 0) << "largest difference of a channel " << d.largest;
        if (c.gas) release(engine::Key::Right);
    }
}

}  // namespace
