#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
struct ImageData;
}

namespace content {

// A small software canvas for pictures made in code (icons): filled shapes in pixel coordinates (origin
// top left, y down), each edge smoothed with 4x4 samples per pixel, drawn over what is there.
class Raster {
public:
    Raster(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    void fill_polygon(const std::vector<engine::Vec2>& points, engine::Color c);
    void fill_circle(engine::Vec2 centre, float radius, engine::Color c);
    void fill_rounded_rect(engine::Rect r, float radius, engine::Color c);

    std::shared_ptr<engine::ImageData> image() const;

private:
    template <class Inside>
    void fill(engine::Rect bounds, engine::Color c, Inside inside);
    // Puts colour c over pixel (x, y) by the share of its samples that were hit.
    void blend(int x, int y, engine::Color c, int hits);
    int width_;
    int height_;
    std::vector<float> rgba_;  // straight (not premultiplied) colour, 0..1
};

}  // namespace content
