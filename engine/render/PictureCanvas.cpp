#include "engine/render/PictureCanvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/CairoPainter.h"

namespace engine {

namespace {

bool fits(int width, int height) {
    return width > 0 && height > 0 && width <= PictureCanvas::kMaxSide && height <= PictureCanvas::kMaxSide &&
           static_cast<long>(width) * height <= PictureCanvas::kMaxPixels;
}

// Four pixels side by side.
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));

// The painter's pixels hold A, R, G, B from the top bit down; the image's bytes are R, G, B, A.
template <class Word>
Word to_rgba_order(Word v) {
    return (v & 0xff00ff00u) | (v >> 16 & 0xffu) | (v & 0xffu) << 16;
}

// A pixel in the image's order whose colour is still premultiplied by its alpha gets the colour back,
// rounded to the nearest value: a half-transparent fill comes back in its own colour, not darkened.
// Opaque and clear pixels are left as they are.
void unpremultiply(std::uint8_t* px) {
    const std::uint32_t a = px[3];
    if (a == 0 || a == 255) return;
    for (int k = 0; k < 3; ++k)
        px[k] = static_cast<std::uint8_t>(std::min<std::uint32_t>((px[k] * 255u + a / 2) / a, 255));
}

}  // namespace

PictureCanvas::PictureCanvas(int width, int height) {
    if (fits(width, height)) {
        width_ = width;
        height_ = height;
    } else {
        Log::warning("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels was refused (each side 1 to " + std::to_string(kMaxSide) + ", at most " +
                     std::to_string(kMaxPixels) + " pixels in all); it is left empty");
    }
    // A new image surface starts clear.
    painter_ = std::make_unique<CairoPainter>(width_ > 0 ? width_ : 1, height_ > 0 ? height_ : 1);
}

PictureCanvas::~PictureCanvas() = default;

Painter& PictureCanvas::painter() { return *painter_; }

void PictureCanvas::set_erasing(bool on) { painter_->set_erasing(on); }

std::shared_ptr<ImageData> PictureCanvas::image() const {
    auto img = std::make_shared<ImageData>();
    img->id = ImageData::next_id();
    if (width_ == 0) return img;
    img->width = width_;
    img->height = height_;
    img->rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    const std::uint8_t* pixels = painter_->pixels();
    const int stride = painter_->stride();
    const int w = width_;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* in = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        std::uint8_t* out = img->rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
        int x = 0;
        // Four pixels at a time; only those with some alpha between clear and opaque need a division.
        for (; x + 4 <= w; x += 4) {
            Pixels4 v;
            std::memcpy(&v, in + x * 4, sizeof v);
            // (a + 1) & 0xfe is 0 for an alpha of 0 or 255 alone.
            const Pixels4 partly = ((v >> 24) + 1u) & 0xfeu;
            std::uint64_t halves[2];
            std::memcpy(halves, &partly, sizeof halves);
            v = to_rgba_order(v);
            std::memcpy(out + x * 4, &v, sizeof v);
            if (halves[0] | halves[1])
                for (int k = 0; k < 4; ++k) unpremultiply(out + (x + k) * 4);
        }
        for (; x < w; ++x) {
            std::uint32_t v;
            std::memcpy(&v, in + x * 4, 4);
            v = to_rgba_order(v);
            std::memcpy(out + x * 4, &v, 4);
            unpremultiply(out + x * 4);
        }
    }
    return img;
}

}  // namespace engine
