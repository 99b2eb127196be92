/*
 * Turns drawing calls into stored records that can be hashed, measured and drawn again later. Each
 * drawing method has add append a record, fills in its fields and touched area, and ends with
 * finish, which hashes the fields and trims the area to the output and the clip. hash, bounds and
 * replay then work on half-open ranges of those records. clip_ holds the index of the clip record
 * in effect, so a range can start anywhere and still know its clip. Images are kept by pointer, so
 * they must outlive the records that name them.
 */
#include "engine/render/PaintRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}
std::uint64_t mix(std::uint64_t h, float f) {
    // The bit pattern is hashed, so the smallest change in a coordinate counts, and 0.f and -0.f
    // hash differently.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return mix(h, static_cast<std::uint64_t>(bits));
}
std::uint64_t mix(std::uint64_t h, Color c) { return mix(mix(mix(mix(h, c.r), c.g), c.b), c.a); }
std::uint64_t mix(std::uint64_t h, Rect r) { return mix(mix(mix(mix(h, r.x), r.y), r.w), r.h); }
std::uint64_t mix(std::uint64_t h, const std::string& s) {
    for (unsigned char ch : s) h = mix(h, static_cast<std::uint64_t>(ch));
    return mix(h, static_cast<std::uint64_t>(s.size()));
}

// Bounds of points, grown by `pad` pixels.
Rect around(const std::vector<Vec2>& pts, float pad) {
    if (pts.empty()) return {};
    float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (const Vec2& p : pts) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    // Points (10, 20) and (30, 25) with a pad of 2 give {8, 18, 24, 9}.
    return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

// An empty rectangle is ignored instead of stretching the result to its corner, so a union can
// start from Rect{} and grow.
Rect unite(Rect a, Rect b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// Rectangles that do not overlap give a size of 0, not a negative one: spans 0..10 and 15..20 meet
// at x 15 with width max(0, 10 - 15) = 0.
Rect meet(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    return {x0, y0, std::max(0.f, std::min(a.x + a.w, b.x + b.w) - x0),
            std::max(0.f, std::min(a.y + a.h, b.y + b.h) - y0)};
}

// Anti-aliased edges and rounding reach into the next pixel: every touched area is grown by this.
constexpr float kPad = 2.f;

}  // namespace

// The reference points into calls_ and dies when the next record is added, so a method must be
// done with it before another call is recorded.
PaintRecorder::Call& PaintRecorder::add(Kind k) {
    calls_.emplace_back();
    Call& c = calls_.back();
    c.kind = k;
    c.clip = clip_;
    return c;
}

// Must run last in each recording method: a field set after it would be missing from the hash. A
// new field that changes what is drawn has to be mixed in here too.
void PaintRecorder::finish(Call& c) {
    // The clip index is left out, because it depends on where in the recording the call stands;
    // hash() accounts for the clip instead, so equal stretches at different positions can match.
    std::uint64_t h = mix(0x51ed27ull, static_cast<std::uint64_t>(c.kind));
    h = mix(mix(mix(h, c.rect), c.color), c.color2);
    for (const Vec2& p : c.points) h = mix(mix(h, p.x), p.y);
    h = mix(mix(mix(h, c.value), static_cast<std::uint64_t>(c.px)), static_cast<std::uint64_t>(c.flag));
    if (c.image) {
        // A picture made later keeps its id: whether its pixels are there yet is part of what is drawn.
        h = mix(mix(h, c.image->id ? c.image->id : reinterpret_cast<std::uintptr_t>(c.image)),
                static_cast<std::uint64_t>(c.image->rgba.size()));
        // The pixels themselves are not read; the size and address of their buffer stand in for
        // them, which keeps this cheap for large images.
        h = mix(h, reinterpret_cast<std::uintptr_t>(c.image->rgba.data()));
    }
    h = mix(h, c.text);
    for (const TextCopy& t : c.copies) h = mix(mix(mix(h, t.offset.x), t.offset.y), t.color);
    c.hash = h;
    const Rect screen{0, 0, static_cast<float>(width()), static_cast<float>(height())};
    // A rectangle at x -10, 50 wide, is padded to -12..42 and trimmed here to 0..42.
    c.touched = meet(c.kind == Kind::Clip || c.kind == Kind::Clear ? screen : c.touched, screen);
    if (c.clip >= 0) {
        const Call& clip = calls_[static_cast<std::size_t>(c.clip)];
        c.touched = clip.flag ? meet(c.touched, clip.rect) : Rect{};
    }
}

void PaintRecorder::clear(Color col) {
    Call& c = add(Kind::Clear);
    c.color = col;
    finish(c);
}

void PaintRecorder::fill_rect(Rect r, Color col) {
    Call& c = add(Kind::Rect);
    c.rect = r;
    c.color = col;
    c.touched = {r.x - kPad, r.y - kPad, r.w + 2 * kPad, r.h + 2 * kPad};
    finish(c);
}

void PaintRecorder::fill_polygon(const std::vector<Vec2>& points, Color col) {
    Call& c = add(Kind::Polygon);
    c.points = points;
    c.color = col;
    c.touched = around(points, kPad);
    finish(c);
}

void PaintRecorder::fill_triangles(const std::vector<Vec2>& vertices, Color col) {
    Call& c = add(Kind::Triangles);
    c.points = vertices;
    c.color = col;
    c.touched = around(vertices, kPad);
    finish(c);
}

void PaintRecorder::fill_circle(Vec2 center, float radius, Color col) {
    Call& c = add(Kind::Circle);
    c.points = {center};
    c.value = radius;
    c.color = col;
    // Centre (100, 50) with radius 10 gives {88, 38, 24, 24}.
    c.touched = {center.x - radius - kPad, center.y - radius - kPad, 2 * (radius + kPad), 2 * (radius + kPad)};
    finish(c);
}

void PaintRecorder::fill_polygon_tiled(const std::vector<Vec2>& points, const ImageData& tile, Vec2 origin,
                                       float scale, Color flat) {
    Call& c = add(Kind::Tiled);
    c.points = points;
    // The origin travels as the last point and draw takes it off again. The touched area is built
    // from `points` without it, since an origin far from the shape paints nothing there.
    c.points.push_back(origin);
    c.image = &tile;
    c.value = scale;
    c.color = flat;
    c.touched = around(points, kPad);
    finish(c);
}

void PaintRecorder::fill_vertical_gradient(Rect r, Color top, Color bottom) {
    Call& c = add(Kind::Gradient);
    c.rect = r;
    c.color = top;
    c.color2 = bottom;
    c.touched = {r.x - kPad, r.y - kPad, r.w + 2 * kPad, r.h + 2 * kPad};
    finish(c);
}

void PaintRecorder::draw_line(Vec2 a, Vec2 b, float w, Color col) {
    Call& c = add(Kind::Line);
    c.points = {a, b};
    c.value = w;
    c.color = col;
    // The width lies half on each side of the line, so a 6-pixel line grows its bounds by 3 + 2 =
    // 5.
    c.touched = around(c.points, w / 2 + kPad);
    finish(c);
}

void PaintRecorder::draw_image(const ImageData& img, Rect dst, float rotation_deg, Color tint, bool flip_x) {
    Call& c = add(Kind::Image);
    c.image = &img;
    c.rect = dst;
    c.value = rotation_deg;
    c.color = tint;
    c.flag = flip_x;
    if (rotation_deg == 0) {
        c.touched = {dst.x - kPad, dst.y - kPad, dst.w + 2 * kPad, dst.h + 2 * kPad};
    } else {
        // Turned about its centre: within the circle through its corners.
        const float r = std::sqrt(dst.w * dst.w + dst.h * dst.h) / 2 + kPad;
        // A 30 by 40 image has a diagonal of 50, so r is 27 and the area a 54-pixel square, enough
        // for whatever angle.
        c.touched = {dst.x + dst.w / 2 - r, dst.y + dst.h / 2 - r, 2 * r, 2 * r};
    }
    finish(c);
}

Vec2 PaintRecorder::measure_text(const std::string& utf8, int px_size, bool bold) {
    return target_.measure_text(utf8, px_size, bold);
}

void PaintRecorder::draw_text(const std::string& utf8, int px_size, bool bold, Vec2 top_left, Color col) {
    Call& c = add(Kind::Text);
    c.text = utf8;
    c.px = px_size;
    c.flag = bold;
    c.points = {top_left};
    c.color = col;
    const Vec2 size = target_.measure_text(utf8, px_size, bold);
    // Glyphs may lean past the measured box (italics, a wide last letter): a few pixels more on each side.
    const float pad = kPad + static_cast<float>(px_size) * 0.25f;
    // At 20 pixels the pad is 2 + 5 = 7, so text measured as 100 by 24 touches 114 by 38.
    c.touched = {top_left.x - pad, top_left.y - pad, size.x + 2 * pad, size.y + 2 * pad};
    finish(c);
}

void PaintRecorder::draw_text_stack(const std::string& utf8, int px_size, bool bold, Vec2 top_left,
                                    const std::vector<TextCopy>& copies) {
    Call& c = add(Kind::TextStack);
    c.text = utf8;
    c.px = px_size;
    c.flag = bold;
    c.points = {top_left};
    c.copies = copies;
    const Vec2 size = target_.measure_text(utf8, px_size, bold);
    const float pad = kPad + static_cast<float>(px_size) * 0.25f;
    // The copies' boxes are joined, so a shadow's offset widens the area; with no copies it stays
    // empty.
    Rect touched{};
    for (const TextCopy& t : copies)
        touched = unite(touched, {top_left.x + t.offset.x - pad, top_left.y + t.offset.y - pad, size.x + 2 * pad,
                                  size.y + 2 * pad});
    c.touched = touched;
    finish(c);
}

void PaintRecorder::set_clip(const Rect* r) {
    Call& c = add(Kind::Clip);
    c.flag = r != nullptr;
    if (r) c.rect = *r;
    finish(c);
    // Set only after finish, so the clip record itself carries the clip that was in effect before
    // it. A new clip replaces the old one, they do not nest. An index is kept because it stays
    // valid when calls_ grows, where a pointer would not.
    clip_ = c.flag ? static_cast<int>(calls_.size() - 1) : -1;
}

std::uint64_t PaintRecorder::hash(std::size_t from, std::size_t to) const {
    std::uint64_t h = 0x7a3cull;
    // The same calls under another clip draw something else, so the clip they start with is part
    // of the hash.
    if (const Rect* clip = clip_before(from)) h = mix(h, *clip);
    for (std::size_t i = from; i < to && i < calls_.size(); ++i) h = mix(h, calls_[i].hash);
    return h;
}

Rect PaintRecorder::bounds(std::size_t from, std::size_t to) const {
    Rect r{};
    // Clip records paint nothing, yet finish gives them an area as large as the screen, so
    // counting them would swell the result.
    for (std::size_t i = from; i < to && i < calls_.size(); ++i)
        if (calls_[i].kind != Kind::Clip) r = unite(r, calls_[i].touched);
    if (r.w <= 0 || r.h <= 0) return {};
    const float x0 = std::floor(r.x), y0 = std::floor(r.y);
    // Rounded outwards to whole pixels: x 8.5 with width 3 ends at 11.5 and becomes 8..12, width
    // 4.
    return {x0, y0, std::ceil(r.x + r.w) - x0, std::ceil(r.y + r.h) - y0};
}

const Rect* PaintRecorder::clip_before(std::size_t index) const {
    if (index == 0 || calls_.empty()) return nullptr;
    // The call before `index` decides: a clip record is itself the answer, other calls carry
    // theirs, and past the end the current clip counts. With a clip at 0, a rectangle at 1 and a
    // lifted clip at 2, index 2 yields the clip of call 0 and index 3 yields null. The returned
    // pointer lasts until the next recorded call or reset.
    const int c = index <= calls_.size() ? (calls_[index - 1].kind == Kind::Clip ? static_cast<int>(index - 1)
                                                                               : calls_[index - 1].clip)
                                         : clip_;
    if (c < 0) return nullptr;
    const Call& clip = calls_[static_cast<std::size_t>(c)];
    return clip.flag ? &clip.rect : nullptr;
}

void PaintRecorder::replay(Painter& p, std::size_t from, std::size_t to) const {
    // Set even when null, so that a clip left in p by earlier drawing does not cut these calls.
    // Afterwards p keeps the last clip replayed.
    p.set_clip(clip_before(from));
    for (std::size_t i = from; i < to && i < calls_.size(); ++i) draw(p, calls_[i]);
}

void PaintRecorder::reset() {
    calls_.clear();
    // clip_ is an index into calls_, so it must be dropped along with them.
    clip_ = -1;
}

// The reverse of the recording methods: shared fields such as value and flag are read by kind, so
// both sides must agree on what each one holds.
void PaintRecorder::draw(Painter& p, const Call& c) const {
    switch (c.kind) {
        case Kind::Clear:
            p.clear(c.color);
            break;
        case Kind::Rect:
            p.fill_rect(c.rect, c.color);
            break;
        case Kind::Polygon:
            p.fill_polygon(c.points, c.color);
            break;
        case Kind::Triangles:
            p.fill_triangles(c.points, c.color);
            break;
        case Kind::Circle:
            p.fill_circle(c.points[0], c.value, c.color);
            break;
        case Kind::Tiled: {
            std::vector<Vec2> pts(c.points.begin(), c.points.end() - 1);
            p.fill_polygon_tiled(pts, *c.image, c.points.back(), c.value, c.color);
            break;
        }
        case Kind::Gradient:
            p.fill_vertical_gradient(c.rect, c.color, c.color2);
            break;
        case Kind::Line:
            p.draw_line(c.points[0], c.points[1], c.value, c.color);
            break;
        case Kind::Image:
            p.draw_image(*c.image, c.rect, c.value, c.color, c.flag);
            break;
        case Kind::Text:
            p.draw_text(c.text, c.px, c.flag, c.points[0], c.color);
            break;
        case Kind::TextStack:
            p.draw_text_stack(c.text, c.px, c.flag, c.points[0], c.copies);
            break;
        case Kind::Clip:
            p.set_clip(c.flag ? &c.rect : nullptr);
            break;
    }
}

}  // namespace engine
