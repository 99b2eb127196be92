#pragma once

namespace game {

// The currency that a bonus video pays.
enum class bonus_video_kind {
    SOFT = 0,  // coins
    HARD = 1,  // gold and coins
};

}  // namespace game
