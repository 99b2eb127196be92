/*
 * Polygon helpers that work on plain point lists and keep no state between calls. The corner tests
 * rest on one signed cross product, whose sign tells which way three points turn. triangulate
 * brings the outline to counter-clockwise order, then cuts ears from a list of indices until three
 * corners are left. remove_close_points is not called by the others, so a caller that wants
 * near-duplicates gone runs it first.
 */
#include "engine/physics/Triangulate.h"

#include <algorithm>
#include <cmath>

namespace engine::geometry {

namespace {
// Twice the signed area of triangle o, a, b: (0,0), (1,0), (0,1) gives 1, and swapping the last
// two gives -1.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Needs a, b, c counter-clockwise. Points on an edge count as inside.
bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}
}  // namespace

float signed_area2(const std::vector<Vec2>& pts) {
    float a = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
        const Vec2& p = pts[i];
        const Vec2& q = pts[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

bool is_convex(const std::vector<Vec2>& pts) {
    size_t n = pts.size();
    if (n < 3) return false;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        float c = cross(pts[i], pts[(i + 1) % n], pts[(i + 2) % n]);
        // A nearly straight corner has no say in the direction; if all are straight, sign stays 0
        // and the answer is false.
        if (std::fabs(c) < 1e-9f) continue;
        int s = c > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return sign != 0;
}

std::vector<Vec2> triangulate(const std::vector<Vec2>& input) {
    std::vector<Vec2> out;
    if (input.size() < 3) return out;
    std::vector<Vec2> pts = input;
    // The ear test and inside_triangle both take a positive cross product to mean a convex corner.
    if (signed_area2(pts) < 0) std::reverse(pts.begin(), pts.end());
    std::vector<size_t> idx(pts.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    size_t guard = 0;
    while (idx.size() > 3 && guard < input.size() * input.size() + 10) {
        ++guard;
        bool clipped = false;
        size_t n = idx.size();
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = pts[idx[(i + n - 1) % n]], b = pts[idx[i]], c = pts[idx[(i + 1) % n]];
            if (cross(a, b, c) <= 1e-12f) continue;  // reflex or flat corner
            bool ear = true;
            for (size_t j = 0; j < n && ear; ++j) {
                size_t k = idx[j];
                // The candidate's own corners lie on its edges and would block every ear.
                if (k == idx[(i + n - 1) % n] || k == idx[i] || k == idx[(i + 1) % n]) continue;
                if (inside_triangle(pts[k], a, b, c)) ear = false;
            }
            if (!ear) continue;
            out.push_back(a);
            out.push_back(b);
            out.push_back(c);
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            // idx has just shrunk, so n and i no longer fit it; the search starts afresh.
            break;
        }
        if (!clipped) {
            // Degenerate input (self-touching or flat corners): drop a corner and go on.
            idx.erase(idx.begin());
        }
    }
    if (idx.size() == 3) {
        Vec2 a = pts[idx[0]], b = pts[idx[1]], c = pts[idx[2]];
        if (std::fabs(cross(a, b, c)) > 1e-12f) {
            out.push_back(a);
            out.push_back(b);
            out.push_back(c);
        }
    }
    return out;
}

std::vector<Vec2> remove_close_points(const std::vector<Vec2>& pts, float min_dist, bool closed) {
    std::vector<Vec2> out;
    out.reserve(pts.size());
    float d2 = min_dist * min_dist;
    for (const Vec2& p : pts) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        // Measured from the last point kept, not the last one read: with min_dist 1, x = 0, 0.6,
        // 1.2 keeps 0 and 1.2.
        if (!out.empty() && (p - out.back()).sqr_length() < d2) continue;
        out.push_back(p);
    }
    if (closed)
        while (out.size() > 1 && (out.back() - out.front()).sqr_length() < d2) out.pop_back();
    return out;
}

}  // namespace engine::geometry
