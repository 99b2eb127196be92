#include "engine/render/PolygonCoverage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

namespace {
double held(float v) { return std::clamp(static_cast<double>(v), -PolygonCoverage::kFar, PolygonCoverage::kFar); }

bool all_finite(const Vec2* pts, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) return false;
    return true;
}

// A pixel index for a coordinate already held within kFar, held again within the range of an int.
int to_pixel(double v) {
    constexpr double kLimit = std::numeric_limits<int>::max() / 2;
    return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}
}  // namespace

PolygonCoverage::PolygonCoverage(int sub_rows) : sub_rows_(std::clamp(sub_rows, 1, 64)) {}

void PolygonCoverage::clear() {
    edges_.clear();
    xmin_ = ymin_ = kNone, xmax_ = ymax_ = -kNone;
}

void PolygonCoverage::add_edge(double ax, double ay, double bx, double by) {
    xmin_ = std::min({xmin_, ax, bx}), xmax_ = std::max({xmax_, ax, bx});
    ymin_ = std::min({ymin_, ay, by}), ymax_ = std::max({ymax_, ay, by});
    // A level edge crosses no sub-row.
    if (ay == by) return;
    Edge e;
    e.dir = by > ay ? 1 : -1;
    e.dxdy = (bx - ax) / (by - ay);
    if (ay < by) {
        e.top = ay, e.bottom = by, e.x_top = ax;
    } else {
        e.top = by, e.bottom = ay, e.x_top = bx;
    }
    edges_.push_back(e);
}

bool PolygonCoverage::add_outline(const Vec2* pts, std::size_t n, Vec2 shift) {
    if (!all_finite(pts, n) || !std::isfinite(shift.x) || !std::isfinite(shift.y)) return false;
    if (n < 3) return true;
    const double sx = shift.x, sy = shift.y;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = pts[i], b = pts[i + 1 < n ? i + 1 : 0];
        add_edge(held(a.x) + sx, held(a.y) + sy, held(b.x) + sx, held(b.y) + sy);
    }
    return true;
}

bool PolygonCoverage::add_triangles(const std::vector<Vec2>& v, Vec2 shift) {
    if (!all_finite(v.data(), v.size()) || !std::isfinite(shift.x) || !std::isfinite(shift.y)) return false;
    const double sx = shift.x, sy = shift.y;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        double p[3][2];
        for (int k = 0; k < 3; ++k) p[k][0] = held(v[i + k].x) + sx, p[k][1] = held(v[i + k].y) + sy;
        // Every triangle turned the same way.
        if ((p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[1][1] - p[0][1]) * (p[2][0] - p[0][0]) < 0)
            std::swap(p[1], p[2]);
        for (int k = 0; k < 3; ++k) add_edge(p[k][0], p[k][1], p[(k + 1) % 3][0], p[(k + 1) % 3][1]);
    }
    return true;
}

PixelBox PolygonCoverage::bounds() const {
    if (edges_.empty()) return {};
    return {to_pixel(std::floor(xmin_)), to_pixel(std::floor(ymin_)), to_pixel(std::ceil(xmax_)),
            to_pixel(std::ceil(ymax_))};
}

void PolygonCoverage::add_run(double xa, double xb, float w, const PixelBox& clip) {
    xa = std::clamp(xa, static_cast<double>(clip.x0), static_cast<double>(clip.x1)) - clip.x0;
    xb = std::clamp(xb, static_cast<double>(clip.x0), static_cast<double>(clip.x1)) - clip.x0;
    if (!(xb > xa)) return;
    // Column c is covered min(c + 1, xb) - max(c, xa): as differences, each end gives its own column
    // the part of it to the end's right and every later column the whole weight.
    const int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
    const float fa = static_cast<float>(xa - ia), fb = static_cast<float>(xb - ib);
    float* d = delta_.data();
    d[ia] += w * (1 - fa);
    d[ia + 1] += w * fa;
    d[ib] -= w * (1 - fb);
    d[ib + 1] -= w * fb;
    mark(ia), mark(ia + 1), mark(ib), mark(ib + 1);
}

void PolygonCoverage::scan(PixelBox clip, Rule rule, RowSink& sink) {
    if (edges_.empty() || clip.empty()) return;
    const int r0 = std::max(clip.y0, to_pixel(std::floor(ymin_)));
    const int r1 = std::min(clip.y1, to_pixel(std::ceil(ymax_)));
    if (r0 >= r1 || to_pixel(std::floor(xmin_)) >= clip.x1 || to_pixel(std::ceil(xmax_)) <= clip.x0) return;
    std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.top < b.top; });
    const int width = clip.x1 - clip.x0;
    // The differences are all zero between rows: each row clears what it touched.
    if (delta_.size() < static_cast<std::size_t>(width) + 2) delta_.assign(static_cast<std::size_t>(width) + 2, 0.f);
    if (cover_.size() < static_cast<std::size_t>(width)) cover_.resize(static_cast<std::size_t>(width));
    const std::size_t words = (static_cast<std::size_t>(width) + 2 + 63) / 64;
    if (marks_.size() < words) marks_.assign(words, 0);
    marked_lo_ = std::numeric_limits<int>::max(), marked_hi_ = -1;
    active_.clear();
    // A row has at most one stretch a column.
    if (spans_.size() < static_cast<std::size_t>(width)) spans_.resize(static_cast<std::size_t>(width));
    span_count_ = 0;
    std::size_t next = 0;
    // The active edges' lowest end, and how many of them are not upright.
    double low_end = 0;
    int slanted = 0;
    // Brings in the edges that reach sub-row y and lets go of those that ended; true when that changed
    // the active edges.
    auto update = [&](double y) {
        bool changed = false;
        for (; next < edges_.size() && edges_[next].top <= y; ++next) {
            if (edges_[next].bottom <= y) continue;
            active_.push_back({&edges_[next], 0});
            changed = true;
        }
        if (!active_.empty() && low_end <= y) {
            active_.erase(std::remove_if(active_.begin(), active_.end(),
                                         [y](const Crossing& c) { return c.edge->bottom <= y; }),
                          active_.end());
            changed = true;
        }
        if (changed) {
            low_end = std::numeric_limits<double>::infinity();
            slanted = 0;
            for (const Crossing& c : active_)
                low_end = std::min(low_end, c.edge->bottom), slanted += c.edge->dxdy != 0;
        }
        return changed;
    };
    const float weight = 1.f / static_cast<float>(sub_rows_);
    // Whether the row before was found from one set of active edges on all its sub-rows.
    bool uniform_before = false;
    for (int row = r0; row < r1; ++row) {
        const double last = row + (sub_rows_ - 0.5) / sub_rows_;
        // Upright edges that neither begin nor end within the row cover it as they covered the row before
        // (the inside of a tall shape): that row's stretches are handed on again.
        if (uniform_before && slanted == 0 && (next == edges_.size() || edges_[next].top > last) &&
            low_end > last) {
            if (span_count_ > 0) sink.row({row, spans_.data(), span_count_});
            continue;
        }
        bool uniform = true;
        for (int s = 0; s < sub_rows_; ++s) {
            const double y = row + (s + 0.5) / sub_rows_;
            if (update(y) && s > 0) uniform = false;
            if (active_.size() < 2) continue;
            Crossing* c = active_.data();
            const std::size_t n = active_.size();
            for (std::size_t i = 0; i < n; ++i) c[i].x = c[i].edge->x_top + (y - c[i].edge->top) * c[i].edge->dxdy;
            // The active edges stay in the order they crossed the sub-row before, which they mostly keep:
            // sorted again by insertion, in about one pass.
            for (std::size_t i = 1; i < n; ++i) {
                if (!(c[i].x < c[i - 1].x)) continue;
                const Crossing moved = c[i];
                std::size_t j = i;
                for (; j > 0 && moved.x < c[j - 1].x; --j) c[j] = c[j - 1];
                c[j] = moved;
            }
            int winding = 0;
            double start = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const double x = c[i].x;
                const bool was = rule == Rule::NonZero ? winding != 0 : (winding & 1) != 0;
                winding += c[i].edge->dir;
                const bool now = rule == Rule::NonZero ? winding != 0 : (winding & 1) != 0;
                if (!was && now)
                    start = x;
                else if (was && !now)
                    add_run(start, x, weight, clip);
            }
        }
        uniform_before = uniform;
        if (marked_hi_ < marked_lo_) {
            span_count_ = 0;
        } else {
            emit_row(row, clip, sink);
        }
        if (next == edges_.size() && active_.empty()) break;
    }
}

void PolygonCoverage::emit_row(int row, const PixelBox& clip, RowSink& sink) {
    const int width = clip.x1 - clip.x0;
    // Between two touched columns the coverage holds: a long stretch is handed on as one value, short
    // ones (an edge's columns) gathered into a stretch column by column.
    constexpr int kLongStretch = 4;
    Span* spans = spans_.data();
    std::size_t count = 0;
    float* d = delta_.data();
    std::uint8_t* cover = cover_.data();
    int open = -1;  // where the stretch of single columns begun, if one is open
    auto close = [&](int at) {
        if (open >= 0 && at > open) spans[count++] = {clip.x0 + open, clip.x0 + at, 0, cover + open};
        open = -1;
    };
    // Columns [from, to) covered by the running sum.
    auto stretch = [&](int from, int to, float sum) {
        if (from >= width) return;
        to = std::min(to, width);
        const float c = std::min(std::max(sum, 0.f), 1.f);
        const auto v = static_cast<std::uint8_t>(c * 255.f + 0.5f);
        if (v == 0) {
            close(from);
        } else if (to - from >= kLongStretch) {
            close(from);
            spans[count++] = {clip.x0 + from, clip.x0 + to, v, nullptr};
        } else {
            if (open < 0) open = from;
            std::memset(cover + from, v, static_cast<std::size_t>(to - from));
        }
    };
    // The touched columns in order, from the marks' set bits.
    float sum = 0;
    int before = -1;
    for (int w = marked_lo_; w <= marked_hi_; ++w) {
        std::uint64_t bits = marks_[static_cast<std::size_t>(w)];
        marks_[static_cast<std::size_t>(w)] = 0;
        while (bits) {
            const int x = w * 64 + __builtin_ctzll(bits);
            bits &= bits - 1;
            if (before >= 0) stretch(before, x, sum);
            sum += d[x];
            d[x] = 0;
            before = x;
        }
    }
    if (before >= 0) stretch(before, width, sum);
    marked_lo_ = std::numeric_limits<int>::max(), marked_hi_ = -1;
    close(width);
    span_count_ = count;
    if (count > 0) sink.row({row, spans, count});
}

void KeptCoverage::record(PolygonCoverage& shape, PixelBox area, PolygonCoverage::Rule rule, int origin_x,
                          int origin_y) {
    rows_.clear();
    stretches_.clear();
    bytes_.clear();
    shape.scan(area, rule, [&](const PolygonCoverage::Row& r) {
        rows_.push_back({r.y - origin_y, stretches_.size(), r.count});
        for (std::size_t k = 0; k < r.count; ++k) {
            const PolygonCoverage::Span& s = r.spans[k];
            std::int32_t at = -1;
            if (s.cover) {
                at = static_cast<std::int32_t>(bytes_.size());
                bytes_.insert(bytes_.end(), s.cover, s.cover + (s.x1 - s.x0));
            }
            stretches_.push_back({s.x0 - origin_x, s.x1 - origin_x, s.value, at});
        }
    });
}

void KeptCoverage::replay(int x, int y, PixelBox clip, PolygonCoverage::RowSink& sink) const {
    for (const KeptRow& row : rows_) {
        const int at = row.y + y;
        if (at < clip.y0 || at >= clip.y1) continue;
        spans_.clear();
        for (std::size_t k = row.first; k < row.first + row.count; ++k) {
            const Stretch& s = stretches_[k];
            const int x0 = std::max(s.x0 + x, clip.x0), x1 = std::min(s.x1 + x, clip.x1);
            if (x0 >= x1) continue;
            const std::uint8_t* cover = s.cover < 0 ? nullptr : bytes_.data() + s.cover + (x0 - (s.x0 + x));
            spans_.push_back({x0, x1, s.value, cover});
        }
        if (!spans_.empty()) sink.row({at, spans_.data(), spans_.size()});
    }
}

}  // namespace engine
