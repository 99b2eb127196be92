#include "content/common/Outlines.h"

#include <algorithm>
#include <cmath>

namespace content::outline {

using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDeg = kPi / 180.f;
// How far a straight piece may lie inside the true curve, in pixels.
constexpr float kFlatness = 0.05f;

// The points of an arc of `radius` round c from angle a0 to a1 (radians, counter-clockwise with y up, or
// clockwise with y down), both ends included, in `steps` pieces.
void add_arc(std::vector<Vec2>& out, Vec2 c, float radius, float a0, float a1, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
    }
}

}  // namespace

int arc_steps(float radius, float degrees) {
    const float r = std::fabs(radius);
    if (!(r > kFlatness) || !std::isfinite(r) || !std::isfinite(degrees)) return 4;
    // A chord of angle t lies r (1 - cos(t / 2)) inside the arc at its middle.
    const float piece = 2 * std::acos(1 - kFlatness / r);
    const float n = std::ceil(std::fabs(degrees) * kDeg / piece);
    return static_cast<int>(std::clamp(n, 4.f, 1024.f));
}

std::vector<Vec2> ellipse(Vec2 c, float rx, float ry, int steps) {
    if (steps <= 0) steps = arc_steps(std::max(rx, ry), 360);
    std::vector<Vec2> out;
    out.reserve(static_cast<size_t>(steps));
    for (int i = 0; i < steps; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / static_cast<float>(steps);
        out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return out;
}

std::vector<Vec2> rounded_box(Vec2 c, float w, float h, float radius, float degrees, int corner_steps) {
    radius = std::min(radius, std::min(w, h) / 2);
    if (corner_steps <= 0) corner_steps = radius > 0 ? arc_steps(radius, 90) : 1;
    const float hx = w / 2 - radius, hy = h / 2 - radius;
    const Vec2 corners[] = {{hx, hy}, {-hx, hy}, {-hx, -hy}, {hx, -hy}};
    const float turn = degrees * kDeg, ca = std::cos(turn), sa = std::sin(turn);
    std::vector<Vec2> out;
    out.reserve(static_cast<size_t>(4 * (corner_steps + 1)));
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= corner_steps; ++i) {
            const float a = (static_cast<float>(k) + static_cast<float>(i) / static_cast<float>(corner_steps)) *
                            kPi / 2;
            const Vec2 p{corners[k].x + radius * std::cos(a), corners[k].y + radius * std::sin(a)};
            out.push_back({c.x + p.x * ca - p.y * sa, c.y + p.x * sa + p.y * ca});
        }
    return out;
}

std::vector<Vec2> ring(Vec2 c, float inner, float outer, float from_deg, float to_deg) {
    const float span = std::min(to_deg - from_deg, 360.f);
    if (!(span > 0) || !(outer > inner)) return {};
    // Angles on screen run counter-clockwise with y down: the negated angle, with y up.
    const float a0 = -from_deg * kDeg, a1 = -(from_deg + span) * kDeg;
    std::vector<Vec2> out;
    add_arc(out, c, outer, a0, a1, arc_steps(outer, span));
    if (inner > 0)
        add_arc(out, c, inner, a1, a0, arc_steps(inner, span));
    else
        out.push_back(c);
    return out;
}

std::vector<Vec2> capsule(Vec2 a, Vec2 b, float width) {
    const float r = width / 2;
    if (!(r > 0)) return {};
    const Vec2 d = b - a;
    const float len = std::sqrt(d.sqr_length());
    // Along the stroke from a to b; a stroke of no length is a dot.
    const float along = len > 0 ? std::atan2(d.y, d.x) : 0.f;
    const int steps = arc_steps(r, 180);
    std::vector<Vec2> out;
    out.reserve(static_cast<size_t>(2 * (steps + 1)));
    add_arc(out, b, r, along - kPi / 2, along + kPi / 2, steps);
    add_arc(out, a, r, along + kPi / 2, along + 3 * kPi / 2, steps);
    return out;
}

}  // namespace content::outline
