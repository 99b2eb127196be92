/*
 * Checks NumberFormat in both directions: the texts it makes from numbers and the numbers it reads
 * back from texts. Most tests hold a local table of inputs and expected results and run it through
 * one loop, streaming the input or text into the message so that a failing row can be told from
 * the others. The expectations keep two tie rules apart: half to even for round_half_even, half
 * away from zero for the text functions. Round trips join the two directions, whole() through
 * parse_double() and general() through parse_float().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/NumberFormat.h"

using engine::NumberFormat;

namespace {

// A tie goes to the even neighbour: 2.5 lies midway between 2 and 3 and gives 2, while 3.5 gives
// 4. The last row is 2^52 + 1, where doubles are one apart; adding 0.5 and flooring would land on
// the next even number, so the value has to come back untouched.
TEST(NumberFormat, RoundHalfEvenSendsExactHalvesToTheEvenNeighbour) {
    struct Case {
        double in, out;
    } cases[] = {{0.5, 0},        {1.5, 2},
                 {2.5, 2},        {3.5, 4},
                 {-0.5, -0},      {-1.5, -2},
                 {-2.5, -2},      {2.4, 2},
                 {2.6, 3},        {-2.6, -3},
                 {9999.5, 10000}, {12345.6, 12346},
                 {0, 0},          {4503599627370497.0, 4503599627370497.0}};
    // The comparison is numeric, and 0.0 equals -0.0, so the -0.5 row accepts a zero of either
    // sign.
    for (const Case& c : cases) EXPECT_EQ(NumberFormat::round_half_even(c.in), c.out) << c.in;
    EXPECT_EQ(NumberFormat::round_half_even(12.5f), 12.f);
    EXPECT_EQ(NumberFormat::round_half_even(7.5f), 8.f);
    // NaN compares unequal even to itself, so it cannot be a row of the table and needs isnan.
    EXPECT_TRUE(std::isnan(NumberFormat::round_half_even(std::nan(""))));
}

// A tie is judged on the stored binary value, not on the decimal in the source. 0.125 is exact in
// binary, so two decimals meet a real half and give 0.13; 999.95 is stored slightly above its
// decimal and carries through to 1000.0. Results that round to zero lose their minus sign, as
// -0.004 does.
TEST(NumberFormat, FixedRoundsTheExactValueHalfAwayFromZero) {
    struct Case {
        double value;
        // Digits written after the point; 0 leaves out the point as well.
        int decimals;
        const char* text;
    } cases[] = {
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {1.5, 1, "1.5"},
        {0.125, 2, "0.13"},
        {-0.125, 2, "-0.13"},
        {1.005, 2, "1.00"},  // 1.005 is just below in binary
        {1234.56, 1, "1234.6"},
        {999.95, 1, "1000.0"},
        {9.995, 2, "9.99"},
        {12.3456, 2, "12.35"},
        {0, 2, "0.00"},
        {-0.0, 0, "0"},
        {-0.3, 0, "0"},
        {-0.004, 2, "0.00"},
        {12345, 0, "12345"},
        {1e21, 0, "1000000000000000000000"},
        {2.5e-7, 1, "0.0"},
        {std::nan(""), 1, "NaN"},
        {HUGE_VAL, 0, "Infinity"},
        {-HUGE_VAL, 2, "-Infinity"},
        // Where a whole-number count of units stops fitting in 64 bits, and very small values.
        {0.1, 18, "0.100000000000000006"},
        {0.1, 19, "0.1000000000000000056"},
        {9.2233720368547758e18, 0, "9223372036854775808"},
        {1e19, 0, "10000000000000000000"},
        {1.8446744073709552e19, 0, "18446744073709551616"},
        {-999999999999.9995, 3, "-1000000000000.000"},
        {123456789.125, 2, "123456789.13"},
        {5e-19, 18, "0.000000000000000001"},
        {2.5e-18, 18, "0.000000000000000003"},
        {-1e-300, 3, "0.000"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberFormat::fixed(c.value, c.decimals), c.text) << c.value;
}

TEST(NumberFormat, WholeNumberTextHasNoExponentAndReadsBackExactly) {
    const double values[] = {0,    1,      1234.0, -98765, 4503599627370497.0,
                             1e15, 1.5e16, 1e22,   1e23,   2e24,
                             1e40, 2e48,   1e49,   1e93,   1.7976931348623157e308};
    for (double v : values) {
        const std::string text = NumberFormat::whole(v);
        // Finding no other character rules out a point, an exponent and a plus sign in one check.
        EXPECT_EQ(text.find_first_not_of("-0123456789"), std::string::npos) << text;
        auto back = NumberFormat::parse_double(text);
        // ASSERT leaves the test here, so an empty optional is not dereferenced below.
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, v) << text;
    }
    // 1e40 has no exact double. The 41 digits spell out the nearest one in full instead of padding
    // a short print with zeros.
    EXPECT_EQ(NumberFormat::whole(1e40), "10000000000000000303786028427003666890752");
    EXPECT_EQ(NumberFormat::whole(1234.6), "1235");
    // Half to even would give 1234 here, so whole() follows the rule of fixed().
    EXPECT_EQ(NumberFormat::whole(1234.5), "1235");
}

// Trailing zeros are dropped, and the exponent form starts below 0.0001 and from 1E+07 upwards,
// with at least two exponent digits. 1234568.5 is an exact half whose even neighbour is 1234568,
// so the expected 1234569 shows the tie going away from zero.
TEST(NumberFormat, GeneralTextOfAFloatKeepsSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {12.34567f, "12.34567"},
        {1234.5678f, "1234.568"},
        {90.f, "90"},
        {1.234e-5f, "1.234E-05"},
        {-0.25f, "-0.25"},
        {0.1f, "0.1"},
        {1.1f, "1.1"},
        {142.100006f, "142.1"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1e7f, "1E+07"},
        {1234567.f, "1234567"},
        {9999999.f, "9999999"},
        {12345678.f, "1.234568E+07"},
        {0.f, "0"},
        {-0.f, "0"},
        {0.0799999982f, "0.08"},
        {1234567.5f, "1234568"},
        {1234568.5f, "1234569"},
        {3e38f, "3E+38"},
        {0.5f, "0.5"},
        {-1e-10f, "-1E-10"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberFormat::general(c.value), c.text) << c.text;
    EXPECT_EQ(NumberFormat::general(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(NumberFormat::general(std::nanf("")), "NaN");
}

// Floats whose digit after the seventh reads 5 (or whose rounding carries): the text follows the exact
// binary value, half away from zero, never a rounded print of it. Ghost records are stored in this text.
TEST(NumberFormat, GeneralTextOfAFloatRoundsTheExactValueAtTheSeventhDigit) {
    struct Case {
        // 16777215 has eight digits: cut after the seventh it is 1.677721|5, an exact half, which
        // goes up to 1.677722E+07.
        float value;
        const char* text;
    } cases[] = {
        {1234562.5f, "1234563"},           // an exact half: away from zero, where ties-to-even gives ...2
        {-1234562.5f, "-1234563"},         //
        {12345.625f, "12345.63"},          //
        {0.00048828125f, "0.0004882813"},  // 2^-11, an exact half after seven digits
        {-0.00048828125f, "-0.0004882813"},
        {1.0000005f, "1"},            // exactly 1.00000047683...: a print to eight digits reads 1.0000005
        {-4.0000005f, "-4"},          //
        {2.4999999e-05f, "2.5E-05"},  // 2.49999993684...E-05
        {8.5e-05f, "8.5E-05"},        // 8.49999996717...E-05
        {0.01f, "0.01"},              // 0.00999999977648...: the rounding carries to a new first digit
        {100000.01f, "100000"},       // 100000.0078125
        {-999999.94f, "-999999.9"},   // -999999.9375
        {0.099999994f, "0.09999999"},
        {16777215.f, "1.677722E+07"},
        {1.4e-45f, "1.401298E-45"},  // the smallest float
        {3.4028235e38f, "3.402823E+38"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberFormat::general(c.value), c.text) << c.text;
    // The same at any number of digits.
    EXPECT_EQ(NumberFormat::general(0.125, 2), "0.13");
    // The second argument counts significant digits, not decimals: -2.5 cut to one digit is an
    // exact half and moves away from zero.
    EXPECT_EQ(NumberFormat::general(-2.5, 1), "-3");
    EXPECT_EQ(NumberFormat::general(0.15, 1), "0.1");  // 0.1499999999999999944...
}

// A double gets fifteen digits by default where a float gets seven. In the last row the carry runs
// through fifteen nines and adds a digit, which also tips the text into the exponent form.
TEST(NumberFormat, GeneralTextOfADoubleKeepsFifteenSignificantDigits) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {1e49, "1E+49"},
        {2e48, "2E+48"},
        {100000, "100000"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {2000.0003278255463, "2000.00032782555"},
        {999999999999999.9, "1E+15"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberFormat::general(c.value), c.text) << c.text;
}

// Rounding comes before grouping: 999999.5 first becomes 1000000 and then splits into 1 000 000.
// Grouping first would count the digits of the wrong number.
TEST(NumberFormat, ThousandsWithASpace) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{999, "999"},
                 {1000, "1 000"},
                 {-1234567, "-1 234 567"},
                 {1234567.5, "1 234 568"},
                 {0, "0"},
                 {-0.4, "0"},
                 {100000, "100 000"},
                 {999999.5, "1 000 000"},
                 {12, "12"},
                 {1e12, "1 000 000 000 000"}};
    for (const Case& c : cases) EXPECT_EQ(NumberFormat::thousands_space(c.value), c.text) << c.value;
}

// Spaces are accepted around a number but not inside it, so the output of thousands_space() does
// not parse once it has a separator. Infinity and NaN are read in the spelling the text functions
// write, while "inf" is refused, and 1e400 fails because it exceeds the range of a double.
TEST(NumberFormat, ParseAcceptsNumberTextsAndRejectsTheRest) {
    struct Good {
        const char* text;
        double value;
    } good[] = {
        {"12.5", 12.5}, {" -3 ", -3}, {"1E+40", 1e40}, {"1.234E-05", 1.234e-5}, {"+7", 7},
        {".5", 0.5},    {"5.", 5},    {"0", 0},        {"1e3", 1000},           {"-Infinity", -HUGE_VAL}};
    for (const Good& g : good) {
        auto v = NumberFormat::parse_double(g.text);
        ASSERT_TRUE(v.has_value()) << g.text;
        EXPECT_EQ(*v, g.value) << g.text;
    }
    auto nan = NumberFormat::parse_double("NaN");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
    const char* bad[] = {"",      " ",   "abc", "1,5", "1e", "--1",   "0x10",
                         "1.2.3", "inf", "12a", ".",   "-",  "1 000", "1e400"};
    for (const char* b : bad) EXPECT_FALSE(NumberFormat::parse_double(b).has_value()) << b;
}

TEST(NumberFormat, ParseFloatRoundsOnceToSinglePrecision) {
    // An empty optional compares unequal to any float, so these lines check both that the text
    // parsed and what it gave.
    EXPECT_EQ(NumberFormat::parse_float("0.1"), 0.1f);
    EXPECT_EQ(NumberFormat::parse_float("142.1"), 142.100006f);
    EXPECT_EQ(NumberFormat::parse_float("1.234E-05"), 1.234e-5f);
    // 1e39 fits a double but exceeds the largest float, about 3.4e38; it must be refused rather
    // than turned into infinity.
    EXPECT_FALSE(NumberFormat::parse_float("1e39").has_value());
    // Every general text of a float reads back as the same float when it keeps its precision.
    const float values[] = {12.34567f, 90.f, -0.25f, 1.5e-6f, 98765.43f};
    // Some floats need up to nine digits to be told apart, so the list holds values that seven
    // digits do identify.
    for (float v : values) EXPECT_EQ(NumberFormat::parse_float(NumberFormat::general(v)), v);
}

}  // namespace
