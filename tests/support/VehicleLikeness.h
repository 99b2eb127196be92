#pragma once
// How much a picture of a vehicle looks like the race's own side view of each vehicle, by outline alone:
// the covered pixels of both pictures, each cropped to where they lie and laid on one grid, compared.
// Margins, sizes and soft shadows (under half covered) do not count; the shape drawn does.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "content/race/VehicleLook.h"
#include "content/race/VehicleTable.h"
#include "engine/render/Painter.h"

namespace testsupport {

inline std::vector<bool> silhouette(const engine::ImageData& img, int cols = 120, int rows = 60) {
    auto covered = [&](int x, int y) {
        return img.rgba[static_cast<std::size_t>((y * img.width + x) * 4 + 3)] > 127;
    };
    int x0 = img.width, x1 = -1, y0 = img.height, y1 = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (covered(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    std::vector<bool> out(static_cast<std::size_t>(cols * rows), false);
    if (x1 < 0) return out;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int x = x0 + (x1 - x0) * (2 * c + 1) / (2 * cols);
            const int y = y0 + (y1 - y0) * (2 * r + 1) / (2 * rows);
            out[static_cast<std::size_t>(r * cols + c)] = covered(x, y);
        }
    return out;
}

// Shared covered cells over cells either covers: 1 for the same outline, 0 for nothing in common.
inline double likeness(const engine::ImageData& a, const engine::ImageData& b) {
    const std::vector<bool> sa = silhouette(a), sb = silhouette(b);
    int both = 0, either = 0;
    for (std::size_t i = 0; i < sa.size(); ++i) {
        both += sa[i] && sb[i];
        either += sa[i] || sb[i];
    }
    return either ? static_cast<double>(both) / either : 0;
}

// The vehicle whose race look `picture` is most like (garage order), and how much.
struct Resemblance {
    std::size_t vehicle = 0;
    double likeness = 0;
};

inline Resemblance most_like(const engine::ImageData& picture) {
    Resemblance best;
    const auto& vehicles = content::vehicle_table();
    for (std::size_t k = 0; k < vehicles.size(); ++k) {
        const double l =
            likeness(picture, *content::vehicle_side_view(vehicles[k], picture.width, picture.height));
        if (l > best.likeness) best = {k, l};
    }
    return best;
}

}  // namespace testsupport
