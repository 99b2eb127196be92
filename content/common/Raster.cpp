/*
 * Draws anti-aliased shapes in software into a buffer of float RGBA values. Each pixel is tested
 * at a grid of 4 x 4 sample points, and the number that fall inside the shape scales the colour's
 * alpha. Circles and rounded boxes test every sample in their bounds, while polygons count samples
 * by spans between edge crossings. Both ways end in the same blend, and the finished buffer is
 * converted to bytes as a new picture.
 */
#include "content/common/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/Painter.h"

namespace content {

using engine::Color;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr int kSamples = 4;

}  // namespace

Raster::Raster(int width, int height)
    : width_(width), height_(height), rgba_(static_cast<size_t>(width * height * 4), 0.f) {}

void Raster::blend(int x, int y, Color c, int hits) {
    if (hits == 0) return;
    // Coverage becomes alpha: 8 of 16 samples with an opaque colour give 0.5.
    const float a = c.a * static_cast<float>(hits) / (kSamples * kSamples);
    float* px = &rgba_[static_cast<size_t>((y * width_ + x) * 4)];
    const float below = px[3] * (1.f - a);
    // Colours are stored without alpha multiplied in, hence the division by the new alpha. Opaque
    // red at half coverage over an empty pixel gives alpha 0.5 and still full red; over opaque
    // blue it gives alpha 1 and an even mix of both.
    const float out = a + below;
    px[0] = (c.r * a + px[0] * below) / out;
    px[1] = (c.g * a + px[1] * below) / out;
    px[2] = (c.b * a + px[2] * below) / out;
    px[3] = out;
}

// `bounds` must enclose the whole shape, since samples outside its pixels are never tested. Shapes
// partly off the canvas are clipped here.
template <class Inside>
void Raster::fill(Rect bounds, Color c, Inside inside) {
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(bounds.x + bounds.w)) + 1);
    const int y1 = std::min(height_, static_cast<int>(std::ceil(bounds.y + bounds.h)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    if (inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
                               static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples))
                        ++hits;
            blend(x, y, c, hits);
        }
    }
}

// Areas that the outline winds around twice count as outside, so a self-crossing outline gets
// holes.
void Raster::fill_polygon(const std::vector<Vec2>& points, Color c) {
    if (points.size() < 3) return;
    // Scanlines: for every row of samples, the points where the outline crosses it, sorted; a sample is
    // inside between an odd crossing and the next.
    // Only the rows and columns the outline spans can hold a sample inside it.
    float lo_x = points[0].x, hi_x = lo_x, lo_y = points[0].y, hi_y = lo_y;
    for (Vec2 p : points) {
        lo_x = std::min(lo_x, p.x);
        hi_x = std::max(hi_x, p.x);
        lo_y = std::min(lo_y, p.y);
        hi_y = std::max(hi_y, p.y);
    }
    const int row0 = std::max(0, static_cast<int>(std::floor(lo_y)));
    const int row1 = std::min(height_, static_cast<int>(std::ceil(hi_y)) + 1);
    const int col0 = std::max(0, static_cast<int>(std::floor(lo_x)));
    const int col1 = std::min(width_, static_cast<int>(std::ceil(hi_x)) + 1);
    std::vector<int> hits(static_cast<size_t>(width_), 0);
    std::vector<float> crossings;
    for (int y = row0; y < row1; ++y) {
        std::fill(hits.begin() + col0, hits.begin() + std::max(col0, col1), 0);
        bool any = false;
        for (int sy = 0; sy < kSamples; ++sy) {
            const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples;
            crossings.clear();
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Vec2 a = points[i], b = points[j];
                // The uneven comparison counts a corner lying exactly on the sample row once where
                // the outline passes through it, and skips level edges, so the division below
                // never has a zero divisor.
                if ((a.y > py) != (b.y > py))
                    crossings.push_back((b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x);
            }
            if (crossings.empty()) continue;
            any = true;
            std::sort(crossings.begin(), crossings.end());
            for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
                // The samples at x = (n + 0.5) / kSamples with crossings[k] < x < crossings[k + 1].
                const int from =
                    std::max(0, static_cast<int>(std::floor(crossings[k] * kSamples - 0.5f)) + 1);
                const int to = std::min(width_ * kSamples - 1,
                                        static_cast<int>(std::ceil(crossings[k + 1] * kSamples - 0.5f)) - 1);
                // Pixels wholly inside the span take all their samples at once.
                int sample = from;
                // Crossings at 1.0 and 2.5 give samples 4 to 9: pixel 1 takes four at once in the
                // second loop, pixel 2 takes samples 8 and 9 in the last.
                for (; sample <= to && sample % kSamples != 0; ++sample)
                    ++hits[static_cast<size_t>(sample / kSamples)];
                for (; sample + kSamples - 1 <= to; sample += kSamples)
                    hits[static_cast<size_t>(sample / kSamples)] += kSamples;
                for (; sample <= to; ++sample) ++hits[static_cast<size_t>(sample / kSamples)];
            }
        }
        if (!any) continue;
        for (int x = col0; x < col1; ++x) blend(x, y, c, hits[static_cast<size_t>(x)]);
    }
}

void Raster::fill_circle(Vec2 centre, float radius, Color c) {
    fill({centre.x - radius, centre.y - radius, radius * 2, radius * 2}, c, [&](float x, float y) {
        const float dx = x - centre.x, dy = y - centre.y;
        return dx * dx + dy * dy <= radius * radius;
    });
}

void Raster::fill_rounded_rect(Rect r, float radius, Color c) {
    // The limit also keeps the lower bound of each clamp below from passing the upper one.
    radius = std::min(radius, std::min(r.w, r.h) / 2);
    fill(r, c, [&](float x, float y) {
        if (x < r.x || x > r.x + r.w || y < r.y || y > r.y + r.h) return false;
        // The nearest point of the box shrunk by `radius`; only near a corner do both distances
        // count, which rounds it.
        const float cx = std::clamp(x, r.x + radius, r.x + r.w - radius);
        const float cy = std::clamp(y, r.y + radius, r.y + r.h - radius);
        const float dx = x - cx, dy = y - cy;
        return dx * dx + dy * dy <= radius * radius;
    });
}

// Copies the pixels under a fresh id, so the raster can be painted further without changing
// pictures already handed out.
std::shared_ptr<engine::ImageData> Raster::image() const {
    auto img = std::make_shared<engine::ImageData>();
    img->width = width_;
    img->height = height_;
    img->id = engine::ImageData::next_id();
    img->rgba.resize(rgba_.size());
    for (size_t i = 0; i < rgba_.size(); ++i)
        // Rounded half up, as lround does for these non-negative values, without a library call.
        img->rgba[i] = static_cast<std::uint8_t>(std::clamp(rgba_[i], 0.f, 1.f) * 255.f + 0.5f);
    return img;
}

}  // namespace content
