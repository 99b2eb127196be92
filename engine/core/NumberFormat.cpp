#include "engine/core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace engine {

namespace {

template <class T>
T round_even(T x) {
    if (!std::isfinite(x)) return x;
    T r = std::floor(x);
    T diff = x - r;  // exact for binary floating point
    if (diff > T(0.5)) return r + T(1);
    if (diff < T(0.5)) return r;
    return std::fmod(r, T(2)) == T(0) ? r : r + T(1);
}

const char* special_text(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return nullptr;
}

// Adds one unit in the last place of a string of decimal digits; true when it carried out of the first.
bool increment_digits(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            return false;
        }
    }
    return true;
}

bool all_zero(const std::string& digits) { return digits.find_first_not_of('0') == std::string::npos; }

// Whether a printed digit string, rounded at its last place, may have carried into position `at`: only when
// the digit there reads 5 and every later digit 0 can the exact value lie on either side of that 5.
bool tail_ambiguous(const std::string& digits, size_t at) {
    return digits[at] == '5' && digits.find_first_not_of('0', at + 1) == std::string::npos;
}

// 25 digits beyond the rounding place decide it except in the ambiguous case above, where the exact
// expansion is printed instead (a double has at most 1074 fraction digits and 767 significant digits).
constexpr int kGuardDigits = 25;
constexpr int kExactFraction = 1080;
constexpr int kExactSignificant = 780;

// Fixed-point digits of |v|: the integer part and the first `decimals` fraction digits, rounded half
// away from zero on the exact value.
void exact_fixed(double v, int decimals, std::string& int_part, std::string& frac_part) {
    // std::to_chars prints the exact binary value like printf, without its locale and far faster.
    auto print = [&](int precision) {
        thread_local std::vector<char> buf;
        buf.resize(330 + static_cast<size_t>(precision) + 8);
        auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(v), std::chars_format::fixed,
                               precision);
        return std::string(buf.data(), r.ptr);
    };
    std::string text = print(decimals + kGuardDigits);
    size_t dot = text.find('.');
    if (tail_ambiguous(text, dot + 1 + static_cast<size_t>(decimals))) {
        text = print(kExactFraction);
        dot = text.find('.');
    }
    int_part = text.substr(0, dot);
    const std::string frac = text.substr(dot + 1);
    const bool up = frac[static_cast<size_t>(decimals)] >= '5';
    std::string kept = int_part + frac.substr(0, static_cast<size_t>(decimals));
    if (up && increment_digits(kept)) kept.insert(kept.begin(), '1');
    int_part = kept.substr(0, kept.size() - static_cast<size_t>(decimals));
    frac_part = kept.substr(kept.size() - static_cast<size_t>(decimals));
}

// Significant digits of |v| (at least `significant` + 1 of them) and the decimal exponent of the first.
// std::to_chars prints correctly rounded digits (ties to even) of the exact binary value. With one digit
// past the rounding place, every digit but 5 there says on which side of the half the exact value lies;
// a 5 may come from a value just below the half, so the guard digits (or the exact expansion) decide.
void exact_scientific(double v, int significant, std::string& digits, int& exponent) {
    auto print = [&](int precision) {
        // Short texts, the common case, stay on the stack.
        char small[64];
        thread_local std::vector<char> large;
        char* buf = small;
        size_t size = sizeof small;
        if (static_cast<size_t>(precision) + 16 > size) {
            large.resize(static_cast<size_t>(precision) + 16);
            buf = large.data();
            size = large.size();
        }
        auto r = std::to_chars(buf, buf + size, std::fabs(v), std::chars_format::scientific, precision);
        const std::string_view text(buf, static_cast<size_t>(r.ptr - buf));
        const size_t e = text.find('e');
        std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
        digits.assign(1, text[0]);
        if (e > 2) digits.append(text.data() + 2, e - 2);
    };
    print(significant);
    if (digits[static_cast<size_t>(significant)] != '5') return;
    print(significant + kGuardDigits);
    if (tail_ambiguous(digits, static_cast<size_t>(significant))) print(kExactSignificant);
}

}  // namespace

double NumberFormat::round_half_even(double x) { return round_even(x); }
float NumberFormat::round_half_even(float x) { return round_even(x); }

std::string NumberFormat::fixed(double value, int decimals) {
    if (const char* s = special_text(value)) return s;
    if (decimals < 0) decimals = 0;
    if (decimals > 100) decimals = 100;
    std::string int_part, frac_part;
    exact_fixed(value, decimals, int_part, frac_part);
    std::string out;
    if (std::signbit(value) && !(all_zero(int_part) && all_zero(frac_part))) out += '-';
    out += int_part;
    if (decimals > 0) out += '.' + frac_part;
    return out;
}

std::string NumberFormat::whole(double value) { return fixed(value, 0); }

std::string NumberFormat::thousands_space(double value) {
    if (const char* s = special_text(value)) return s;
    std::string int_part, frac_part;
    exact_fixed(value, 0, int_part, frac_part);
    std::string grouped;
    size_t n = int_part.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) grouped += ' ';
        grouped += int_part[i];
    }
    if (std::signbit(value) && !all_zero(int_part)) grouped.insert(grouped.begin(), '-');
    return grouped;
}

std::string NumberFormat::general(double value, int significant) {
    if (const char* s = special_text(value)) return s;
    if (value == 0) return "0";
    if (significant < 1) significant = 1;
    if (significant > 100) significant = 100;
    std::string digits;
    int exponent = 0;
    exact_scientific(value, significant, digits, exponent);
    bool up = digits[static_cast<size_t>(significant)] >= '5';
    digits.resize(static_cast<size_t>(significant));
    if (up && increment_digits(digits)) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exponent;
    }
    size_t last = digits.find_last_not_of('0');
    digits.resize(last + 1);

    std::string out;
    out.reserve(digits.size() + 8);
    if (value < 0) out += '-';
    if (exponent < -4 || exponent >= significant) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int ex = std::abs(exponent);
        if (ex < 10) out += '0';
        char ex_text[8];
        out.append(ex_text, std::to_chars(ex_text, ex_text + sizeof ex_text, ex).ptr);
    } else if (exponent >= 0) {
        const size_t int_len = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= int_len) {
            out += digits;
            out.append(int_len - digits.size(), '0');
        } else {
            out.append(digits, 0, int_len);
            out += '.';
            out.append(digits, int_len);
        }
    } else {
        out += "0.";
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

namespace {

// Checks the shape of a number text and returns the part to hand to from_chars (sign and digits), or
// sets special to the value of "Infinity"/"NaN".
bool number_shape(std::string_view text, std::string& body, double& special, bool& is_special) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    std::string_view t = text.substr(b, e - b);
    bool negative = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    is_special = false;
    if (t == "Infinity") {
        is_special = true;
        special = negative ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    if (t == "NaN") {
        is_special = true;
        special = std::nan("");
        return true;
    }
    size_t i = 0, mantissa_digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++mantissa_digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++mantissa_digits;
    }
    if (mantissa_digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t exp_digits = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++exp_digits;
        if (exp_digits == 0) return false;
    }
    if (i != t.size()) return false;
    body = (negative ? "-" : "") + std::string(t);
    return true;
}

template <class T>
std::optional<T> parse_number(std::string_view text) {
    std::string body;
    double special = 0;
    bool is_special = false;
    if (!number_shape(text, body, special, is_special)) return std::nullopt;
    if (is_special) return static_cast<T>(special);
    T value{};
    auto [ptr, ec] =
        std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    if (ec != std::errc() || ptr != body.data() + body.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> NumberFormat::parse_double(std::string_view text) { return parse_number<double>(text); }
std::optional<float> NumberFormat::parse_float(std::string_view text) { return parse_number<float>(text); }

}  // namespace engine
