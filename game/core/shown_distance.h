#pragma once
#include <string>

namespace game {

// Every distance the player reads (the race's distance label, the flag and best-run pills, the result
// screen, a map card's best) goes through here, so that two labels about the same spot never differ by a
// metre: whole metres rounded to the nearest (ties to even, as the run record rounds), never below 0.
struct shown_distance {
    static int metres(double distance);
    // metres(distance) followed by "m": "252m".
    static std::string text(double distance);
};

}  // namespace game
