#include "game/core/shown_distance.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/NumberFormat.h"

namespace game {

int shown_distance::metres(double distance) {
    if (!std::isfinite(distance)) return 0;
    const double whole = engine::NumberFormat::round_half_even(std::clamp(distance, 0.0, 1e9));
    return static_cast<int>(whole);
}

namespace {

// Whole metres already rounded, followed by "m", written over out (a kept label's text keeps its buffer).
void write_metres(int whole_metres, std::string& out) {
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits - 1, whole_metres);
    *end.ptr = 'm';
    out.assign(digits, end.ptr + 1);
}

}  // namespace

std::string shown_distance::text(double distance) {
    std::string out;
    write_metres(metres(distance), out);
    return out;
}

const std::string& shown_distance::kept_text::text_for(double distance) {
    // Strictly within half a metre of the whole metres shown, any distance rounds to them (only the exact
    // halves depend on the tie rule): the usual frame, where the distance moved a little, needs no rounding.
    const double shown = static_cast<double>(shown_);
    if (made_ && distance > shown - 0.5 && distance < shown + 0.5) return text_;
    const int whole_metres = metres(distance);
    if (!made_ || whole_metres != shown_) {
        write_metres(whole_metres, text_);
        shown_ = whole_metres;
        made_ = true;
    }
    return text_;
}

}  // namespace game
