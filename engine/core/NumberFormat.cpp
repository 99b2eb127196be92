#include "engine/core/NumberFormat.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// Most texts need no printing at all: |v| * 10^p, floored, with whether the rest is at least a half,
// follows exactly from the binary value in 128-bit integers whenever the figures fit.
__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t kPow10[20] = {1ULL,
                                      10ULL,
                                      100ULL,
                                      1000ULL,
                                      10000ULL,
                                      100000ULL,
                                      1000000ULL,
                                      10000000ULL,
                                      100000000ULL,
                                      1000000000ULL,
                                      10000000000ULL,
                                      100000000000ULL,
                                      1000000000000ULL,
                                      10000000000000ULL,
                                      100000000000000ULL,
                                      1000000000000000ULL,
                                      10000000000000000ULL,
                                      100000000000000000ULL,
                                      1000000000000000000ULL,
                                      10000000000000000000ULL};

int bit_width(Wide x) {
    const auto hi = static_cast<std::uint64_t>(x >> 64);
    return hi ? 128 - std::countl_zero(hi) : 64 - std::countl_zero(static_cast<std::uint64_t>(x));
}

// floor(|v| * 10^p) in q, and whether |v| * 10^p - q >= 1/2; false when a figure would not fit.
bool scaled(double v, int p, std::uint64_t& q, bool& half_up) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if ((bits << 1) == 0) {  // zero of either sign
        q = 0;
        half_up = false;
        return true;
    }
    if (biased == 0 || biased == 0x7FF || p > 38 || p < -38) return false;
    std::uint64_t m = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
    int e = biased - 1075;  // |v| = m * 2^e
    const int tz = std::countr_zero(m);
    m >>= tz;
    e += tz;
    auto pow10 = [](int n) {
        Wide r = 1;
        for (; n >= 19; n -= 19) r *= kPow10[19];
        return r * kPow10[n];
    };
    Wide num = m, den = 1;
    if (p >= 0) {
        const Wide scale = pow10(p);
        if (bit_width(scale) + 53 > 127) return false;
        num *= scale;
    } else {
        den = pow10(-p);
    }
    Wide whole, rest;
    if (e >= 0) {
        if (bit_width(num) + e > 127) return false;
        num <<= e;
        whole = num / den;
        rest = num - whole * den;
    } else if (den == 1) {
        const int k = -e;
        if (k > 127) return false;
        whole = num >> k;
        rest = num - (whole << k);
        den <<= k;
    } else {
        if (bit_width(den) - e > 127) return false;
        den <<= -e;
        whole = num / den;
        rest = num - whole * den;
    }
    if (whole >= kPow10[19]) return false;
    q = static_cast<std::uint64_t>(whole);
    half_up = rest >= den - rest;
    return true;
}

std::string decimal(std::uint64_t x) {
    char text[24];
    return std::string(text, std::to_chars(text, text + sizeof text, x).ptr);
}

// Fixed-point digits of |v|: the integer part and the first `decimals` fraction digits, rounded half
// away from zero on the exact value.
void exact_fixed(double v, int decimals, std::string& int_part, std::string& frac_part) {
    std::uint64_t units = 0;
    bool half = false;
    if (decimals < 19 && scaled(v, decimals, units, half)) {
        units += half ? 1 : 0;
        const std::uint64_t unit = kPow10[decimals];
        int_part = decimal(units / unit);
        frac_part = decimals > 0 ? decimal(units % unit + unit).substr(1) : std::string();
        return;
    }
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

// The first `significant` digits of |v| (v not zero) as a whole number, rounded half away from zero,
// and the decimal exponent of the first, from scaled(); false when the figures do not fit.
bool scaled_digits(double v, int significant, std::uint64_t& digits, int& exponent) {
    if (significant > 18) return false;
    // 2^b <= |v| < 2^(b+1) puts the exponent at floor(b * log10 2) or one above; a guess off by one is
    // seen in the size of the scaled value and put right.
    const int b = static_cast<int>((std::bit_cast<std::uint64_t>(v) >> 52) & 0x7FF) - 1023;
    int e10 = (b * 78913) >> 18;
    for (int guess = 0; guess < 3; ++guess) {
        std::uint64_t q = 0;
        bool up = false;
        if (!scaled(v, significant - 1 - e10, q, up)) return false;
        if (q >= kPow10[significant]) {
            ++e10;
        } else if (q < kPow10[significant - 1]) {
            --e10;
        } else {
            q += up ? 1 : 0;
            if (q == kPow10[significant]) {  // the rounding carried into a new first digit
                q /= 10;
                ++e10;
            }
            digits = q;
            exponent = e10;
            return true;
        }
    }
    return false;
}

}  // namespace

double NumberFormat::round_half_even(double x) { return round_even(x); }
float NumberFormat::round_half_even(float x) { return round_even(x); }

std::string NumberFormat::fixed(double value, int decimals) {
    if (const char* s = special_text(value)) return s;
    if (decimals < 0) decimals = 0;
    if (decimals > 100) decimals = 100;
    std::uint64_t units = 0;
    bool half = false;
    if (decimals < 19 && scaled(value, decimals, units, half)) {
        units += half ? 1 : 0;
        const std::uint64_t unit = kPow10[decimals];
        char out[48];
        char* o = out;
        if (std::signbit(value) && units != 0) *o++ = '-';
        o = std::to_chars(o, out + sizeof out, units / unit).ptr;
        if (decimals > 0) {
            // unit + the fraction prints its leading zeros after a 1, which is dropped.
            char frac[24];
            const char* end = std::to_chars(frac, frac + sizeof frac, units % unit + unit).ptr;
            *o++ = '.';
            std::memcpy(o, frac + 1, static_cast<size_t>(end - frac - 1));
            o += end - frac - 1;
        }
        return std::string(out, o);
    }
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
    // The rounded digits, then the text, in buffers on the stack: at most 100 digits, a sign, "0.000"
    // or an exponent.
    char digits[128];
    size_t n = 0;
    int exponent = 0;
    std::uint64_t q = 0;
    if (scaled_digits(value, significant, q, exponent)) {
        n = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, q).ptr - digits);
    } else {
        std::string exact;
        exact_scientific(value, significant, exact, exponent);
        bool up = exact[static_cast<size_t>(significant)] >= '5';
        exact.resize(static_cast<size_t>(significant));
        if (up && increment_digits(exact)) {
            exact.insert(exact.begin(), '1');
            exact.pop_back();
            ++exponent;
        }
        n = exact.size();
        exact.copy(digits, n);
    }
    while (n > 1 && digits[n - 1] == '0') --n;

    char out[160];
    char* o = out;
    auto put = [&o](const char* from, size_t count) {
        std::memcpy(o, from, count);
        o += count;
    };
    if (value < 0) *o++ = '-';
    if (exponent < -4 || exponent >= significant) {
        *o++ = digits[0];
        if (n > 1) {
            *o++ = '.';
            put(digits + 1, n - 1);
        }
        *o++ = 'E';
        *o++ = exponent < 0 ? '-' : '+';
        const int ex = std::abs(exponent);
        if (ex < 10) *o++ = '0';
        o = std::to_chars(o, out + sizeof out, ex).ptr;
    } else if (exponent >= 0) {
        const size_t int_len = static_cast<size_t>(exponent) + 1;
        if (n <= int_len) {
            put(digits, n);
            std::memset(o, '0', int_len - n);
            o += int_len - n;
        } else {
            put(digits, int_len);
            *o++ = '.';
            put(digits + int_len, n - int_len);
        }
    } else {
        *o++ = '0';
        *o++ = '.';
        std::memset(o, '0', static_cast<size_t>(-exponent - 1));
        o += -exponent - 1;
        put(digits, n);
    }
    return std::string(out, o);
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
