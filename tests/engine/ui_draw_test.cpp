/*
 * Draws small canvases and checks the result in two ways: pixels read back from a real painter,
 * and calls caught by a painter that draws nothing. The pixel tests judge fills, rings, masks,
 * fades and effects by probing points inside or outside the expected area; the recorded calls give
 * text positions, layer order and counts that do not depend on a font. Tests change a graphic and
 * draw again without stepping the engine, so drawing has to take up the current state by itself;
 * after destroying an object they step a frame before the next case draws.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/CairoPainter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui_test_support.h"

using namespace engine;

namespace {

// The painter's own image, which the canvases draw into, read back pixel by pixel.
class Offscreen {
public:
    Offscreen(int w, int h) : painter_(w, h) {}
    // Clearing before each pass lets a test change something and draw again without the previous
    // picture showing through; the frame is ended before pixels are read.
    void draw() {
        painter_.clear(Color::black());
        CanvasRenderer::draw_all(painter_);
        painter_.end_frame();
    }
    // RGB of a pixel, 0..255 each.
    std::array<int, 3> at(int x, int y) const {
        Color c = painter_.pixel(x, y);
        auto to = [&](float v) { return static_cast<int>(std::lround(v * c.a * 255.f)); };
        return {to(c.r), to(c.g), to(c.b)};
    }
    // Differences of up to 7 per channel pass, which absorbs rounding and blending, such as 127
    // against 128 for a half faded red.
    bool is(int x, int y, int r, int g, int b) const {
        auto c = at(x, y);
        return std::abs(c[0] - r) < 8 && std::abs(c[1] - g) < 8 && std::abs(c[2] - b) < 8;
    }
    bool black(int x, int y) const { return is(x, y, 0, 0, 0); }

private:
    CairoPainter painter_;
};

// Records text calls; text measures half its size per byte and 1.2 sizes per line.
class RecordingPainter : public Painter {
public:
    struct TextCall {
        std::string text;
        int px;
        Vec2 at;
        Color color;
    };
    std::vector<TextCall> texts;
    // Takes in fill_rect calls alone, so its size counts plain boxes; polygons, circles and images
    // leave no trace here.
    std::vector<Rect> rects;
    int width() const override { return 1280; }
    int height() const override { return 720; }
    void clear(Color) override {}
    void fill_rect(Rect r, Color) override { rects.push_back(r); }
    void fill_polygon(const std::vector<Vec2>&, Color) override {}
    void fill_triangles(const std::vector<Vec2>&, Color) override {}
    void fill_circle(Vec2, float, Color) override {}
    void draw_line(Vec2, Vec2, float, Color) override {}
    void draw_image(const ImageData&, Rect, float, Color, bool) override {}
    // A fixed formula keeps layout results the same whatever fonts are installed. It counts bytes,
    // so a character of several bytes in UTF-8 measures wider than one plain letter.
    Vec2 measure_text(const std::string& s, int px, bool) override {
        return {static_cast<float>(s.size()) * static_cast<float>(px) * 0.5f, static_cast<float>(px) * 1.2f};
    }
    void draw_text(const std::string& s, int px, bool, Vec2 at, Color c) override {
        texts.push_back({s, px, at, c});
    }
    // Clips are dropped, so a masked box that is drawn is recorded whole, and a mask shows only
    // through the calls it prevents.
    void set_clip(const Rect*) override {}
};

class UiDraw : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = make_canvas();
    }
    Image* box(Rect r, Color c, GameObject* parent = nullptr) {
        GameObject* g = make_box("Box", parent ? parent : canvas, r);
        Image* img = g->get_component<Image>();
        img->set_color(c);
        return img;
    }
    Text* label(Rect r, const std::string& s, int size, TextAnchor a) {
        GameObject* g = make_box("Label", canvas, r, false);
        Text* t = g->add_component<Text>();
        t->set_text(s);
        t->set_font_size(size);
        t->set_alignment(a);
        return t;
    }
    GameObject* canvas = nullptr;
    // The output has the canvas's own size, so canvas units are pixels and the probes can be read
    // straight off the rectangles.
    Offscreen screen{1280, 720};
};

const Color kRed{1, 0, 0, 1};

TEST_F(UiDraw, HorizontalFillShowsItsShareFromTheOrigin) {
    Image* img = box({100, 100, 400, 100}, kRed);
    img->set_type(Image::Type::Filled);
    img->set_fill_method(Image::FillMethod::Horizontal);
    // A quarter of 400 is 100, so the fill covers x 100 to 200 from the left, and 400 to 500 once
    // the origin is on the right.
    img->set_fill_amount(0.25f);
    screen.draw();
    EXPECT_TRUE(screen.is(150, 150, 255, 0, 0));
    EXPECT_TRUE(screen.is(195, 150, 255, 0, 0));
    EXPECT_TRUE(screen.black(210, 150));
    EXPECT_TRUE(screen.black(450, 150));

    img->set_fill_origin(Image::Right);
    screen.draw();
    EXPECT_TRUE(screen.black(150, 150));
    EXPECT_TRUE(screen.is(450, 150, 255, 0, 0));

    img->set_fill_amount(0);
    screen.draw();
    EXPECT_TRUE(screen.black(450, 150));
}

TEST_F(UiDraw, RadialFillSweepsFromItsOriginInItsDirection) {
    struct Case {
        int origin;
        bool clockwise;
        float amount;
        std::vector<Vec2> lit, dark;
    } cases[] = {
        // A quarter from the top, clockwise: the top right quarter.
        {Image::RadialTop, true, 0.25f, {{250, 150}}, {{150, 150}, {150, 250}, {250, 250}}},
        {Image::RadialTop, false, 0.25f, {{150, 150}}, {{250, 150}, {150, 250}, {250, 250}}},
        // Three quarters from the bottom, clockwise: all but the bottom right quarter.
        {Image::RadialBottom, true, 0.75f, {{150, 250}, {150, 150}, {250, 150}}, {{250, 250}}},
        {Image::RadialRight, true, 0.5f, {{150, 250}, {250, 250}}, {{150, 150}, {250, 150}}},
    };
    // The probes are the centres of the four quarters, about 71 from the middle at (200, 200).
    // That is inside the circle of radius 100 too, so one table serves both shapes.
    for (Image::Shape shape : {Image::Shape::Rect, Image::Shape::Circle}) {
        for (const Case& c : cases) {
            Image* img = box({100, 100, 200, 200}, kRed);
            img->set_shape(shape);
            img->set_type(Image::Type::Filled);
            img->set_fill_method(Image::FillMethod::Radial360);
            img->set_fill_origin(c.origin);
            img->set_fill_clockwise(c.clockwise);
            img->set_fill_amount(c.amount);
            screen.draw();
            for (Vec2 p : c.lit)
                EXPECT_TRUE(screen.is(static_cast<int>(p.x), static_cast<int>(p.y), 255, 0, 0))
                    << "origin " << c.origin << " at " << p.x << "," << p.y;
            for (Vec2 p : c.dark)
                EXPECT_TRUE(screen.black(static_cast<int>(p.x), static_cast<int>(p.y)))
                    << "origin " << c.origin << " at " << p.x << "," << p.y;
            // Drawing shows whatever is on the canvas, so the old image has to be gone or its lit
            // part would spoil the next case's dark points.
            destroy(img->game_object());
            step();
        }
    }
}

TEST_F(UiDraw, FilledSpritesShowTheirShare) {
    auto sprite = std::make_shared<ImageData>();
    sprite->width = sprite->height = 8;
    sprite->rgba.assign(8 * 8 * 4, 255);
    for (size_t i = 0; i < sprite->rgba.size(); i += 4) sprite->rgba[i] = sprite->rgba[i + 2] = 0;  // green
    sprite->id = ImageData::next_id();
    Image* img = box({100, 100, 200, 200}, Color::white());
    img->set_sprite(sprite);
    img->set_type(Image::Type::Filled);
    // No fill method or origin is set yet, so this relies on the defaults: horizontal from the
    // left, x 100 to 200.
    img->set_fill_amount(0.5f);
    screen.draw();
    EXPECT_TRUE(screen.is(150, 200, 0, 255, 0));
    EXPECT_TRUE(screen.black(250, 200));

    img->set_fill_method(Image::FillMethod::Radial360);
    img->set_fill_origin(Image::RadialTop);
    img->set_fill_amount(0.25f);
    screen.draw();
    EXPECT_TRUE(screen.is(260, 140, 0, 255, 0));
    EXPECT_TRUE(screen.black(140, 140));
    EXPECT_TRUE(screen.black(260, 260));
}

TEST_F(UiDraw, ARingCountdownShowsOnlyItsShare) {
    Image* ring = box({100, 100, 200, 200}, kRed);
    ring->set_shape(Image::Shape::Ring);
    // The outer radius is 100, so the band runs from radius 80 to 100, and the probes at x 290 and
    // 110 lie in its middle, 90 from the centre.
    ring->set_ring_thickness(20);
    ring->set_type(Image::Type::Filled);
    ring->set_fill_method(Image::FillMethod::Radial360);
    ring->set_fill_origin(Image::RadialTop);
    ring->set_fill_amount(0.5f);
    screen.draw();
    EXPECT_TRUE(screen.is(290, 200, 255, 0, 0));  // right side of the ring
    EXPECT_TRUE(screen.black(110, 200));          // left side: not yet
    EXPECT_TRUE(screen.black(200, 200));          // the hole
}

// A ring covers its whole band and leaves its hole open, whole or cut by a straight fill: the
// dark face drawn inside a gauge's rim must not take the rim's colour.
TEST_F(UiDraw, RingsCoverTheirBandAndLeaveTheHoleOpen) {
    struct Case {
        const char* name;
        Image::Type type;
        Image::FillMethod method;
        float amount;
        std::vector<Vec2> lit, dark;
    } cases[] = {
        {"whole",
         Image::Type::Simple,
         Image::FillMethod::Horizontal,
         1,
         {{290, 200}, {110, 200}, {200, 110}, {200, 290}, {264, 136}, {136, 264}, {136, 136}, {264, 264}},
         {{200, 200}, {150, 200}, {250, 200}, {200, 150}, {200, 250}, {160, 160}, {240, 240}}},
        {"left half",
         Image::Type::Filled,
         Image::FillMethod::Horizontal,
         0.5f,
         {{110, 200}, {136, 136}, {136, 264}},
         {{290, 200}, {264, 136}, {200, 200}, {150, 200}, {160, 160}}},
        {"lower half",
         Image::Type::Filled,
         Image::FillMethod::Vertical,
         0.5f,
         {{200, 290}, {136, 264}, {264, 264}},
         {{200, 110}, {136, 136}, {200, 200}, {200, 250}}},
    };
    // Diagonal probes such as (264, 136) are 64 off on both axes, about 90.5 from the centre and
    // so in the band of 80 to 100; (160, 160) is about 57 away, in the hole. The half fills rely
    // on the default origins, left for Horizontal and bottom for Vertical.
    for (const Case& c : cases) {
        Image* ring = box({100, 100, 200, 200}, kRed);
        ring->set_shape(Image::Shape::Ring);
        ring->set_ring_thickness(20);
        ring->set_type(c.type);
        ring->set_fill_method(c.method);
        ring->set_fill_amount(c.amount);
        screen.draw();
        for (Vec2 p : c.lit)
            EXPECT_TRUE(screen.is(static_cast<int>(p.x), static_cast<int>(p.y), 255, 0, 0))
                << c.name << " at " << p.x << "," << p.y;
        for (Vec2 p : c.dark)
            EXPECT_TRUE(screen.black(static_cast<int>(p.x), static_cast<int>(p.y)))
                << c.name << " at " << p.x << "," << p.y;
        destroy(ring->game_object());
        step();
    }
}

TEST_F(UiDraw, AlphaIsClampedAndGroupsFade) {
    // Alpha -0.5 has to count as 0 and 3 as 1. The group's 0.5 then multiplies a full alpha,
    // giving 255 * 0.5, about 128.
    Image* img = box({100, 100, 100, 100}, {1, 0, 0, -0.5f});
    screen.draw();
    EXPECT_TRUE(screen.black(150, 150));
    img->set_color({1, 0, 0, 3});
    screen.draw();
    EXPECT_TRUE(screen.is(150, 150, 255, 0, 0));
    img->set_color(kRed);
    img->game_object()->add_component<CanvasGroup>()->set_alpha(0.5f);
    screen.draw();
    EXPECT_TRUE(screen.is(150, 150, 128, 0, 0));
}

TEST_F(UiDraw, LaterSiblingsDrawOnTopAndMasksClip) {
    box({100, 100, 200, 200}, kRed);
    Image* blue = box({200, 100, 200, 200}, {0, 0, 1, 1});
    screen.draw();
    EXPECT_TRUE(screen.is(250, 150, 0, 0, 255));
    blue->transform()->set_as_first_sibling();
    screen.draw();
    EXPECT_TRUE(screen.is(250, 150, 255, 0, 0));

    GameObject* view = make_box("View", canvas, {600, 100, 100, 100}, false);
    view->add_component<RectMask2D>();
    // Rectangles are given in canvas units even under a parent: this box runs from x 550 to 850,
    // and the mask leaves only 600 to 700 of it.
    box({550, 100, 300, 100}, {0, 1, 0, 1}, view);
    screen.draw();
    EXPECT_TRUE(screen.is(650, 150, 0, 255, 0));
    EXPECT_TRUE(screen.black(580, 150));
    EXPECT_TRUE(screen.black(750, 150));
}

TEST_F(UiDraw, LetterboxedOutputScalesAndCentresTheCanvas) {
    box({0, 0, 100, 100}, kRed);
    // The canvas keeps its scale of 1 and is centred: (960 - 720) / 2 = 120 rows stay empty above
    // it, so the box covers y 120 to 220.
    Offscreen tall(1280, 960);
    tall.draw();
    EXPECT_TRUE(tall.black(50, 100));
    EXPECT_TRUE(tall.is(50, 170, 255, 0, 0));
    // Both sides grow by 1.5 and no bars are left, so the 100 box ends at 150, between the two
    // probes.
    Offscreen big(1920, 1080);
    big.draw();
    EXPECT_TRUE(big.is(140, 140, 255, 0, 0));
    EXPECT_TRUE(big.black(160, 160));
}

TEST_F(UiDraw, TextIsPlacedByItsAlignment) {
    struct Case {
        TextAnchor anchor;
        Vec2 at;
    } cases[] = {
        // Rectangle (100, 100, 400, 200); "ABCD" at 20 px measures 40 x 24.
        {TextAnchor::UpperLeft, {100, 100}},    {TextAnchor::UpperCenter, {280, 100}},
        {TextAnchor::MiddleCenter, {280, 188}}, {TextAnchor::MiddleRight, {460, 188}},
        {TextAnchor::LowerRight, {460, 276}},   {TextAnchor::LowerLeft, {100, 276}},
    };
    // The recorded point is the upper left corner of the text. Middle centre gives x = 100 + (400
    // - 40) / 2 = 280 and y = 100 + (200 - 24) / 2 = 188; lower right gives 500 - 40 = 460 and 300
    // - 24 = 276.
    for (const Case& c : cases) {
        Text* t = label({100, 100, 400, 200}, "ABCD", 20, c.anchor);
        RecordingPainter p;
        CanvasRenderer::draw_all(p);
        ASSERT_EQ(p.texts.size(), 1u);
        EXPECT_FLOAT_EQ(p.texts[0].at.x, c.at.x) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(p.texts[0].at.y, c.at.y) << static_cast<int>(c.anchor);
        EXPECT_EQ(p.texts[0].px, 20);
        destroy(t->game_object());
        step();
    }
}

TEST_F(UiDraw, LineBreaksAndWrapping) {
    Text* t = label({0, 0, 200, 200}, "x2 EXP\n09:41", 20, TextAnchor::UpperCenter);
    RecordingPainter p;
    CanvasRenderer::draw_all(p);
    ASSERT_EQ(p.texts.size(), 2u);
    EXPECT_EQ(p.texts[0].text, "x2 EXP");
    EXPECT_EQ(p.texts[1].text, "09:41");
    EXPECT_FLOAT_EQ(p.texts[1].at.y - p.texts[0].at.y, 24);

    // 10 px per byte: "one two three" (130) does not fit 100; words wrap.
    t->set_text("one two three");
    p.texts.clear();
    CanvasRenderer::draw_all(p);
    ASSERT_EQ(p.texts.size(), 1u);
    // At a width of 100 "one two" (70) still fits and adding "three" does not, so the break falls
    // at the second space.
    t->game_object()->get_component<RectTransform>()->set_size_delta({100, 200});
    p.texts.clear();
    CanvasRenderer::draw_all(p);
    ASSERT_EQ(p.texts.size(), 2u);
    EXPECT_EQ(p.texts[0].text, "one two");
    EXPECT_EQ(p.texts[1].text, "three");
}

TEST_F(UiDraw, OutlineAndShadowDrawUnderTheText) {
    Text* t = label({100, 100, 400, 200}, "GO", 20, TextAnchor::UpperLeft);
    t->set_color({1, 1, 1, 0.5f});
    t->add_outline({0, 0, 0, 1}, {2, -2});
    t->add_shadow({0, 0, 1, 1}, {3, -3});
    t->add_shadow({0, 1, 0, 1}, {9, 9});  // a third effect is ignored
    RecordingPainter p;
    CanvasRenderer::draw_all(p);
    // The shadow copies the outline and the text (5 layers), then those 5 draw on top.
    ASSERT_EQ(p.texts.size(), 10u);
    // Calls 0 to 4 are the blue shadow copies, 5 to 8 the black outline and 9 the text, which is
    // the order from back to front.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(p.texts[i].color.b, 1.f);
    for (int i = 5; i < 9; ++i) EXPECT_EQ(p.texts[i].color.r, 0.f);
    const auto& main = p.texts[9];
    EXPECT_EQ(main.at, Vec2(100, 100));
    EXPECT_EQ(main.color.r, 1.f);
    // Effect colours take the text's alpha.
    EXPECT_FLOAT_EQ(p.texts[5].color.a, 0.5f);
    // The plain shadow of the text sits right and down by (3, 3).
    bool found = false;
    // The shadow's distance is given with y upwards, so -3 moves it down the screen. The outline's
    // copies are shadowed as well, so the text's own copy is looked for among all five.
    for (int i = 0; i < 5; ++i) found = found || p.texts[i].at == Vec2(103, 103);
    EXPECT_TRUE(found);
}

// An image's outline is four copies around it and its shadow one copy of everything below and right of
// it; a sprite's copies are its silhouette in the effect's colour, not the picture tinted.
TEST_F(UiDraw, ImagesDrawTheirOutlineAndShadowUnderThemselves) {
    const Color kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};
    Image* shape = box({100, 100, 100, 100}, kRed);
    shape->add_outline(kBlue, {10, 10});
    shape->add_shadow(kGreen, {20, -20});

    auto sprite = std::make_shared<ImageData>();
    sprite->width = sprite->height = 4;
    sprite->rgba.assign(4 * 4 * 4, 255);
    // With 60 left in green and blue, the picture can be told from a plain red box, and tinting it
    // blue would give about 60 in blue where the silhouette gives 255.
    for (size_t i = 0; i < sprite->rgba.size(); i += 4) sprite->rgba[i + 1] = sprite->rgba[i + 2] = 60;
    sprite->id = ImageData::next_id();
    Image* picture = box({500, 100, 100, 100}, Color::white());
    picture->set_sprite(sprite);
    picture->add_outline(kBlue, {10, 10});
    screen.draw();

    struct Probe {
        int x, y, r, g, b;
        const char* what;
    } probes[] = {
        {150, 150, 255, 0, 0, "the shape itself on top"},
        {95, 95, 0, 0, 255, "outline above left"},
        {205, 205, 0, 0, 255, "outline below right"},
        {225, 225, 0, 255, 0, "shadow of the outline"},
        {85, 150, 0, 0, 0, "beyond the outline"},
        {550, 150, 255, 60, 60, "the sprite keeps its colours"},
        {495, 150, 0, 0, 255, "the sprite's outline is its silhouette in blue"},
        {620, 150, 0, 0, 0, "no shadow on the sprite"},
    };
    // The outline takes the shape from 100..200 out to 90..210, and the shadow moves all that by
    // 20 to 110..230. So (225, 225) can be lit by the outline's shadow alone, since the shape's
    // own shadow ends at 220.
    for (const Probe& p : probes) EXPECT_TRUE(screen.is(p.x, p.y, p.r, p.g, p.b)) << p.what;
}

TEST_F(UiDraw, TextPixelsLandInsideItsRectangle) {
    Text* t = label({200, 200, 300, 100}, "HELLO", 40, TextAnchor::MiddleCenter);
    t->set_color({1, 1, 1, 1});
    screen.draw();
    int inside = 0, outside = 0;
    // Every second pixel is sampled, in an area 50 wider than the rectangle on each side. The
    // limit of 20 is low because the glyph shapes depend on the font.
    for (int y = 150; y < 350; y += 2)
        for (int x = 150; x < 550; x += 2) {
            if (screen.black(x, y)) continue;
            bool in = x >= 200 && x < 500 && y >= 200 && y < 300;
            ++(in ? inside : outside);
        }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

}  // namespace

namespace {

// Graphics far outside the output, or far outside the mask they are drawn through (a card scrolled out of
// its row), are not drawn at all; those on screen, or partly, are.
TEST_F(UiDraw, GraphicsFarOutsideTheScreenOrTheirMaskAreNotDrawn) {
    GameObject* view = make_box("View", canvas, {600, 100, 100, 100}, false);
    view->add_component<RectMask2D>();
    struct Case {
        const char* what;
        Rect where;
        bool in_view;
        bool drawn;
    };
    const Case cases[] = {
        {"on screen", {100, 100, 50, 50}, false, true},
        {"partly over the left edge", {-40, 300, 50, 50}, false, true},
        {"partly under the bottom edge", {300, 700, 50, 50}, false, true},
        {"far to the right", {3000, 100, 50, 50}, false, false},
        {"far above", {100, -2000, 50, 50}, false, false},
        {"inside the mask", {620, 120, 20, 20}, true, true},
        {"on screen but far outside the mask", {1100, 500, 20, 20}, true, false},
    };
    // The output ends at 1280 and 720: a box at x -40, 50 wide, still shows 10 of its width, and
    // one at y 700 shows 20 of its height.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* g = make_box("Box", c.in_view ? view : canvas, c.where);
        RecordingPainter p;
        CanvasRenderer::draw_all(p);
        EXPECT_EQ(p.rects.size(), c.drawn ? 1u : 0u);
        // Switching the box off takes effect without a frame, so the next case counts only its own
        // box.
        g->set_active(false);
    }
}

}  // namespace
