#pragma once
#include "engine/core/Clock.h"

namespace game {

// A date and time with its calendar parts as plain integers.
struct date {
    engine::DateTime value;
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

}  // namespace game
