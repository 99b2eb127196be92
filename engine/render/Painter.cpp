/*
 * Hands out image ids, fits the reference screen into an output, and warns once per drawn object
 * about calls with numbers that are not finite.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

std::uint64_t ImageData::next_id() {
    // Starts at 1, so 0 can mean an image without an id.
    static std::atomic<std::uint64_t> n{1};
    return n++;
}

Letterbox Letterbox::of(Vec2 output_size) {
    Letterbox b;
    if (output_size.x <= 0 || output_size.y <= 0) return b;
    b.scale = std::min(output_size.x / kReferenceWidth, output_size.y / kReferenceHeight);
    // For 1920x1200 the scale is min(1.5, 1.67) = 1.5, the area 1920x1080 and the offset (0, 60).
    b.offset = {(output_size.x - kReferenceWidth * b.scale) / 2, (output_size.y - kReferenceHeight * b.scale) / 2};
    return b;
}

bool Painter::finite(const std::vector<Vec2>& pts) {
    for (const Vec2& p : pts)
        if (!finite(p)) return false;
    return true;
}

bool Painter::refused(bool ok, const char* call) {
    if (ok) return false;
    bool first = false;
    if (!subject_) {
        first = !refused_frame_;
        refused_frame_ = true;
    } else {
        const Object* o = subject_;
        // Dead entries go first, because the search below dereferences lock() without checking it.
        std::erase_if(refused_subjects_, [](const auto& w) { return w.expired() || !w.lock()->ptr; });
        first = std::none_of(refused_subjects_.begin(), refused_subjects_.end(),
                             [&](const auto& w) { return w.lock()->ptr == o; });
        if (first) refused_subjects_.push_back(subject_->token());
    }
    if (first)
        Log::warning("drawing " + (subject_ ? Log::quoted(subject_->name()) : std::string("the frame")) +
                     ": " + call + " was given a number that is not finite and drew nothing");
    return true;
}

}  // namespace engine
