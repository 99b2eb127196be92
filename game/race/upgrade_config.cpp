#include "game/race/upgrade_config.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/NumberFormat.h"

namespace game {

float upgrade_config::round_step(float step) {
    if (step == 0.f) return 0.f;
    // Seven significant digits: d.dddddde±XX, rounded from the exact value.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(step));
    std::string s(buf);
    bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    auto e_pos = s.find('e');
    long long mantissa = 0;  // the seven digits as a whole number
    for (size_t i = 0; i < e_pos; ++i)
        if (s[i] != '.') mantissa = mantissa * 10 + (s[i] - '0');
    int exponent = std::atoi(s.c_str() + e_pos + 1);
    // value = mantissa x 10^(exponent - 6); in hundredths: mantissa x 10^(exponent - 4).
    int shift = exponent - 4;
    long long hundredths = 0;
    if (shift >= 0) {
        hundredths = mantissa;
        for (int i = 0; i < shift; ++i) hundredths *= 10;
    } else if (shift > -8) {
        long long div = 1;
        for (int i = 0; i < -shift; ++i) div *= 10;
        hundredths = mantissa / div;
        if ((mantissa % div) * 2 >= div) hundredths += 1;  // half away from zero (on the magnitude)
    }
    if (negative) hundredths = -hundredths;
    // The two-decimal text, parsed back.
    std::string text = engine::NumberFormat::fixed(static_cast<double>(hundredths) / 100.0, 2);
    auto parsed = engine::NumberFormat::parse_float(text);
    return parsed ? *parsed : 0.f;
}

std::vector<float> upgrade_config::build_steps(float from, float to) {
    float step = (to - from) / static_cast<float>(level_count);
    step = round_step(step);
    std::vector<float> out;
    out.reserve(level_count);
    float v = from;
    out.push_back(v);
    for (int i = 1; i < level_count; ++i) {
        v = v + step;
        out.push_back(v);
    }
    return out;
}

}  // namespace game
