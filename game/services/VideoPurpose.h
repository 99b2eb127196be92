#pragma once

namespace game {

// Why a rewarded video is shown; stored under "VideoPurpose" by every request.
enum class VideoPurpose {
    None = 0,
    FreeCoins = 1,
    Continue = 2,
    MultiplyCoins = 3,
    FreeUpgrade = 4,
    ExpMultiplier = 5,
    DoubleDaily = 6,
};

}  // namespace game
