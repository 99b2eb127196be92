#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/Math.h"

namespace engine {

// Blending into 32-bit pixels with alpha premultiplied (A in the top byte, then R, G, B), 8 bits a
// channel, the way the painter's solid and pictured fills blend: the source through a coverage of 0 to
// 255, over what is there, each product rounded to the nearest step.
namespace blend {

// Each of the four channels of x times m / 255, rounded to the nearest step (t = c * m + 128, then
// (t + (t >> 8)) >> 8): two channels at a time, each in 16 bits of its own.
inline std::uint32_t mul4(std::uint32_t x, std::uint32_t m) {
    std::uint32_t rb = (x & 0xff00ffu) * m + 0x800080u;
    rb = (((rb >> 8) & 0xff00ffu) + rb) >> 8 & 0xff00ffu;
    std::uint32_t ag = ((x >> 8) & 0xff00ffu) * m + 0x800080u;
    ag = (((ag >> 8) & 0xff00ffu) + ag) & 0xff00ff00u;
    return rb | ag;
}

// The premultiplied pixel `s` through coverage m (0 to 255) over d. No channel carries into the next:
// premultiplied, a channel of s through m is at most its alpha, and d's at most what that alpha leaves.
inline std::uint32_t over(std::uint32_t d, std::uint32_t s, std::uint32_t m) {
    const std::uint32_t covered = mul4(s, m);
    return covered + mul4(d, 255 - (covered >> 24));
}

// Four pixels at once, each channel in 16 bits: d's channels times keep / 255 (rounded as mul4 does) plus
// the channels of `add`, which must not carry (a premultiplied source over d).
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Words16 = std::uint16_t __attribute__((vector_size(32)));
inline void scale_add4(std::uint32_t* d, const Words16& keep, const Bytes16& add) {
    Bytes16 v;
    std::memcpy(&v, d, sizeof v);
    Words16 t = __builtin_convertvector(v, Words16) * keep + 0x80;
    t = (t + (t >> 8)) >> 8;
    v = __builtin_convertvector(t, Bytes16) + add;
    std::memcpy(d, &v, sizeof v);
}

// n pixels each scaled by keep / 255 with `add` added: mul4(d, keep) + add, four at a time.
inline void scale_add(std::uint32_t* d, int n, std::uint32_t keep, std::uint32_t add) {
    int i = 0;
    if (n >= 4) {
        const auto k = static_cast<std::uint16_t>(keep);
        const Words16 keep16 = {k, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k};
        Bytes16 add16;
        for (int j = 0; j < 4; ++j) std::memcpy(reinterpret_cast<std::uint8_t*>(&add16) + j * 4, &add, 4);
        for (; i + 4 <= n; i += 4) scale_add4(d + i, keep16, add16);
    }
    for (; i < n; ++i) d[i] = add + mul4(d[i], keep);
}

// n pixels set to one value, four at a time.
inline void fill_pixels(std::uint32_t* d, int n, std::uint32_t v) {
    int i = 0;
    if (n >= 8) {
        using Pixels4 = std::uint32_t __attribute__((vector_size(16)));
        const Pixels4 four = {v, v, v, v};
        for (; i + 4 <= n; i += 4) std::memcpy(d + i, &four, sizeof four);
    }
    for (; i < n; ++i) d[i] = v;
}

// One colour, premultiplied in 8 bits as a solid fill takes it.
struct Solid {
    std::uint32_t pixel = 0;
    bool opaque = false;

    explicit Solid(Color c) {
        auto channel = [](float v) {
            return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 65535.f + 0.5f) >> 8;
        };
        const float alpha = std::clamp(c.a, 0.f, 1.f);
        pixel = channel(alpha) << 24 | channel(c.r * alpha) << 16 | channel(c.g * alpha) << 8 |
                channel(c.b * alpha);
        opaque = pixel >> 24 == 255;
    }

    // Over one pixel through coverage m (0 to 255).
    void onto(std::uint32_t& d, std::uint32_t m) const {
        if (m == 0) return;
        d = m == 255 && opaque ? pixel : over(d, pixel, m);
    }
    // Over n pixels wholly covered.
    void fill(std::uint32_t* d, int n) const {
        if (opaque) {
            fill_pixels(d, n, pixel);
            return;
        }
        scale_add(d, n, 255 - (pixel >> 24), pixel);
    }
    // Over n pixels, each through the same coverage m.
    void run(std::uint32_t* d, int n, std::uint32_t m) const {
        if (m == 255) {
            fill(d, n);
            return;
        }
        const std::uint32_t covered = mul4(pixel, m);
        scale_add(d, n, 255 - (covered >> 24), covered);
    }
    // Over n pixels, each through its own coverage.
    void row(std::uint32_t* d, const std::uint8_t* cover, int n) const {
        for (int i = 0; i < n; ++i) onto(d[i], cover[i]);
    }
};

}  // namespace blend
}  // namespace engine
