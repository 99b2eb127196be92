#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A rectangle of whole pixels: columns [x0, x1), rows [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The anti-aliased scan converter: closed outlines (any number, crossing themselves or each other) are
// turned into each pixel's share covered. Every pixel row is sampled on a few sub-rows; on each sub-row
// the inside is found by the fill rule from the edges crossing it, and each column gets the exact length
// of the inside that falls on it. The rows are handed, top to bottom, to a consumer that blends them.
//
// Works in any pixel grid: the painter fills its output and kept pictures with it, and a picture drawn in
// software can use it over pixels of its own.
class PolygonCoverage {
public:
    enum class Rule { NonZero, EvenOdd };
    static constexpr int kDefaultSubRows = 4;
    // Outline points beyond this distance from the origin are held there: far past any picture, and
    // the edge arithmetic stays finite.
    static constexpr double kFar = 1e15;

    explicit PolygonCoverage(int sub_rows = kDefaultSubRows);

    // Forgets the outlines added.
    void clear();
    // A closed outline through `n` points (the last joins the first), moved by `shift`. Nothing is added,
    // and false returned, when a point is not a finite number; fewer than three points add nothing.
    bool add_outline(const Vec2* points, std::size_t n, Vec2 shift = {});
    bool add_outline(const std::vector<Vec2>& points, Vec2 shift = {}) {
        return add_outline(points.data(), points.size(), shift);
    }
    // Triangles, three points each (a remainder is ignored), each turned the same way so that with the
    // non-zero rule overlaps fill once and shared edges leave no seam. False when a point is not finite.
    bool add_triangles(const std::vector<Vec2>& vertices, Vec2 shift = {});
    bool empty() const { return edges_.empty(); }
    // The whole pixels the outlines may touch (empty when there are none).
    PixelBox bounds() const;

    // A stretch of one row: columns [x0, x1), each covered `value` (0 to 255) or, when `cover` is set,
    // column x0 + i covered cover[i]. Stretches of a row come left to right and never overlap; columns
    // not in any are not covered at all.
    struct Span {
        int x0, x1;
        std::uint8_t value;
        const std::uint8_t* cover;
    };
    struct Row {
        int y;
        const Span* spans;
        std::size_t count;
    };
    class RowSink {
    public:
        virtual void row(const Row& r) = 0;

    protected:
        ~RowSink() = default;
    };
    // A RowSink over any callable taking a `const Row&`.
    template <class F>
    class CallSink final : public RowSink {
    public:
        explicit CallSink(F& f) : f_(f) {}
        void row(const Row& r) override { f_(r); }

    private:
        F& f_;
    };
    // Hands every row inside `clip` that the outlines touch to `sink`, top to bottom; only columns inside
    // `clip` are covered. The outlines stay added.
    void scan(PixelBox clip, Rule rule, RowSink& sink);
    // The same with any callable taking a `const Row&`.
    template <class F>
    void scan(PixelBox clip, Rule rule, F&& consumer) {
        CallSink<std::remove_reference_t<F>> sink(consumer);
        scan(clip, rule, static_cast<RowSink&>(sink));
    }

private:
    struct Edge {
        double top, bottom;  // rows of the outline it spans: [top, bottom)
        double x_top;        // where it crosses `top`
        double dxdy;
        int dir;  // +1 running down, -1 up
    };
    void add_edge(double ax, double ay, double bx, double by);
    // Adds the covered run [xa, xb) of one sub-row, weight `w`, to the row's running sums.
    void add_run(double xa, double xb, float w, const PixelBox& clip);
    // Turns the row's differences into its stretches, hands them to `sink` and clears the differences.
    void emit_row(int row, const PixelBox& clip, RowSink& sink);

    int sub_rows_;
    std::vector<Edge> edges_;
    // The points' extent, level edges' too; empty (min above max) before the first edge.
    static constexpr double kNone = std::numeric_limits<double>::infinity();
    double ymin_ = kNone, ymax_ = -kNone, xmin_ = kNone, xmax_ = -kNone;
    void mark(int x) {
        const int w = x >> 6;
        marks_[static_cast<std::size_t>(w)] |= std::uint64_t{1} << (x & 63);
        marked_lo_ = std::min(marked_lo_, w), marked_hi_ = std::max(marked_hi_, w);
    }

    // Scratch kept between scans. A row's coverage is kept as differences from column to column (their
    // running sum is the coverage), at the columns marked in `marks_` (a bit a column; words
    // [marked_lo_, marked_hi_] hold marks): between two of them it does not change. Then the sub-row's
    // active edges and the row's stretches.
    std::vector<float> delta_;
    std::vector<std::uint64_t> marks_;
    int marked_lo_ = 0, marked_hi_ = -1;
    std::vector<std::uint8_t> cover_;
    std::vector<Span> spans_;
    std::size_t span_count_ = 0;  // the stretches of the row last found
    // The edges crossing the sub-row, with where they cross it.
    struct Crossing {
        const Edge* edge;
        double x;
    };
    std::vector<Crossing> active_;
};

// The coverage of a shape kept to be blended again later (a shape that comes back frame after frame at
// the same place within a pixel): its rows' stretches, relative to a whole pixel, handed on moved by
// whole pixels and clipped.
class KeptCoverage {
public:
    // Scans `shape` within `area` and keeps the rows relative to (origin_x, origin_y).
    void record(PolygonCoverage& shape, PixelBox area, PolygonCoverage::Rule rule, int origin_x, int origin_y);
    // Hands the kept rows to `sink`, the origin at (x, y), only the columns and rows inside `clip`.
    void replay(int x, int y, PixelBox clip, PolygonCoverage::RowSink& sink) const;
    template <class F>
    void replay(int x, int y, PixelBox clip, F&& consumer) const {
        PolygonCoverage::CallSink<std::remove_reference_t<F>> sink(consumer);
        replay(x, y, clip, static_cast<PolygonCoverage::RowSink&>(sink));
    }
    bool empty() const { return rows_.empty(); }

private:
    struct Stretch {
        int x0, x1;
        std::uint8_t value;
        std::int32_t cover;  // where its columns' coverage starts in `bytes_`, -1 for one value
    };
    struct KeptRow {
        int y;
        std::size_t first, count;  // its stretches
    };
    std::vector<KeptRow> rows_;
    std::vector<Stretch> stretches_;
    std::vector<std::uint8_t> bytes_;
    mutable std::vector<PolygonCoverage::Span> spans_;
};

}  // namespace engine
