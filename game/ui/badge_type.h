#pragma once

namespace game {

// The kinds of the home screen's badges; ALL as a refresh argument means every badge.
enum class badge_type {
    ALL = 0,
    GIFT = 1,
    SETTINGS = 2,
    RATE = 3,
    VIDEO = 6,
    MAP = 7,
    MAP_ITEM = 8,
    GARAGE = 9,
    GARAGE_UNLOCK = 10,
    GARAGE_UPGRADE = 11,
    NO2 = 12,
    EXP = 13,
    GARAGE_LEVEL_UPGRADE = 14,
};

}  // namespace game
