#include "engine/render/Painter.h"

#include <atomic>

namespace engine {

std::uint64_t ImageData::next_id() {
    static std::atomic<std::uint64_t> n{1};
    return n++;
}

}  // namespace engine
