#pragma once
#include <memory>

#include "engine/render/Painter.h"

namespace engine {

class CairoPainter;

// A picture painted in code (an icon, a background, a vehicle seen from the side): the game's own painter
// drawing into an image of the asked size, clear to begin with, its edges anti-aliased as every frame's
// are. `image()` hands the pixels back as an ImageData in straight (not premultiplied) RGBA.
class PictureCanvas {
public:
    // The largest picture: a side of at most kMaxSide pixels and kMaxPixels in all (64 MB of pixels).
    static constexpr int kMaxSide = 8192;
    static constexpr long kMaxPixels = 4096L * 4096L;

    // A size of 0, below 0 or beyond the largest is refused with one warning: the painter then draws into
    // a pixel of its own that is thrown away, and `image()` is empty (0 x 0).
    PictureCanvas(int width, int height);
    ~PictureCanvas();
    PictureCanvas(const PictureCanvas&) = delete;
    PictureCanvas& operator=(const PictureCanvas&) = delete;

    // The picture's size; 0 x 0 when it was refused.
    int width() const { return width_; }
    int height() const { return height_; }

    Painter& painter();
    // While on, every fill cuts its shape out of what is there instead of painting it: the pixels under
    // it lose as much of their alpha as the fill would have covered (a hole in an icon).
    void set_erasing(bool on);

    // The pixels painted so far, unpremultiplied, as a new image with an id of its own.
    std::shared_ptr<ImageData> image() const;

private:
    int width_ = 0, height_ = 0;
    std::unique_ptr<CairoPainter> painter_;
};

}  // namespace engine
