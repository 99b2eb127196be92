#include "engine/render/SkyRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265f;

// Height of a repeating silhouette at u, eased between its samples so the outline has no corners.
float height_at(const SkyRenderer::Hills& h, float u) {
    const size_t n = h.heights.size();
    if (n == 0) return 0;
    float f = std::fmod(u / h.period, 1.f);
    if (f < 0) f += 1;
    const float pos = f * static_cast<float>(n);
    const size_t i = static_cast<size_t>(pos) % n;
    const float t = pos - std::floor(pos);
    const float s = (1 - std::cos(t * kPi)) / 2;
    return h.heights[i] + (h.heights[(i + 1) % n] - h.heights[i]) * s;
}
}  // namespace

void SkyRenderer::draw(Painter& p, const Camera& cam) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.fill_vertical_gradient({0, 0, w, h}, top_, horizon_);
    const Vec3 c = cam.transform()->position();
    const float ppu = cam.pixels_per_unit();
    // Far layers barely follow the camera up and down either: a long climb would otherwise sink them.
    auto screen_y = [&](float world_y, float drift) {
        const float lift = std::clamp(c.y * drift, -4.f, 4.f);
        return h / 2 - (world_y - lift) * ppu;
    };

    if (!clouds_.puffs.empty() && clouds_.period > 0) {
        const float shift = c.x * clouds_.drift;
        const float period_px = clouds_.period * ppu;
        for (const Vec3& puff : clouds_.puffs) {
            float x = w / 2 + (puff.x - shift) * ppu;
            x = std::fmod(x, period_px);
            if (x < 0) x += period_px;
            for (float sx = x - period_px; sx < w + puff.z * ppu; sx += period_px) {
                if (sx < -puff.z * ppu) continue;
                p.fill_circle({sx, screen_y(puff.y, clouds_.drift)}, puff.z * ppu, clouds_.color);
            }
        }
    }

    // Each layer's silhouette across the screen; a layer is filled down to the screen's bottom, or, where
    // an opaque nearer layer covers every column below its own lowest point, only down to there.
    std::vector<std::vector<Vec2>> outlines(hills_.size());
    for (size_t i = 0; i < hills_.size(); ++i) {
        const Hills& layer = hills_[i];
        if (layer.heights.empty() || layer.period <= 0) continue;
        const float step_px =
            std::max(8.f, layer.period * ppu / static_cast<float>(layer.heights.size()) / 4);
        for (float sx = -step_px; sx < w + 2 * step_px; sx += step_px) {
            const float u = (sx - w / 2) / ppu + c.x * layer.drift;
            outlines[i].push_back({sx, screen_y(layer.foot + height_at(layer, u), layer.drift)});
        }
    }
    std::vector<float> fill_to(hills_.size(), h + 2);
    for (size_t i = hills_.size(); i-- > 1;) {
        fill_to[i - 1] = fill_to[i];
        if (outlines[i].empty() || hills_[i].color.a < 1) continue;
        float lowest = outlines[i].front().y;
        for (const Vec2& q : outlines[i]) lowest = std::max(lowest, q.y);
        fill_to[i - 1] = std::min(fill_to[i - 1], std::ceil(lowest) + 2);
    }
    for (size_t i = 0; i < hills_.size(); ++i) {
        std::vector<Vec2>& outline = outlines[i];
        if (outline.empty()) continue;
        const float bottom = std::max(fill_to[i], outline.front().y);
        outline.push_back({outline.back().x, std::max(bottom, outline.back().y)});
        outline.push_back({outline.front().x, std::max(bottom, outline.front().y)});
        p.fill_polygon(outline, hills_[i].color);
    }
}

}  // namespace engine
