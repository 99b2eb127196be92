/*
 * Checks calendar arithmetic, the text forms of dates and time spans, and the replaceable clock
 * that the game reads its time from. The ClockDates and ClockSpans tests work on plain values
 * counted in ticks, mostly as tables of input and expected text, with separate lists of texts that
 * the parsers must refuse. The ClockInjection tests fix the clock, tie it to the engine's frames
 * or shift it by an offset; that setting is shared by the whole process and has to be reset after
 * each test.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A tick is 100 ns, ten million to the second, so extra_ticks of 5'000'000 adds half a second.
// Hours may go past 23: 26 means one day and two hours.
TimeSpan span(int h, int m, int s, std::int64_t extra_ticks = 0) {
    return {TimeSpan::from_hms(h, m, s).ticks + extra_ticks};
}

TEST(ClockDates, PartsRoundTripAndDayOfWeek) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
        DayOfWeek dow;
    };
    // The table holds both ends of the range, a leap day and a century year. 2100 is not a leap
    // year; counting a 29 February in it would move 1 March from Monday to Tuesday.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday},
        {1970, 1, 1, 0, 0, 0, 0, DayOfWeek::Thursday},
        {2000, 1, 1, 12, 30, 0, 0, DayOfWeek::Saturday},
        {2024, 2, 29, 23, 59, 59, 999, DayOfWeek::Thursday},
        {2024, 3, 5, 18, 0, 0, 0, DayOfWeek::Tuesday},
        {2100, 3, 1, 1, 2, 3, 4, DayOfWeek::Monday},
        {9999, 12, 31, 23, 59, 59, 999, DayOfWeek::Friday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.mo) + "-" + std::to_string(c.d));
        DateTime t = DateTime::from_parts(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(t.year(), c.y);
        EXPECT_EQ(t.month(), c.mo);
        EXPECT_EQ(t.day(), c.d);
        EXPECT_EQ(t.hour(), c.h);
        EXPECT_EQ(t.minute(), c.mi);
        EXPECT_EQ(t.second(), c.s);
        EXPECT_EQ(t.millisecond(), c.ms);
        EXPECT_EQ(t.day_of_week(), c.dow);
    }
    // A default date has zero ticks, which is the start of 1 January of year 1.
    EXPECT_EQ(DateTime{}.ticks, 0);
    // Day arithmetic across a month, a leap day and a year.
    EXPECT_EQ(DateTime::from_parts(2024, 2, 28).add_days(1).to_dd_MM_yyyy(), "29_02_2024");
    EXPECT_EQ(DateTime::from_parts(2023, 2, 28).add_days(1).to_dd_MM_yyyy(), "01_03_2023");
    // Starts at 23:00 to show that a day is added to the moment, not that the time is rounded up
    // to a date.
    EXPECT_EQ(DateTime::from_parts(2024, 12, 31, 23).add_days(1).to_dd_MM_yyyy(), "01_01_2025");
}

TEST(ClockDates, DayMonthYearTextFormatsAndParsesStrictly) {
    EXPECT_EQ(DateTime::from_parts(2024, 3, 5, 23, 59).to_dd_MM_yyyy(), "05_03_2024");
    EXPECT_EQ(DateTime{}.to_dd_MM_yyyy(), "01_01_0001");  // the zero date before any time was set
    // The year is padded to four digits, so the text has the same length for early years too.
    EXPECT_EQ(DateTime::from_parts(987, 11, 30).to_dd_MM_yyyy(), "30_11_0987");

    auto parsed = DateTime::parse_dd_MM_yyyy("29_02_2024");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, DateTime::from_parts(2024, 2, 29));

    // Refused are missing padding, other separators, days and months the calendar lacks, year 0,
    // letters, and anything after the tenth character, even a space.
    const char* bad[] = {"",           "5_3_2024",   "05-03-2024", "31_02_2024",  "29_02_2023", "00_01_2024",
                         "01_13_2024", "01_01_0000", "aa_bb_cccc", "05_03_2024 ", "05_03_20245"};
    for (const char* text : bad) EXPECT_FALSE(DateTime::parse_dd_MM_yyyy(text)) << text;
}

TEST(ClockSpans, StandardTextHasTwoDigitPartsAndSevenFractionDigitsOnlyWhenNeeded) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // Whole days are split off in front with a dot, so 26 hours read as 1.02, and one minus sign
    // covers the whole span. The 0.1 s case has no exact binary value and must still come out as
    // exactly 1'000'000 ticks.
    const Case cases[] = {
        {span(6, 0, 0), "06:00:00"},
        {{}, "00:00:00"},
        {span(0, 0, 0, 5'000'000), "00:00:00.5000000"},
        {span(0, 0, 0, 1), "00:00:00.0000001"},
        {span(23, 59, 59, 9'999'999), "23:59:59.9999999"},
        {span(26, 3, 4), "1.02:03:04"},
        {-span(0, 1, 30), "-00:01:30"},
        {-span(0, 0, 0, 2'500'000), "-00:00:00.2500000"},
        {TimeSpan::from_seconds(0.1), "00:00:00.1000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.span.to_string(), c.text) << c.span.ticks;
}

TEST(ClockSpans, CountdownTexts) {
    struct Case {
        TimeSpan span;
        const char* words;
        const char* mm_ss;
        const char* hh_mm_ss;
    };
    // Fractions are cut off, not rounded: 23:59:59.9 still shows 59 seconds. The mm:ss form drops
    // the hours altogether, so 5h 3m 9s becomes 03:09.
    const Case cases[] = {
        {span(5, 3, 9), "5h 3m 9s", "03:09", "05:03:09"},
        {span(23, 59, 59, 9'000'000), "23h 59m 59s", "59:59", "23:59:59"},
        {{}, "0h 0m 0s", "00:00", "00:00:00"},
        {span(0, 9, 41), "0h 9m 41s", "09:41", "00:09:41"},
        {span(0, 10, 0), "0h 10m 0s", "10:00", "00:10:00"},
        // Whole hours count past a day; the hours part of the two-digit form does not.
        {span(25, 0, 1), "25h 0m 1s", "00:01", "01:00:01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        EXPECT_EQ(format_hours_minutes_seconds_words(c.span), c.words);
        EXPECT_EQ(format_mm_ss(c.span), c.mm_ss);
        EXPECT_EQ(format_hh_mm_ss(c.span), c.hh_mm_ss);
    }
}

TEST(ClockDates, GeneralTextIsCultureNeutralToWholeSecondsAndReadsBack) {
    DateTime t = DateTime::from_parts(2024, 3, 5, 18, 7, 9, 640, true);
    EXPECT_EQ(t.to_general_string(), "03/05/2024 18:07:09");
    auto back = DateTime::parse_general(t.to_general_string());
    ASSERT_TRUE(back);
    // The 640 ms are not in the text, so the value read back equals the whole second and not t
    // itself.
    EXPECT_EQ(*back, DateTime::from_parts(2024, 3, 5, 18, 7, 9));
    // The ISO form is read as well.
    auto iso = DateTime::parse_general("2024-03-05T18:07:09Z");
    ASSERT_TRUE(iso);
    EXPECT_EQ(*iso, DateTime::from_parts(2024, 3, 5, 18, 7, 9));

    // The general form is as strict as the others: month first, two-digit parts, seconds required,
    // and hour 24 refused along with month 13 and 30 February.
    const char* bad[] = {"",
                         "3/5/2024 18:07:09",
                         "13/05/2024 18:07:09",
                         "02/30/2024 18:07:09",
                         "03/05/2024 24:00:00",
                         "03/05/2024 18:07",
                         "05.03.2024 18:07:09"};
    for (const char* text : bad) EXPECT_FALSE(DateTime::parse_general(text)) << text;
}

TEST(ClockDates, IsoTextRoundTripsExactly) {
    const DateTime samples[] = {
        DateTime{},
        DateTime::from_parts(2024, 3, 5, 18, 7, 9, 640, true),
        {DateTime::from_parts(1999, 12, 31, 23, 59, 59).ticks + 1234567, false},
        DateTime::from_parts(9999, 12, 31, 23, 59, 59, 999, true),
    };
    for (const DateTime& t : samples) {
        const std::string text = t.to_iso8601();
        SCOPED_TRACE(text);
        auto back = DateTime::parse_iso8601(text);
        ASSERT_TRUE(back);
        // Ticks and the UTC flag are compared separately, so a failure shows which of the two was
        // lost.
        EXPECT_EQ(back->ticks, t.ticks);
        EXPECT_EQ(back->utc, t.utc);
    }
    EXPECT_EQ(DateTime::from_parts(2024, 3, 5, 18, 7, 9, 640, true).to_iso8601(),
              "2024-03-05T18:07:09.6400000Z");
    auto short_fraction = DateTime::parse_iso8601("2024-03-05T18:07:09.5");
    ASSERT_TRUE(short_fraction);
    // A short fraction counts from the left: .5 is half a second, 500 ms, not 5 of some smaller
    // unit.
    EXPECT_EQ(short_fraction->millisecond(), 500);
    // A date without a time, a dot without digits, a numeric zone offset, an impossible date and
    // an eighth fraction digit are all refused.
    const char* bad[] = {"",
                         "2024-03-05",
                         "2024-03-05T18:07:09.",
                         "2024-03-05T18:07:09+02:00",
                         "2024-02-30T00:00:00",
                         "2024-03-05T18:07:09.12345678"};
    for (const char* text : bad) EXPECT_FALSE(DateTime::parse_iso8601(text)) << text;
}

class ClockInjection : public testsupport::EngineFixture {
protected:
    // The clock's setting is static and would carry over into the next test. The override must
    // also call the base version, or the fixture's own clean-up would be skipped.
    void TearDown() override {
        Clock::reset();
        EngineFixture::TearDown();
    }
};

TEST_F(ClockInjection, FixedClockGivesLocalAndUtcAndTheWaitToMidnight) {
    // The second argument is local time minus UTC: 18:00 local at +2 hours is 16:00 UTC, and
    // midnight is 6 hours away.
    Clock::set_fixed(DateTime::from_parts(2024, 3, 5, 18, 0, 0), TimeSpan::from_hms(2, 0, 0));
    EXPECT_TRUE(Clock::is_injected());
    EXPECT_EQ(Clock::now_local(), DateTime::from_parts(2024, 3, 5, 18, 0, 0));
    EXPECT_FALSE(Clock::now_local().utc);
    EXPECT_EQ(Clock::now_utc(), DateTime::from_parts(2024, 3, 5, 16, 0, 0));
    EXPECT_TRUE(Clock::now_utc().utc);
    EXPECT_EQ(Clock::until_local_midnight().to_string(), "06:00:00");
    step(30);  // frozen
    EXPECT_EQ(Clock::now_local(), DateTime::from_parts(2024, 3, 5, 18, 0, 0));

    // 18:00 plus 5:59:59.5 leaves half a second of the day.
    Clock::advance({TimeSpan::from_hms(5, 59, 59).ticks + 5'000'000});  // 23:59:59.5
    EXPECT_EQ(Clock::until_local_midnight().to_string(), "00:00:00.5000000");
    Clock::advance(TimeSpan::from_milliseconds(500));  // midnight: a whole day to the next one
    EXPECT_EQ(Clock::now_local().to_dd_MM_yyyy(), "06_03_2024");
    // The word form is used because its hours count past a day; the two-digit form would show this
    // full day as 00:00:00.
    EXPECT_EQ(format_hours_minutes_seconds_words(Clock::until_local_midnight()), "24h 0m 0s");
}

TEST_F(ClockInjection, ClockFollowingTheEngineAdvancesWithItsFrames) {
    // One second before local midnight at UTC-5: 60 frames later it is 00:00 on the 6th locally
    // and 05:00 in UTC.
    Clock::set_following_engine(DateTime::from_parts(2024, 3, 5, 23, 59, 59), TimeSpan::from_hms(-5, 0, 0));
    step(60);  // one second of frames
    EXPECT_EQ(Clock::now_local().to_dd_MM_yyyy(), "06_03_2024");
    EXPECT_EQ(Clock::now_local().hour(), 0);
    EXPECT_EQ(Clock::now_utc().hour(), 5);
}

TEST_F(ClockInjection, OffsetShiftsTheRealClockAndResetRestoresIt) {
    // Taken before the offset is set, so the later reading is at least a full day ahead. The 60 s
    // above that allow for the time the test itself takes.
    const DateTime real = Clock::now_utc();
    Clock::set_offset(TimeSpan{TimeSpan::kTicksPerDay});
    const TimeSpan ahead = Clock::now_utc() - real;
    EXPECT_GE(ahead.total_seconds(), 86400.0);
    EXPECT_LT(ahead.total_seconds(), 86400.0 + 60.0);
    // Local minus UTC stays the zone's offset.
    const TimeSpan zone = Clock::now_local() - Clock::now_utc();
    // Zones west of UTC give a negative difference, hence the absolute value; 14 hours is the
    // largest offset in use.
    EXPECT_LE(std::abs(zone.total_hours()), 14.0);
    Clock::reset();
    EXPECT_FALSE(Clock::is_injected());
    // Were the offset still in force, the difference would be over 86400 s.
    EXPECT_LT((Clock::now_utc() - real).total_seconds(), 60.0);
    // The real clock agrees with the system's.
    const auto secs =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const double from_epoch =
        (Clock::now_utc() - DateTime::from_parts(1970, 1, 1, 0, 0, 0, 0, true)).total_seconds();
    // The two clocks are read at slightly different moments and secs is cut to whole seconds, so a
    // few seconds of difference are allowed.
    EXPECT_NEAR(from_epoch, static_cast<double>(secs), 5.0);
}

}  // namespace
