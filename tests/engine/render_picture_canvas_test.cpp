#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/PictureCanvas.h"

using engine::Color;
using engine::ImageData;
using engine::Log;
using engine::PictureCanvas;
using engine::Rect;

namespace {

struct Rgba {
    int r, g, b, a;
};

Rgba at(const ImageData& img, int x, int y) {
    const std::uint8_t* p = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void expect_near(Rgba got, Rgba want, int tolerance, const std::string& where) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
    EXPECT_NEAR(got.a, want.a, tolerance) << where;
}

// The image comes back at the asked size, row by row from the top in RGBA order: a pixel painted at a
// corner is found at that corner in its own colour, and the rest is clear.
TEST(PictureCanvas, ImageHasTheAskedSizeAndItsPixelsInPlace) {
    for (auto [w, h] : {std::pair{1, 1}, {37, 5}, {5, 37}, {640, 360}}) {
        const std::string size = std::to_string(w) + " x " + std::to_string(h);
        PictureCanvas canvas(w, h);
        canvas.painter().fill_rect({static_cast<float>(w - 1), static_cast<float>(h - 1), 1, 1},
                                   Color::rgb(250, 20, 10));
        if (w > 1) canvas.painter().fill_rect({0, 0, 1, 1}, Color::rgb(10, 30, 240));
        const auto img = canvas.image();
        ASSERT_EQ(img->width, w) << size;
        ASSERT_EQ(img->height, h) << size;
        ASSERT_EQ(img->rgba.size(), static_cast<size_t>(w) * static_cast<size_t>(h) * 4) << size;
        EXPECT_NE(img->id, 0u);
        expect_near(at(*img, w - 1, h - 1), {250, 20, 10, 255}, 0, size + ", last pixel");
        if (w > 1) {
            expect_near(at(*img, 0, 0), {10, 30, 240, 255}, 0, size + ", first pixel");
            expect_near(at(*img, w - 1, 0), {0, 0, 0, 0}, 0, size + ", top right");
        }
    }
}

// The painter keeps its pixels premultiplied; the image holds straight colour: a half-transparent fill
// comes back in its own colour at half alpha, not darkened, and so does one over another.
TEST(PictureCanvas, TranslucentFillsComeBackInTheirOwnColour) {
    PictureCanvas canvas(20, 10);
    canvas.painter().fill_rect({0, 0, 10, 10}, Color::rgb(204, 102, 52, 128));
    canvas.painter().fill_rect({10, 0, 10, 10}, Color::rgb(40, 200, 120, 64));
    canvas.painter().fill_rect({10, 0, 10, 10}, Color::rgb(40, 200, 120, 64));
    const auto img = canvas.image();
    expect_near(at(*img, 4, 4), {204, 102, 52, 128}, 1, "half transparent");
    // Two quarters over each other: alpha 1 - (1 - 1/4)^2, the same colour.
    expect_near(at(*img, 14, 4), {40, 200, 120, 112}, 2, "two quarters");
}

// An erasing fill cuts its shape out of what is painted, whatever its colour, with an anti-aliased edge;
// once erasing is off, fills paint again.
TEST(PictureCanvas, ErasingCutsAHole) {
    PictureCanvas canvas(100, 60);
    engine::Painter& p = canvas.painter();
    p.fill_rect({0, 0, 100, 60}, Color::rgb(30, 160, 60));
    canvas.set_erasing(true);
    p.fill_circle({30, 30}, 12.5f, Color::rgb(255, 0, 0));
    p.fill_polygon({{60, 10}, {90, 10}, {75, 50}}, Color::white());
    canvas.set_erasing(false);
    p.fill_rect({28, 28, 4, 4}, Color::rgb(0, 0, 255));
    const auto img = canvas.image();
    expect_near(at(*img, 30 - 8, 30), {0, 0, 0, 0}, 0, "inside the erased circle");
    expect_near(at(*img, 75, 20), {0, 0, 0, 0}, 0, "inside the erased triangle");
    expect_near(at(*img, 30, 30), {0, 0, 255, 255}, 0, "painted again after erasing");
    expect_near(at(*img, 5, 5), {30, 160, 60, 255}, 0, "outside the holes");
    // Half a pixel of the circle's edge is cut half away, and what is left keeps its colour.
    const Rgba edge = at(*img, 42, 30);
    EXPECT_GT(edge.a, 40);
    EXPECT_LT(edge.a, 215);
    expect_near({edge.r, edge.g, edge.b, 0}, {30, 160, 60, 0}, 2, "the hole's edge");
}

// A size the canvas cannot hold gives an empty image and one warning; drawing on it does no harm.
TEST(PictureCanvas, BadSizesGiveAnEmptyImageWithAWarning) {
    const std::pair<int, int> sizes[] = {{0, 10},  {10, 0},     {-5, 10},        {10, -1},
                                         {0, 0},   {8193, 1},   {1, 100000},     {5000, 5000},
                                         {-1, -1}, {1 << 30, 4}, {46341, 46341}};
    for (auto [w, h] : sizes) {
        const std::string size = std::to_string(w) + " x " + std::to_string(h);
        Log::clear();
        PictureCanvas canvas(w, h);
        canvas.painter().fill_rect({0, 0, 50, 50}, Color::white());
        canvas.painter().fill_circle({5, 5}, 4, Color::white());
        const auto img = canvas.image();
        EXPECT_EQ(img->width, 0) << size;
        EXPECT_EQ(img->height, 0) << size;
        EXPECT_TRUE(img->rgba.empty()) << size;
        int warnings = 0;
        for (const std::string& line : Log::lines())
            if (line.find("a picture of " + std::to_string(w) + " x " + std::to_string(h)) !=
                std::string::npos)
                ++warnings;
        EXPECT_EQ(warnings, 1) << size;
    }
    Log::clear();
    PictureCanvas largest(PictureCanvas::kMaxSide, 16);
    EXPECT_EQ(largest.image()->width, PictureCanvas::kMaxSide);
    EXPECT_TRUE(Log::lines().empty());
}

}  // namespace
