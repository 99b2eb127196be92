#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/render/PolygonCoverage.h"

using engine::KeptCoverage;
using engine::PixelBox;
using engine::PolygonCoverage;
using engine::Vec2;

namespace {

// The coverage the scan converter hands out, gathered into a grid (0 to 255 a pixel), with a check that
// every stretch lies inside the clip, comes left to right and that no row comes twice.
struct Grid {
    int w, h;
    std::vector<int> v;
    int rows_seen = 0;
    Grid(int w_, int h_) : w(w_), h(h_), v(static_cast<size_t>(w_ * h_), 0) {}
    int at(int x, int y) const { return v[static_cast<size_t>(y * w + x)]; }
    double total() const {
        double t = 0;
        for (int c : v) t += c / 255.0;
        return t;
    }
    void take(const PolygonCoverage::Row& r, PixelBox clip) {
        ++rows_seen;
        ASSERT_GE(r.y, clip.y0);
        ASSERT_LT(r.y, clip.y1);
        int last = std::numeric_limits<int>::min();
        for (std::size_t k = 0; k < r.count; ++k) {
            const PolygonCoverage::Span& s = r.spans[k];
            ASSERT_GE(s.x0, clip.x0);
            ASSERT_LE(s.x1, clip.x1);
            ASSERT_LT(s.x0, s.x1);
            ASSERT_GE(s.x0, last) << "stretches overlap or come out of order";
            last = s.x1;
            for (int x = s.x0; x < s.x1; ++x) {
                int& cell = v[static_cast<size_t>(r.y * w + x)];
                ASSERT_EQ(cell, 0) << "column " << x << " of row " << r.y << " handed out twice";
                cell = s.cover ? s.cover[x - s.x0] : s.value;
            }
        }
    }
};

Grid scan(PolygonCoverage& pc, int w, int h, PolygonCoverage::Rule rule = PolygonCoverage::Rule::NonZero,
          PixelBox clip = {}) {
    if (clip.empty()) clip = {0, 0, w, h};
    Grid g(w, h);
    pc.scan(clip, rule, [&](const PolygonCoverage::Row& r) { g.take(r, clip); });
    return g;
}

std::vector<Vec2> rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

TEST(PolygonCoverage, APixelAlignedSquareIsWhollyCoveredAndNothingOutside) {
    PolygonCoverage pc;
    ASSERT_TRUE(pc.add_outline(rect(3, 2, 9, 7)));
    const Grid g = scan(pc, 12, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 3 && x < 9 && y >= 2 && y < 7;
            EXPECT_EQ(g.at(x, y), inside ? 255 : 0) << x << "," << y;
        }
}

TEST(PolygonCoverage, EdgesPartWayIntoAPixelCoverThatShare) {
    struct Case {
        const char* what;
        std::vector<Vec2> outline;
        int x, y;      // the pixel looked at
        int expected;  // its coverage
    };
    const Case cases[] = {
        {"a left edge half a pixel in", rect(2.5f, 1, 8, 6), 2, 3, 128},
        {"a right edge a quarter in", rect(2, 1, 6.25f, 6), 6, 3, 64},
        // Four sub-rows a row: a top edge half a pixel down covers two of them.
        {"a top edge half a pixel down", rect(2, 1.5f, 8, 6), 4, 1, 128},
        {"both sides within one pixel", rect(4.25f, 1, 4.75f, 6), 4, 3, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PolygonCoverage pc;
        pc.add_outline(c.outline);
        const Grid g = scan(pc, 10, 8);
        EXPECT_NEAR(g.at(c.x, c.y), c.expected, 1);
    }
}

// The shares add up to the shape's area: a few sub-rows a row, but the horizontal part exact.
TEST(PolygonCoverage, TheCoverageOfShapesAddsUpToTheirArea) {
    struct Case {
        const char* what;
        std::vector<Vec2> outline;
    };
    const Case cases[] = {
        {"a slanted triangle", {{2.3f, 1.1f}, {37.6f, 9.4f}, {11.2f, 28.7f}}},
        {"a thin sliver", {{1, 5}, {39, 6}, {1, 5.5f}}},
        {"a quadrilateral", {{5, 3}, {30, 4.5f}, {36.2f, 25.1f}, {2.7f, 22}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double area = 0;  // the shoelace formula
        for (size_t i = 0; i < c.outline.size(); ++i) {
            const Vec2 a = c.outline[i], b = c.outline[(i + 1) % c.outline.size()];
            area += static_cast<double>(a.x) * static_cast<double>(b.y) -
                    static_cast<double>(b.x) * static_cast<double>(a.y);
        }
        area = std::fabs(area) / 2;
        PolygonCoverage pc;
        pc.add_outline(c.outline);
        const Grid g = scan(pc, 40, 32);
        // Four sub-rows sample each row; the error stays within a small share of the outline's length.
        EXPECT_NEAR(g.total(), area, 0.02 * area + 1.0);
        // Turned the other way the outline covers the same.
        std::vector<Vec2> reversed(c.outline.rbegin(), c.outline.rend());
        PolygonCoverage back;
        back.add_outline(reversed);
        EXPECT_EQ(scan(back, 40, 32).v, g.v);
    }
}

TEST(PolygonCoverage, TheFillRuleDecidesWhereOutlinesOverlap) {
    // An outline round a square twice over, the same way: non-zero fills it, even-odd leaves it empty.
    const std::vector<Vec2> twice = {{2, 2}, {10, 2}, {10, 10}, {2, 10}, {2, 2}, {10, 2}, {10, 10}, {2, 10}};
    // Two squares overlapping in one outline each, both the same way, and a hole turned the other way.
    const std::vector<Vec2> outer = rect(1, 1, 15, 15);
    const std::vector<Vec2> hole = {{5, 5}, {5, 11}, {11, 11}, {11, 5}};
    const std::vector<Vec2> other = rect(8, 8, 14, 14);
    struct Case {
        const char* what;
        std::vector<std::vector<Vec2>> outlines;
        PolygonCoverage::Rule rule;
        int centre;  // the coverage at (8.5, 8.5)... the pixel (8, 8)
        int middle;  // at pixel (6, 6)
    };
    using R = PolygonCoverage::Rule;
    const Case cases[] = {
        {"a square traced twice, non-zero", {twice}, R::NonZero, 255, 255},
        {"a square traced twice, even-odd", {twice}, R::EvenOdd, 0, 0},
        {"a hole turned the other way, non-zero", {outer, hole}, R::NonZero, 0, 0},
        {"the hole, even-odd", {outer, hole}, R::EvenOdd, 0, 0},
        {"two overlapping squares, non-zero", {outer, other}, R::NonZero, 255, 255},
        {"two overlapping squares, even-odd", {outer, other}, R::EvenOdd, 0, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PolygonCoverage pc;
        for (const auto& o : c.outlines) pc.add_outline(o);
        const Grid g = scan(pc, 16, 16, c.rule);
        EXPECT_EQ(g.at(8, 8), c.centre);
        EXPECT_EQ(g.at(6, 6), c.middle);
        EXPECT_EQ(g.at(0, 0), 0);
    }
    // Triangles are each turned the same way: two overlapping ones of opposite turn still fill once.
    PolygonCoverage tris;
    tris.add_triangles({{2, 2}, {14, 2}, {2, 14}, {2, 2}, {2, 14}, {14, 2}});
    EXPECT_EQ(scan(tris, 16, 16).at(4, 4), 255);
}

TEST(PolygonCoverage, OnlyThePixelsInsideTheClipAreCovered) {
    const std::vector<Vec2> tri = {{-5.5f, -3.2f}, {30.3f, 4.1f}, {6.6f, 27.9f}};
    PolygonCoverage pc;
    pc.add_outline(tri);
    const Grid whole = scan(pc, 32, 32);
    const PixelBox clip{4, 6, 17, 13};
    const Grid part = scan(pc, 32, 32, PolygonCoverage::Rule::NonZero, clip);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool in = x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1;
            EXPECT_EQ(part.at(x, y), in ? whole.at(x, y) : 0) << x << "," << y;
        }
    // A clip that misses the shape hands out nothing.
    const Grid none = scan(pc, 32, 32, PolygonCoverage::Rule::NonZero, {28, 28, 32, 32});
    EXPECT_EQ(none.rows_seen, 0);
}

TEST(PolygonCoverage, BadOrExtremeOutlinesDrawNothingWrongAndNeverCrash) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::vector<Vec2> outline;
        bool accepted;
        double total;  // coverage in a 20x20 picture; negative: every pixel whole
    };
    const Case cases[] = {
        {"no points", {}, true, 0},
        {"two points", {{1, 1}, {10, 10}}, true, 0},
        {"points on one line", {{1, 1}, {5, 5}, {10, 10}}, true, 0},
        {"one point three times", {{4, 4}, {4, 4}, {4, 4}}, true, 0},
        {"a point not a number", {{1, 1}, {nan, 5}, {10, 10}}, false, 0},
        {"a point at infinity", {{1, 1}, {inf, 5}, {10, 10}}, false, 0},
        {"a triangle far larger than the picture", {{-1e30f, -1e30f}, {1e30f, -1e30f}, {0, 1e30f}}, true, -1},
        {"far beyond the picture", {{1e20f, 1e20f}, {2e20f, 1e20f}, {1e20f, 2e20f}}, true, 0},
        {"huge but finite corners", {{-3e38f, -3e38f}, {3e38f, -3e38f}, {3e38f, 3e38f}, {-3e38f, 3e38f}}, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PolygonCoverage pc;
        EXPECT_EQ(pc.add_outline(c.outline), c.accepted);
        EXPECT_EQ(pc.add_triangles(c.outline), c.accepted);
        PolygonCoverage single;
        single.add_outline(c.outline);
        const Grid g = scan(single, 20, 20);
        if (c.total < 0) {
            for (int v : g.v) ASSERT_EQ(v, 255);
        } else {
            EXPECT_NEAR(g.total(), c.total, 1e-9);
        }
    }
    // A refused outline leaves what was added before as it was.
    PolygonCoverage pc;
    pc.add_outline(rect(2, 2, 6, 6));
    EXPECT_FALSE(pc.add_outline({{1, 1}, {nan, nan}, {3, 3}}));
    EXPECT_NEAR(scan(pc, 10, 10).total(), 16, 1e-6);
    // An empty clip, and clearing, hand out nothing.
    int rows = 0;
    pc.scan({5, 5, 5, 9}, PolygonCoverage::Rule::NonZero, [&](const PolygonCoverage::Row&) { ++rows; });
    EXPECT_EQ(rows, 0);
    pc.clear();
    EXPECT_TRUE(pc.empty());
    EXPECT_EQ(scan(pc, 10, 10).rows_seen, 0);
}

// Tall shapes hand a row on again where their sides stand upright; the rows must still be those of the
// shape row by row, wherever a slanted edge or a corner begins again.
TEST(PolygonCoverage, TallShapesWithUprightSidesCoverEveryRowAsTheirOutlineSays) {
    // A house: an upright body, a roof, and a notch cut in the right wall half way down.
    const std::vector<Vec2> house = {{3.5f, 30}, {3.5f, 10}, {12, 2.2f}, {20.5f, 10}, {20.5f, 18.25f},
                                     {16, 18.25f}, {16, 21.75f}, {20.5f, 21.75f}, {20.5f, 30}};
    PolygonCoverage pc;
    pc.add_outline(house);
    const Grid g = scan(pc, 24, 32);
    for (int y = 10; y < 30; ++y) {
        EXPECT_EQ(g.at(3, y), 128) << "the left wall, row " << y;
        EXPECT_EQ(g.at(10, y), 255) << "inside, row " << y;
    }
    EXPECT_EQ(g.at(20, 17), 128);
    EXPECT_EQ(g.at(20, 18), 32);  // one sub-row of four lies above the notch, half of that pixel in
    EXPECT_EQ(g.at(18, 19), 0);   // in the notch
    EXPECT_EQ(g.at(20, 19), 0);
    EXPECT_EQ(g.at(18, 21), 64);  // the notch ends three sub-rows down
    EXPECT_EQ(g.at(20, 25), 128);
    EXPECT_EQ(g.at(10, 30), 0);
}

TEST(KeptCoverage, ReplaysTheScannedRowsMovedByWholePixelsAndClipped) {
    const std::vector<Vec2> shape = {{0.3f, 0.6f}, {9.7f, 1.2f}, {7.1f, 8.8f}, {1.4f, 6.3f}};
    PolygonCoverage pc;
    pc.add_outline(shape);
    KeptCoverage kept;
    kept.record(pc, pc.bounds(), PolygonCoverage::Rule::NonZero, 0, 0);
    ASSERT_FALSE(kept.empty());
    const PixelBox clip{8, 9, 15, 20};
    Grid replayed(24, 24);
    kept.replay(6, 7, clip, [&](const PolygonCoverage::Row& r) { replayed.take(r, clip); });
    // The same shape moved by (6, 7) and scanned through the clip.
    PolygonCoverage moved;
    moved.add_outline(shape, {6, 7});
    const Grid direct = scan(moved, 24, 24, PolygonCoverage::Rule::NonZero, clip);
    EXPECT_EQ(replayed.v, direct.v);
    EXPECT_GT(direct.total(), 10);
}

}  // namespace
