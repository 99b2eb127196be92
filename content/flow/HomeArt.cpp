#include "content/flow/HomeArt.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "content/common/LaterPictures.h"
#include "content/race/MapTable.h"
#include "content/race/VehicleLook.h"
#include "content/race/VehicleTable.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;

// Four floats side by side, worked on at once.
using Floats = float __attribute__((vector_size(16)));

// A small anti-aliased rasteriser: shapes are filled with four sub-rows per pixel row and exact
// horizontal coverage, and blended over what is there. Coordinates are pixels, origin top left.
class Raster {
public:
    Raster(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h), Color{0, 0, 0, 0}) {}

    int width() const { return w_; }
    int height() const { return h_; }

    // Rows y0..y1 blended from `top` to `bottom`.
    void gradient(float y0, float y1, Color top, Color bottom) {
        for (int y = std::max(0, static_cast<int>(y0)); y < std::min(h_, static_cast<int>(std::ceil(y1)));
             ++y) {
            const float t = std::clamp((static_cast<float>(y) + 0.5f - y0) / (y1 - y0), 0.f, 1.f);
            const Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                          top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
            if (c.a >= 1.f) {  // an opaque row covers whatever is there, as blend would
                std::fill_n(px_.begin() + static_cast<std::ptrdiff_t>(y) * w_, w_, Color{c.r, c.g, c.b, 1.f});
                continue;
            }
            for (int x = 0; x < w_; ++x) blend(x, y, c, 1);
        }
    }

    void polygon(const std::vector<Vec2>& pts, Color c) {
        if (pts.size() < 3) return;
        // Edges sorted by their top; each sub-row looks only at the edges that span it.
        struct Edge {
            Vec2 a, b;
            float top, bottom;
        };
        std::vector<Edge> edges;
        edges.reserve(pts.size());
        float ymin = pts[0].y, ymax = pts[0].y;
        for (size_t i = 0; i < pts.size(); ++i) {
            const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            ymin = std::min(ymin, a.y);
            ymax = std::max(ymax, a.y);
            if (a.y != b.y) edges.push_back({a, b, std::min(a.y, b.y), std::max(a.y, b.y)});
        }
        std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.top < r.top; });
        const int r0 = std::max(0, static_cast<int>(std::floor(ymin)));
        const int r1 = std::min(h_ - 1, static_cast<int>(std::ceil(ymax)));
        std::vector<float> cover(static_cast<size_t>(w_));
        std::vector<float> xs;
        std::vector<const Edge*> active;
        size_t next = 0;
        for (int row = r0; row <= r1; ++row) {
            int lo = w_, hi = -1;  // the columns this row touched
            bool any = false;
            for (int s = 0; s < 4; ++s) {
                const float y = static_cast<float>(row) + (static_cast<float>(s) + 0.5f) / 4;
                while (next < edges.size() && edges[next].top <= y) active.push_back(&edges[next++]);
                active.erase(std::remove_if(active.begin(), active.end(),
                                            [y](const Edge* e) { return e->bottom <= y; }),
                             active.end());
                xs.clear();
                for (const Edge* e : active)
                    if ((e->a.y <= y) != (e->b.y <= y))
                        xs.push_back(e->a.x + (y - e->a.y) / (e->b.y - e->a.y) * (e->b.x - e->a.x));
                std::sort(xs.begin(), xs.end());
                for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                    const float x0 = std::max(0.f, xs[k]), x1 = std::min(static_cast<float>(w_), xs[k + 1]);
                    auto part = [&](int x) {
                        const float fx = static_cast<float>(x);
                        cover[static_cast<size_t>(x)] += (std::min(fx + 1, x1) - std::max(fx, x0)) / 4;
                    };
                    const int first = static_cast<int>(x0);
                    int x = first;
                    if (x < w_ && static_cast<float>(x) < x1) part(x++);
                    // The columns between lie wholly inside the span: a quarter each, four columns at a time.
                    const int whole_end = std::min(w_, static_cast<int>(std::floor(x1)));
                    float* p = cover.data();
                    for (; x + 4 <= whole_end; x += 4) {
                        Floats v;
                        std::memcpy(&v, p + x, sizeof v);
                        v += Floats{0.25f, 0.25f, 0.25f, 0.25f};
                        std::memcpy(p + x, &v, sizeof v);
                    }
                    for (; x < whole_end; ++x) p[x] += 0.25f;
                    while (x < w_ && static_cast<float>(x) < x1) part(x++);
                    if (x > first) {
                        lo = std::min(lo, first);
                        hi = std::max(hi, x - 1);
                        any = true;
                    }
                }
            }
            if (!any) continue;
            for (int x = lo; x <= hi; ++x) {
                float& k = cover[static_cast<size_t>(x)];
                if (k > 0) blend(x, row, c, std::min(1.f, k));
                k = 0;
            }
        }
    }

    void circle(Vec2 centre, float r, Color c) {
        std::vector<Vec2> pts;
        const int n = std::max(16, static_cast<int>(r * 1.5f));
        for (int i = 0; i < n; ++i) {
            const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(n);
            pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
        }
        polygon(pts, c);
    }

    void rect(float x0, float y0, float x1, float y1, Color c) {
        polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c);
    }

    std::shared_ptr<engine::ImageData> image() const {
        auto img = std::make_shared<engine::ImageData>();
        img->width = w_;
        img->height = h_;
        img->id = engine::ImageData::next_id();
        img->rgba.resize(static_cast<size_t>(w_ * h_ * 4));
        // Plain pointers: a byte store may alias anything, which would reload the vectors every pixel.
        const Color* in = px_.data();
        std::uint8_t* out = img->rgba.data();
        // A pixel's four channels side by side: std::clamp's answer for every number (the pixels hold no
        // NaN), scaled and rounded; the sum lies in 0.5..255.5 and truncates alike through an int.
        using Ints = std::int32_t __attribute__((vector_size(16)));
        using Bytes = std::uint8_t __attribute__((vector_size(4)));
        static_assert(sizeof(Color) == sizeof(Floats));
        const Floats zero{0, 0, 0, 0}, one{1, 1, 1, 1}, scale{255, 255, 255, 255},
            half{0.5f, 0.5f, 0.5f, 0.5f};
        for (size_t i = 0, n = px_.size(); i < n; ++i) {
            Floats v;
            std::memcpy(&v, &in[i], sizeof v);
            v = v > zero ? v : zero;
            v = v < one ? v : one;
            const Ints b = __builtin_convertvector(v * scale + half, Ints);
            const Bytes bytes = __builtin_convertvector(b, Bytes);
            std::memcpy(out + i * 4, &bytes, sizeof bytes);
        }
        return img;
    }

private:
    void blend(int x, int y, Color c, float coverage) {
        Color& d = px_[static_cast<size_t>(y * w_ + x)];
        const float a = c.a * coverage;
        if (a >= 1.f) {  // an opaque pixel covers whatever is there
            d = {c.r, c.g, c.b, 1.f};
            return;
        }
        const float out_a = a + d.a * (1 - a);
        if (out_a <= 0) return;
        d.r = (c.r * a + d.r * d.a * (1 - a)) / out_a;
        d.g = (c.g * a + d.g * d.a * (1 - a)) / out_a;
        d.b = (c.b * a + d.b * d.a * (1 - a)) / out_a;
        d.a = out_a;
    }

    int w_, h_;
    std::vector<Color> px_;
};

// A band of hills across the picture: the outline y(x) = base - sum of sines, filled down to the bottom.
void hills(Raster& r, float base, std::vector<HillWave> waves, Color c) {
    std::vector<Vec2> pts;
    const float w = static_cast<float>(r.width());
    for (float x = -2; x <= w + 2; x += 2) {
        float y = base;
        for (const HillWave& h : waves) y -= h.amplitude * std::sin(x / h.wavelength * 6.2831853f + h.phase);
        pts.push_back({x, y});
    }
    pts.push_back({w + 2, static_cast<float>(r.height()) + 1});
    pts.push_back({-2, static_cast<float>(r.height()) + 1});
    r.polygon(pts, c);
}

void cloud(Raster& r, float x, float y, float s) {
    const Color white{1, 1, 1, 0.85f};
    r.circle({x, y}, 14 * s, white);
    r.circle({x + 16 * s, y - 6 * s}, 18 * s, white);
    r.circle({x + 34 * s, y + 1 * s}, 13 * s, white);
    r.rect(x, y, x + 34 * s, y + 12 * s, white);
}

}  // namespace

std::shared_ptr<engine::ImageData> home_background_normal() {
    static std::shared_ptr<engine::ImageData> made;
    if (made) return made;
    Raster r(640, 360);
    r.gradient(0, 360, Color::rgb(66, 146, 214), Color::rgb(196, 228, 246));
    r.circle({520, 78}, 34, Color::rgb(255, 240, 190, 90));
    r.circle({520, 78}, 24, Color::rgb(255, 236, 160));
    cloud(r, 80, 70, 1.2f);
    cloud(r, 300, 44, 0.8f);
    cloud(r, 420, 120, 1.0f);
    hills(r, 236, {{18, 260, 0.6f}, {8, 110, 2.0f}}, Color::rgb(128, 176, 190));
    hills(r, 262, {{14, 200, 2.4f}, {6, 90, 0.3f}}, Color::rgb(104, 168, 96));
    hills(r, 292, {{10, 170, 1.1f}, {4, 60, 2.7f}}, Color::rgb(78, 142, 62));
    hills(r, 322, {{4, 140, 0.2f}}, Color::rgb(120, 84, 52));
    hills(r, 328, {{4, 140, 0.2f}}, Color::rgb(96, 66, 42));
    return made = r.image();
}

namespace {

std::shared_ptr<engine::ImageData> paint_garage() {
    Raster r(640, 360);
    r.gradient(0, 250, Color::rgb(40, 46, 58), Color::rgb(70, 78, 92));
    // Wall panels.
    for (int i = 0; i < 8; ++i) {
        const float x = 8 + static_cast<float>(i) * 80;
        r.rect(x, 40, x + 72, 236, Color::rgb(255, 255, 255, 10));
        r.rect(x, 40, x + 72, 43, Color::rgb(255, 255, 255, 18));
    }
    // A hazard stripe along the foot of the wall.
    r.rect(0, 236, 640, 250, Color::rgb(34, 34, 36));
    for (int i = -1; i < 40; ++i) {
        const float x = static_cast<float>(i) * 18;
        r.polygon({{x, 250}, {x + 9, 250}, {x + 17, 236}, {x + 8, 236}}, Color::rgb(232, 178, 40));
    }
    // Floor, with its lines running towards the viewer.
    r.gradient(250, 360, Color::rgb(58, 62, 70), Color::rgb(28, 30, 36));
    for (int i = -6; i <= 6; ++i) {
        const float x = 320 + static_cast<float>(i) * 56;
        const float xb = 320 + static_cast<float>(i) * 150;
        r.polygon({{x - 1, 250}, {x + 1, 250}, {xb + 2, 360}, {xb - 2, 360}}, Color::rgb(255, 255, 255, 16));
    }
    // The lamp and its light on the floor.
    r.rect(270, 0, 370, 8, Color::rgb(24, 26, 30));
    r.rect(280, 8, 360, 12, Color::rgb(255, 244, 210));
    r.polygon({{280, 12}, {360, 12}, {520, 330}, {120, 330}}, Color::rgb(255, 240, 200, 22));
    std::vector<Vec2> pool;
    for (int i = 0; i < 48; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / 48;
        pool.push_back({320 + 210 * std::cos(a), 318 + 26 * std::sin(a)});
    }
    r.polygon(pool, Color::rgb(255, 240, 200, 30));
    return r.image();
}

std::shared_ptr<engine::ImageData> paint_thumbnail(const MapSpec& m) {
    Raster r(360, 200);
    r.gradient(0, 200, m.sky, Color::lerp(m.sky, Color::rgb(255, 255, 255), 0.5f));
    // The track from the start to a bit past the first flag, its heights fitted into the lower half.
    const float span = std::min(m.flag_x[2], m.flag_x[0] * 1.6f);
    std::vector<float> heights;
    for (int i = 0; i <= 180; ++i) heights.push_back(terrain_height(m, span * static_cast<float>(i) / 180));
    const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    const float range = std::max(8.f, *hi - *lo);
    auto y_of = [&](float h) { return 170 - (h - *lo) / range * 80; };
    std::vector<Vec2> ground, grass;
    for (size_t i = 0; i < heights.size(); ++i) {
        const float x = static_cast<float>(i) * 2;
        ground.push_back({x, y_of(heights[i])});
    }
    grass = ground;
    ground.push_back({362, 201});
    ground.push_back({-2, 201});
    r.polygon(ground, m.ground);
    for (size_t i = grass.size(); i-- > 0;) grass.push_back({grass[i].x, grass[i].y + 7});
    r.polygon(grass, m.stripe);
    // The first flag.
    const float fx = m.flag_x[0] / span * 360;
    const float fy = y_of(terrain_height(m, m.flag_x[0]));
    r.rect(fx - 1.5f, fy - 42, fx + 1.5f, fy, Color::rgb(240, 240, 240));
    r.polygon({{fx + 1.5f, fy - 42}, {fx + 24, fy - 34}, {fx + 1.5f, fy - 26}}, Color::rgb(230, 60, 50));
    return r.image();
}

}  // namespace

std::shared_ptr<engine::ImageData> home_background_garage() {
    static const std::shared_ptr<engine::ImageData> made = later::picture(640, 360, paint_garage);
    return made;
}

std::shared_ptr<engine::ImageData> map_thumbnail(const MapSpec& m) {
    static std::map<int, std::shared_ptr<engine::ImageData>> made;
    if (auto it = made.find(m.number); it != made.end()) return it->second;
    // The map table outlives every screen, so the painter may keep the map by reference.
    return made[m.number] = later::picture(360, 200, [&m] { return paint_thumbnail(m); });
}

std::shared_ptr<engine::ImageData> vehicle_picture(const VehicleSpec& v, bool shadow) {
    static std::map<std::pair<const VehicleSpec*, bool>, std::shared_ptr<engine::ImageData>> made;
    const auto key = std::make_pair(&v, shadow);
    if (auto it = made.find(key); it != made.end()) return it->second;
    // Vehicles come from the vehicle table, which outlives every screen: the painter keeps it by reference.
    return made[key] = later::picture(400, 220, [&v, shadow] {
               return vehicle_side_view(v, 400, 220, {.margin = 16, .shadow = shadow});
           });
}

namespace {

// Draws the vehicle's picture into the image on this object when the object first shows.
class vehicle_picture_on_show : public engine::Component {
    ENGINE_COMPONENT(vehicle_picture_on_show)
public:
    const VehicleSpec* vehicle = nullptr;
    bool shadow = true;

    void on_enable() override {
        auto* img = get_component<engine::Image>();
        if (!img || !vehicle || img->sprite()) return;
        img->set_sprite(vehicle_picture(*vehicle, shadow));
        later::make(img->sprite().get());
    }
};

}  // namespace

void show_vehicle_picture(engine::Image* img, const VehicleSpec& v, bool shadow) {
    auto* lazy = img->game_object()->add_component<vehicle_picture_on_show>();
    lazy->vehicle = &v;
    lazy->shadow = shadow;
    // The picture waits from now on, so a screen that paints while idle can make it before it shows.
    vehicle_picture(v, shadow);
    // Added to an object already showing, the component was enabled before it knew its vehicle.
    if (img->game_object()->active_in_hierarchy()) lazy->on_enable();
}

namespace {

constexpr int kTyreSize = 128;

std::shared_ptr<engine::ImageData> paint_tyre(const VehicleSpec& v) {
    const int size = kTyreSize;
    const Vec2 c{size / 2.f, size / 2.f};
    const float r = size / 2.f - 4;
    Raster img(size, size);
    // Tread blocks around the rim, then the tyre, the rim in the vehicle's trim and the hub with bolts.
    const int blocks = 14;
    for (int i = 0; i < blocks; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(blocks);
        const Vec2 d{std::cos(a), std::sin(a)}, t{-d.y, d.x};
        const float w = 0.16f * r;
        img.polygon({{c.x + d.x * (r * 0.86f) - t.x * w, c.y + d.y * (r * 0.86f) - t.y * w},
                     {c.x + d.x * r - t.x * w, c.y + d.y * r - t.y * w},
                     {c.x + d.x * r + t.x * w, c.y + d.y * r + t.y * w},
                     {c.x + d.x * (r * 0.86f) + t.x * w, c.y + d.y * (r * 0.86f) + t.y * w}},
                    v.look.tyre);
    }
    img.circle(c, r * 0.9f, v.look.tyre);
    img.circle(c, r * 0.82f, Color::lerp(v.look.tyre, Color::rgb(255, 255, 255), 0.12f));
    img.circle(c, r * 0.76f, v.look.tyre);
    img.circle(c, r * 0.52f, Color::rgb(190, 190, 196));
    img.circle(c, r * 0.44f, Color::lerp(v.look.trim, Color::rgb(190, 190, 196), 0.35f));
    img.circle(c, r * 0.2f, Color::rgb(120, 120, 126));
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / 5 - 1.5707963f;
        img.circle({c.x + std::cos(a) * r * 0.31f, c.y + std::sin(a) * r * 0.31f}, r * 0.05f,
                   Color::rgb(90, 90, 96));
    }
    return img.image();
}

}  // namespace

std::shared_ptr<engine::ImageData> tyre_picture(const VehicleSpec& v) {
    static std::map<const VehicleSpec*, std::shared_ptr<engine::ImageData>> made;
    if (auto it = made.find(&v); it != made.end()) return it->second;
    return made[&v] = later::picture(kTyreSize, kTyreSize, [v] { return paint_tyre(v); });
}

}  // namespace content
