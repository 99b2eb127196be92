/*
 * Checks how UI rectangles are placed on a 1280x720 canvas, and how the slider and scrollbar turn
 * a value into the rectangle of a child. Each test hangs objects under a canvas built fresh in
 * SetUp, sets layout values and compares the screen rectangle with one worked out by hand. Layout
 * values have their origin at the bottom left with y up, while screen rectangles start at the top
 * left with y down, so expected y values are flipped. Where a parent or transform has changed,
 * most tests call sync() before reading the result.
 */
#include <gtest/gtest.h>

#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui_test_support.h"

using namespace engine;

namespace {

class UiLayout : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = make_canvas();
    }
    RectTransform* child(GameObject* parent, const std::string& name = "R") {
        return GameObject::create(name, parent->transform())->add_component<RectTransform>();
    }
    // Compares field by field with gtest's float tolerance, so a failure names the edge or size
    // that differs.
    static void expect_rect(Rect r, Rect want) {
        EXPECT_FLOAT_EQ(r.x, want.x);
        EXPECT_FLOAT_EQ(r.y, want.y);
        EXPECT_FLOAT_EQ(r.w, want.w);
        EXPECT_FLOAT_EQ(r.h, want.h);
    }
    GameObject* canvas = nullptr;
};

TEST_F(UiLayout, AnchorsPivotAndOffsetsGiveTheScreenRectangle) {
    struct Case {
        Vec2 amin, amax, pivot, size_delta, pos;
        Rect screen;
    } cases[] = {
        // Centred 200x100.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {540, 310, 200, 100}},
        // Top right corner, pivot at its own top right, 20 in from each edge.
        {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-20, -20}, {1160, 20, 100, 50}},
        // Bottom strip over the whole width, 80 high.
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 0}, {0, 640, 1280, 80}},
        // Stretched with 10 cut from the width and height.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {10, 10, 1260, 700}},
    };
    // For the corner case, the pivot lands at 1280 - 20 = 1260 across and 20 down; being the
    // rectangle's top right, it puts the left edge at 1260 - 100 = 1160. On a stretched axis
    // size_delta is added to the anchored span: 1280 - 20 = 1260.
    for (const Case& c : cases) {
        RectTransform* rt = child(canvas);
        rt->set_anchors(c.amin, c.amax);
        rt->set_pivot(c.pivot);
        rt->set_size_delta(c.size_delta);
        rt->set_anchored_position(c.pos);
        expect_rect(rt->screen_rect(), c.screen);
    }
}

TEST_F(UiLayout, StretchFollowsTheParentsSize) {
    RectTransform* panel = child(canvas, "Panel");
    panel->place({0.5f, 0.5f}, {400, 200}, {0, 0});
    RectTransform* fill = child(panel->game_object(), "Fill");
    // The margins run left, bottom, right, top. The panel covers x 440 to 840 and y 260 to 460 on
    // screen, so the fill starts at 440 + 10 and 260 + 40 and measures 400 - 10 - 30 by 200 - 20 -
    // 40.
    fill->stretch(10, 20, 30, 40);
    expect_rect(fill->screen_rect(), {450, 300, 360, 140});
    // The panel grows about its centre, so its left edge moves from 440 to 340 and the fill's from
    // 450 to 350, with the margins unchanged.
    panel->set_size_delta({600, 200});
    fill->sync();
    expect_rect(fill->screen_rect(), {350, 300, 560, 140});
}

TEST_F(UiLayout, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* rt = child(canvas);
    rt->place({0, 0}, {100, 100}, {100, 100});
    // World space of a root canvas is canvas space: origin bottom left, y up.
    EXPECT_EQ(rt->transform()->position(), Vec3(100, 100, 0));
    rt->transform()->set_position({300, 200, 0});
    EXPECT_EQ(rt->anchored_position(), Vec2(300, 200));
    // A local position counts from the canvas centre (640, 360), while the anchored position
    // counts from the bottom left anchor: 640 + 50 = 690 and 360 + 60 = 420.
    rt->transform()->set_local_position({50, 60, 0});
    rt->sync();
    EXPECT_EQ(rt->anchored_position(), Vec2(690, 420));
    expect_rect(rt->screen_rect(), {640, 250, 100, 100});
}

TEST_F(UiLayout, ReparentingKeepsTheWorldPositionOrTheLocalValues) {
    RectTransform* a = child(canvas, "A");
    a->place({0, 0}, {400, 400}, {200, 200});
    RectTransform* b = child(canvas, "B");
    b->place({1, 1}, {400, 400}, {-200, -200});
    RectTransform* item = child(a->game_object(), "Item");
    item->place({0.5f, 0.5f}, {50, 50}, {10, 20});
    Rect before = item->screen_rect();
    // By default set_parent keeps the world position, so the local values are rewritten. The
    // item's centre is at (210, 220) and b's at (1080, 520), which leaves (-870, -300) as the
    // offset from b.
    item->transform()->set_parent(b->transform());
    item->sync();
    expect_rect(item->screen_rect(), before);
    // Passing false keeps the local values instead, so the offset measured from b now applies to a
    // and the item moves on screen.
    item->transform()->set_parent(a->transform(), false);
    item->sync();
    EXPECT_EQ(item->anchored_position(), Vec2(-870, -300));
}

TEST_F(UiLayout, ACopyKeepsItsAnchoredPositionUnderANewParent) {
    // A template built with no canvas above it.
    GameObject* tmpl = GameObject::create("Popup");
    auto* rt = tmpl->add_component<RectTransform>();
    rt->stretch();
    tmpl->set_active(false);
    GameObject* copy = instantiate(tmpl, canvas->transform());
    copy->set_active(true);
    auto* crt = copy->get_component<RectTransform>();
    crt->sync();
    expect_rect(crt->screen_rect(), {0, 0, 1280, 720});
}

TEST_F(UiLayout, LetterboxKeepsTheReferenceAspect) {
    struct Case {
        Vec2 output;
        float scale;
        Vec2 offset;
    } cases[] = {
        {{1280, 720}, 1, {0, 0}},
        {{1920, 1080}, 1.5f, {0, 0}},
        {{1280, 960}, 1, {0, 120}},
        {{2000, 720}, 1, {360, 0}},
    };
    // The scale is the smaller of the two output-to-reference ratios, and the offset is half of
    // what is left over. For 1280x960 that is min(1, 1.33) = 1 and (960 - 720) / 2 = 120 above and
    // below.
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Canvas::scale_for(c.output), c.scale);
        EXPECT_EQ(Canvas::offset_for(c.output), c.offset);
    }
}

TEST_F(UiLayout, SliderClampsRoundsAndDrivesItsFill) {
    GameObject* g = make_box("Fuel", canvas, {100, 100, 400, 40});
    auto* s = g->add_component<Slider>();
    RectTransform* fill = child(g, "Fill");
    fill->stretch();
    s->set_fill_rect(fill);
    s->set_range(0, 100);
    std::vector<float> seen;
    s->on_value_changed().add_listener([&](float v) { seen.push_back(v); });
    s->set_value(25);
    EXPECT_FLOAT_EQ(s->normalized_value(), 0.25f);
    expect_rect(fill->screen_rect(), {100, 100, 100, 40});
    // Clamped to 100, and the listener receives the clamped value, not 150.
    s->set_value(150);
    EXPECT_EQ(s->value(), 100);
    s->set_value(100);  // unchanged: no call
    s->set_whole_numbers(true);
    s->set_value(33.6f);
    EXPECT_EQ(s->value(), 34);
    EXPECT_EQ(seen, (std::vector<float>{25, 100, 34}));

    // 0..1 slider set by a press at three quarters of its width.
    s->set_whole_numbers(false);
    // Whole numbers had to go off first, or 0.75 could not be held. The press at x = 400 lies 300
    // into the 400 wide slider that starts at 100.
    s->set_range(0, 1);
    down(0, {400, 120});
    step();
    up(0, {400, 120});
    step();
    EXPECT_FLOAT_EQ(s->value(), 0.75f);
}

TEST_F(UiLayout, ScrollbarHandleCoversItsSizeAtItsValue) {
    GameObject* g = make_box("Bar", canvas, {0, 700, 1000, 20});
    auto* sb = g->add_component<Scrollbar>();
    RectTransform* handle = child(g, "Handle");
    handle->stretch();
    sb->set_handle_rect(handle);
    sb->set_size(0.25f);
    // The handle travels over what its size leaves free: 1000 - 250 = 750, so value 1 puts its
    // left edge at 750 and value 0 at 0.
    sb->set_value(1);
    expect_rect(handle->screen_rect(), {750, 700, 250, 20});
    sb->set_value(-3);
    EXPECT_EQ(sb->value(), 0);
    expect_rect(handle->screen_rect(), {0, 700, 250, 20});
}

}  // namespace
