#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A length of time in ticks of 100 ns, signed.
struct TimeSpan {
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    std::int64_t ticks = 0;

    static TimeSpan from_seconds(double s);
    static TimeSpan from_milliseconds(std::int64_t ms) { return {ms * kTicksPerMillisecond}; }
    static TimeSpan from_hms(int hours, int minutes, int seconds) {
        return {hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond};
    }

    // Parts, each with the sign of the whole span (like the clock of a countdown).
    int days() const { return static_cast<int>(ticks / kTicksPerDay); }
    int hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
    int minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
    int seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
    int milliseconds() const { return static_cast<int>(ticks / kTicksPerMillisecond % 1000); }
    double total_seconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    double total_hours() const { return static_cast<double>(ticks) / kTicksPerHour; }

    // The standard text: [-][d.]hh:mm:ss[.fffffff], the fraction only when it is not zero
    // (06:00:00, 00:00:00.5000000, 1.02:03:04).
    std::string to_string() const;

    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return {a.ticks + b.ticks}; }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return {a.ticks - b.ticks}; }
    friend TimeSpan operator-(TimeSpan a) { return {-a.ticks}; }
    friend auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
};

// A calendar date and time (proleptic Gregorian, years 1 to 9999), counted in ticks of 100 ns since
// 0001-01-01 00:00:00. The default value is that zero date. Whether it is local or UTC is a flag; the
// arithmetic is on the wall-clock ticks, as a countdown to local midnight expects.
struct DateTime {
    std::int64_t ticks = 0;
    bool utc = false;

    static DateTime from_parts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                               int millisecond = 0, bool utc = false);
    static DateTime from_ticks(std::int64_t ticks, bool utc = false) { return {ticks, utc}; }
    static bool valid_date(int year, int month, int day);

    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>(ticks / TimeSpan::kTicksPerHour % 24); }
    int minute() const { return static_cast<int>(ticks / TimeSpan::kTicksPerMinute % 60); }
    int second() const { return static_cast<int>(ticks / TimeSpan::kTicksPerSecond % 60); }
    int millisecond() const { return static_cast<int>(ticks / TimeSpan::kTicksPerMillisecond % 1000); }
    DayOfWeek day_of_week() const;
    // Midnight at the start of the same day.
    DateTime date() const { return {ticks - ticks % TimeSpan::kTicksPerDay, utc}; }
    DateTime add(TimeSpan s) const { return {ticks + s.ticks, utc}; }
    DateTime add_days(int days) const { return add({days * TimeSpan::kTicksPerDay}); }
    DateTime add_seconds(double s) const { return add(TimeSpan::from_seconds(s)); }
    TimeSpan time_of_day() const { return {ticks % TimeSpan::kTicksPerDay}; }

    // "dd_MM_yyyy": 05_03_2024; the zero date gives 01_01_0001.
    std::string to_dd_MM_yyyy() const;
    static std::optional<DateTime> parse_dd_MM_yyyy(const std::string& text);

    // The general date-and-time text of the culture-neutral settings, to whole seconds:
    // "MM/dd/yyyy HH:mm:ss" (03/05/2024 18:00:00). Read back by parse_general.
    std::string to_general_string() const;
    static std::optional<DateTime> parse_general(const std::string& text);

    // ISO 8601 with seven fraction digits, "Z" for UTC: 2024-03-05T18:00:00.1234567Z. Round-trips exactly.
    std::string to_iso8601() const;
    static std::optional<DateTime> parse_iso8601(const std::string& text);

    friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return {a.ticks - b.ticks}; }
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks <=> b.ticks; }
};

// The one wall clock of the game, local and UTC. Tests and tools freeze or shift it.
class Clock {
public:
    static DateTime now_local();
    static DateTime now_utc();
    // Start of the next local day minus now: the wait until the next local midnight.
    static TimeSpan until_local_midnight();

    // Freezes the clock at a local time whose zone is utc_offset ahead of UTC. advance() moves it.
    static void set_fixed(const DateTime& local, TimeSpan utc_offset = {});
    // Like set_fixed, but the clock then runs with the engine's real time (realtime since start-up),
    // so headless runs see the seconds of their simulated frames pass.
    static void set_following_engine(const DateTime& local, TimeSpan utc_offset = {});
    // The real clock shifted by an offset (a device clock set forward or back).
    static void set_offset(TimeSpan shift);
    static void advance(TimeSpan by);
    // Back to the real clock.
    static void reset();
    static bool is_injected();
};

// Countdown texts.
// "{h}h {m}m {s}s": whole hours of the span (total, truncated), then its minutes and seconds parts,
// without leading zeros (5h 3m 9s).
std::string format_hours_minutes_seconds_words(TimeSpan span);
// Minutes and seconds parts, two digits each: "09:41".
std::string format_mm_ss(TimeSpan span);
// Hours, minutes and seconds parts, two digits each: "23:59:59" (the hours part is below 24).
std::string format_hh_mm_ss(TimeSpan span);

}  // namespace engine
