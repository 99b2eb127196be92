#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The number texts the game writes and reads, all culture-invariant ('.' as decimal separator, '-' as
// minus sign). Every shown digit is rounded from the exact binary value, half away from zero, the way the
// game's texts have always been rounded. A value whose shown digits are all zero has no minus sign.
class NumberFormat {
public:
    // x rounded to a whole number, exact halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static double round_half_even(double x);
    static float round_half_even(float x);

    // Fixed-point text with `decimals` decimals and no group separators: fixed(2.5, 0) is "3",
    // fixed(1234.56, 1) is "1234.6". This is the "F0", "F1", "F2" family.
    static std::string fixed(double value, int decimals);

    // Whole-number text of a double: every integer digit, no decimals, separators or exponent; parses
    // back to exactly the same double (whole(1e40) reads back as 1e40).
    static std::string whole(double value);

    // Whole number with groups of three digits separated by one space: 1234567 gives "1 234 567".
    static std::string thousands_space(double value);

    // General text with at most `significant` significant digits, trailing zeros dropped, exponent form
    // ("1.234E-05", "1E+49") when the decimal exponent is below -4 or at least `significant`.
    static std::string general(double value, int significant);
    // The default text of a float: the general text with 7 significant digits ("12.34567", "1234.568",
    // "90", "1.234E-05", "-0.25").
    static std::string general(float value) { return general(static_cast<double>(value), 7); }
    // The default text of a double: the general text with 15 significant digits.
    static std::string general(double value) { return general(value, 15); }

    // Reads a number text: optional surrounding spaces, optional sign, digits with an optional '.', an
    // optional exponent ("E+05"), or "Infinity", "-Infinity", "NaN". Empty when the text is not a number
    // or is beyond the range of the type.
    static std::optional<double> parse_double(std::string_view text);
    static std::optional<float> parse_float(std::string_view text);
};

}  // namespace engine
