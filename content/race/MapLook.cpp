/*
 * Derives a map's backdrop and soil picture from its number and colours. Integer seeds built from
 * the number pass through hash and unit to become fractions from 0 to 1, which set wave phases,
 * cloud places, noise values and stone places, so no random state is kept between calls. build_sky
 * hands the results to a sky component; soil_texture paints the pixels itself and keeps the
 * finished picture. Changing a seed formula or a hash constant redraws the existing maps.
 */
#include "content/race/MapLook.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/render/SkyRenderer.h"

namespace content {

using engine::Color;

namespace {

// The cap at 1 matters for factors above 1, since soil_texture later multiplies channels by 255
// and stores them in bytes.
Color scaled(Color c, float f) {
    return {std::min(1.f, c.r * f), std::min(1.f, c.g * f), std::min(1.f, c.b * f), c.a};
}

// A small integer hash: the same map always gets the same scenery and soil.
std::uint32_t hash(std::uint32_t x) {
    // Each step is reversible, so two different seeds never share a 32-bit result. Seed 0 stays 0,
    // which makes unit(0) exactly 0.
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
float unit(std::uint32_t seed) {
    // 24 bits are as many as a float holds exactly. Both 0 and 1 can come out, so a caller scaling
    // this to an index must allow for the upper end.
    return static_cast<float>(hash(seed) & 0xffffff) / static_cast<float>(0xffffff);
}

// A repeating silhouette of `n` samples: a few sine waves with the map's own phases.
std::vector<float> silhouette(int map, int layer, int n, float height) {
    std::vector<float> out(static_cast<size_t>(n));
    const float p1 = unit(static_cast<std::uint32_t>(map * 31 + layer)) * 6.28f;
    const float p2 = unit(static_cast<std::uint32_t>(map * 57 + layer * 7)) * 6.28f;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        // Whole numbers of waves per turn (2 and 5) let the last sample run on into the first
        // without a step. v spans 0.1 to 1, so a height of 8 gives hills from 0.8 to 8.
        const float v = 0.55f + 0.3f * std::sin(a * 2 + p1) + 0.15f * std::sin(a * 5 + p2);
        out[static_cast<size_t>(i)] = height * std::max(0.1f, v);
    }
    return out;
}

// Tileable value noise: a lattice of `cells` per side, eased between lattice points.
float noise(int map, int octave, float x, float y, int cells) {
    auto lattice = [&](int i, int j) {
        // Wraps both ways: with 4 cells, column 4 becomes 0 and column -1 becomes 3. This is what
        // makes the opposite edges of the tile match.
        i = ((i % cells) + cells) % cells, j = ((j % cells) + cells) % cells;
        const auto u = [](int v) { return static_cast<std::uint32_t>(v); };
        return unit((u(map) * 7919u + u(octave) * 104729u) ^ (u(i) * 73856093u) ^ (u(j) * 19349663u));
    };
    const float fx = x * static_cast<float>(cells), fy = y * static_cast<float>(cells);
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
    // The easing curve is level at 0 and 1, so no creases show along the lattice lines.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * sx;
    const float b = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * sx;
    return a + (b - a) * sy;
}

}  // namespace

engine::GameObject* build_sky(const MapSpec& m) {
    engine::GameObject* g = engine::GameObject::create("Sky");
    auto* sky = g->add_component<engine::SkyRenderer>();
    // Deeper overhead, paler towards the horizon.
    sky->set_gradient(scaled(Color::lerp(m.sky, Color::rgb(30, 60, 140), 0.28f), 0.95f),
                      Color::lerp(m.sky, Color::white(), 0.4f));
    engine::SkyRenderer::Clouds clouds;
    clouds.period = 90;
    clouds.drift = 0.06f;
    clouds.color = Color::lerp(Color::white(), m.sky, 0.12f);
    // Five groups at 18 units fill the period of 90. A group starts at most 8 units into its slot
    // and reaches 3.2 r further, at most 4.8, so it ends before the next one begins and before the
    // period wraps.
    for (int k = 0; k < 5; ++k) {
        const float x =
            static_cast<float>(k) * 18.f + unit(static_cast<std::uint32_t>(m.number * 13 + k)) * 8.f;
        const float y = 5.5f + unit(static_cast<std::uint32_t>(m.number * 17 + k)) * 3.f;
        const float r = 0.9f + unit(static_cast<std::uint32_t>(m.number * 19 + k)) * 0.6f;
        clouds.puffs.insert(
            clouds.puffs.end(),
            {{x, y, r}, {x + r * 1.1f, y + r * 0.35f, r * 1.25f}, {x + r * 2.3f, y, r * 0.9f}});
    }
    sky->set_clouds(std::move(clouds));
    // The far range takes the haze of the sky; the near one leans to the map's ground cover.
    engine::SkyRenderer::Hills far;
    far.heights = silhouette(m.number, 0, 24, 8.f);
    far.period = 140;
    far.foot = -1.f;
    far.drift = 0.12f;
    far.color = Color::lerp(m.sky, m.stripe, 0.28f);
    sky->add_hills(std::move(far));
    engine::SkyRenderer::Hills near;
    near.heights = silhouette(m.number, 1, 20, 5.f);
    near.period = 70;
    near.foot = -2.f;
    near.drift = 0.3f;
    near.color = Color::lerp(Color::lerp(m.sky, m.stripe, 0.55f), m.ground, 0.2f);
    sky->add_hills(std::move(near));
    return g;
}

std::shared_ptr<const engine::ImageData> soil_texture(const MapSpec& m) {
    static std::map<int, std::shared_ptr<const engine::ImageData>> made;
    // The number alone is the key: a spec with the same number but other colours gets the picture
    // painted first.
    if (auto it = made.find(m.number); it != made.end()) return it->second;
    constexpr int kSize = 256;
    auto img = std::make_shared<engine::ImageData>();
    img->width = img->height = kSize;
    img->rgba.resize(static_cast<size_t>(kSize) * kSize * 4);
    img->id = engine::ImageData::next_id();
    const Color dark = scaled(m.ground, 0.72f), light = scaled(m.ground, 1.18f);
    const Color stone = Color::lerp(scaled(m.ground, 1.35f), Color::rgb(170, 165, 155), 0.45f);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = static_cast<float>(x) / kSize, v = static_cast<float>(y) / kSize;
            // Layers of noise: broad patches, then grain.
            const float n = 0.5f * noise(m.number, 0, u, v, 4) + 0.3f * noise(m.number, 1, u, v, 12) +
                            0.2f * noise(m.number, 2, u, v, 48);
            // The weights add up to 1, so n lies in 0 to 1. Values up to 0.25 give the dark soil
            // and values from 0.875 the light one.
            Color c = Color::lerp(dark, light, std::clamp((n - 0.25f) * 1.6f, 0.f, 1.f));
            auto* px = &img->rgba[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
            px[0] = static_cast<std::uint8_t>(std::lround(c.r * 255));
            px[1] = static_cast<std::uint8_t>(std::lround(c.g * 255));
            px[2] = static_cast<std::uint8_t>(std::lround(c.b * 255));
            px[3] = 255;
        }
    // Stones: small lit ovals with a dark rim, scattered (and wrapped, so the tile repeats cleanly).
    for (int k = 0; k < 70; ++k) {
        // Three seeds per stone reach at most 209 above the map's base, so maps 1000 apart never
        // share one.
        const float cx = unit(static_cast<std::uint32_t>(m.number * 1000 + k * 3)) * kSize;
        const float cy = unit(static_cast<std::uint32_t>(m.number * 1000 + k * 3 + 1)) * kSize;
        const float r = 2.f + unit(static_cast<std::uint32_t>(m.number * 1000 + k * 3 + 2)) * 4.5f;
        // The box must hold the largest stone with its rim: r 6.5 times 1.25 is 8.1 rows, and 9.6
        // columns after the stretch by the root of 1.4. Larger stones need a larger box.
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -10; dx <= 10; ++dx) {
                const float d =
                    std::sqrt(static_cast<float>(dx * dx) / 1.4f + static_cast<float>(dy * dy)) / r;
                if (d > 1.25f) continue;
                // Adding kSize keeps the remainder from going negative left of or above the tile.
                const int x = (static_cast<int>(cx) + dx + kSize) % kSize,
                          y = (static_cast<int>(cy) + dy + kSize) % kSize;
                auto* px = &img->rgba[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
                Color under = Color::rgb(px[0], px[1], px[2]);
                // The rim darkens whatever is already there, including an earlier stone. Inside,
                // the dy term shades one side: at dy = -r the blend is 0.5, at dy = r it is
                // clamped to 1.
                Color c = d > 1.f ? scaled(under, 0.7f)
                                  : Color::lerp(stone, scaled(stone, 0.75f),
                                                std::clamp(d + static_cast<float>(dy) / (2 * r), 0.f, 1.f));
                px[0] = static_cast<std::uint8_t>(std::lround(c.r * 255));
                px[1] = static_cast<std::uint8_t>(std::lround(c.g * 255));
                px[2] = static_cast<std::uint8_t>(std::lround(c.b * 255));
            }
    }
    made[m.number] = img;
    return img;
}

}  // namespace content
