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

    // The text of a label that follows a distance every frame: the same as text(distance), formatted again
    // only when the whole metres change. A copy starts afresh.
    class kept_text {
    public:
        kept_text() = default;
        kept_text(const kept_text&) {}
        kept_text& operator=(const kept_text&) { return *this; }
        const std::string& text_for(double distance);

    private:
        int shown_ = 0;
        bool made_ = false;
        std::string text_;
    };
};

}  // namespace game
