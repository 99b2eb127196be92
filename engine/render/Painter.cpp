#include "engine/render/Painter.h"

#include <algorithm>
#include <atomic>

namespace engine {

std::uint64_t ImageData::next_id() {
    static std::atomic<std::uint64_t> n{1};
    return n++;
}

Letterbox Letterbox::of(Vec2 output_size) {
    Letterbox b;
    if (output_size.x <= 0 || output_size.y <= 0) return b;
    b.scale = std::min(output_size.x / kReferenceWidth, output_size.y / kReferenceHeight);
    b.offset = {(output_size.x - kReferenceWidth * b.scale) / 2, (output_size.y - kReferenceHeight * b.scale) / 2};
    return b;
}

}  // namespace engine
