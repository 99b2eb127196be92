#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/common/IconArt.h"

namespace {

namespace icon = content::icon;
using engine::Color;
using engine::Vec2;

struct Rgba {
    int r, g, b, a;
};

// What each icon must show at a few pixels, by the pixel's centre.
struct Probe {
    Vec2 at;
    Rgba want;
};

struct Case {
    const char* what;
    std::vector<icon::Shape> shapes;
    std::vector<Probe> probes;
};

const Color kRed = Color::rgb(220, 40, 30);
const Color kBlue = Color::rgb(30, 60, 230);
constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kOpaqueRed{220, 40, 30, 255};

// The shapes of an icon as they come out of the engine's painter: rings with their middle empty, arcs only
// over their angles (counter-clockwise from the right, as seen), strokes with round ends, holes cut
// whole, and a later shape covering an earlier one even where it lets some of what is under it through.
TEST(IconArt, ShapesPaintAsTheirListSays) {
    const Case cases[] = {
        {"a whole ring",
         {icon::arc({48, 48}, 20, 30, 0, 360, kRed)},
         {{{48, 48}, kClear}, {{48 + 25, 48}, kOpaqueRed}, {{48, 48 - 25}, kOpaqueRed}, {{48, 48 + 40}, kClear}}},
        {"a quarter of a ring, up and to the right",
         {icon::arc({48, 48}, 20, 30, 0, 90, kRed)},
         {{{48 + 17, 48 - 17}, kOpaqueRed}, {{48 - 17, 48 + 17}, kClear}, {{48 - 17, 48 - 17}, kClear}}},
        {"an arc past a whole turn from its start",
         {icon::arc({48, 48}, 20, 30, 110, 400, kRed)},
         {{{71, 39}, kOpaqueRed}, {{48 - 17, 48 + 17}, kOpaqueRed}, {{48 + 10, 48 - 23}, kClear}}},
        {"a stroke with round ends",
         {icon::stroke({24, 48}, {72, 48}, 20, kRed)},
         {{{48, 48}, kOpaqueRed}, {{17, 48}, kOpaqueRed}, {{79, 48}, kOpaqueRed}, {{15, 39}, kClear},
          {{48, 60}, kClear}}},
        {"a hole cut whole, whatever its colour",
         {icon::circle({48, 48}, 40, kRed), icon::erased(icon::circle({48, 48}, 15, Color{0, 0, 1, 0.3f}))},
         {{{48, 48}, kClear}, {{48 + 30, 48}, kOpaqueRed}}},
        {"a see-through shape covers what is under it",
         {icon::polygon({{10, 10}, {86, 10}, {86, 86}, {10, 86}}, kRed),
          icon::circle({48, 48}, 20, Color{kBlue.r, kBlue.g, kBlue.b, 0.5f})},
         {{{48, 48}, {30, 60, 230, 128}}, {{15, 15}, kOpaqueRed}}},
        {"a star with its first point straight up",
         {icon::polygon(icon::star_points({48, 48}, 40, 16), kRed)},
         {{{48, 14}, kOpaqueRed}, {{48, 48}, kOpaqueRed}, {{20, 14}, kClear}}},
    };
    for (const Case& c : cases) {
        const auto img = icon::paint(96, c.shapes);
        ASSERT_EQ(img->width, 96) << c.what;
        ASSERT_EQ(img->height, 96) << c.what;
        for (const Probe& p : c.probes) {
            const int x = static_cast<int>(p.at.x), y = static_cast<int>(p.at.y);
            const std::uint8_t* px = &img->rgba[(static_cast<size_t>(y) * 96 + static_cast<size_t>(x)) * 4];
            const std::string where = std::string(c.what) + " at " + std::to_string(x) + "," + std::to_string(y);
            EXPECT_NEAR(px[3], p.want.a, 2) << where;
            if (p.want.a == 0) continue;
            EXPECT_NEAR(px[0], p.want.r, 2) << where;
            EXPECT_NEAR(px[1], p.want.g, 2) << where;
            EXPECT_NEAR(px[2], p.want.b, 2) << where;
        }
    }
}

}  // namespace
