/*
 * Does the calendar arithmetic, the text formats and the replaceable clock behind DateTime,
 * TimeSpan and Clock. A time is a count of ticks, ten to the microsecond, from 0001-01-01; dates
 * are derived from it through a day number and the civil-date helpers. Clock reads go through
 * now_ticks(), which uses the system time or the injected state kept in one static ClockState.
 * Parsers check their fields before from_parts() builds a value and return nullopt for anything
 * malformed.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/Engine.h"

namespace engine {

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last, where it shifts no other month.
    y -= m <= 2;
    // Eras are blocks of 400 years. Subtracting 399 makes the division round down for negative
    // years: -1 gives era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The month term gives the days before a month counted from March: April is 1, and (153 + 2) /
    // 5 = 31. Adding -3 to the unsigned m wraps round to the right value.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years, and the last constant moves day 0 to 1970-01-01.
    // For that date era is 4 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int y;
    int m;
    int d;
};

// The inverse of days_from_civil(): it splits the days into era, year of era and day of a year
// that starts in March, then shifts January and February back into the next calendar year.
Civil civil_from_days(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 gives whole years. For
    // 1970-01-01 doe is 135080, and (135080 - 92 + 3 - 0) / 365 = 369, which is 1969 in
    // March-based years.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDays = 719162;

std::int64_t day_number(std::int64_t ticks) {
    // Floor division, so the rare negative tick count still lands on a sensible day.
    std::int64_t d = ticks / TimeSpan::kTicksPerDay;
    // Tick -1 divides to 0 with a negative remainder, and the step down puts it on day -1.
    if (ticks % TimeSpan::kTicksPerDay < 0) --d;
    return d;
}

Civil civil_of(std::int64_t ticks) { return civil_from_days(day_number(ticks) - kEpochDays); }

// Two digits the way a "00" number format writes them: -5 gives -05.
std::string two_digits(int v) {
    char buf[16];
    // The sign counts towards the width in printf, so "%02d" alone would write -5 without its
    // zero.
    if (v < 0)
        std::snprintf(buf, sizeof buf, "-%02d", -v);
    else
        std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// Reads exactly count digits, with no sign or space allowed, and sets out only on success. The
// callers ask for at most four digits, so v cannot overflow.
bool read_digits(const std::string& s, size_t pos, size_t count, int& out) {
    if (pos + count > s.size()) return false;
    int v = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

// Second 60 is refused, so a leap second does not parse.
bool valid_time(int h, int mi, int s) { return h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 && s < 60; }

// The injected clock.
enum class Mode { Real, Fixed, FollowEngine, Offset };
// Each setter resets the whole state before filling in its own fields, so nothing from an earlier
// mode is carried over.
struct ClockState {
    Mode mode = Mode::Real;
    std::int64_t base_local = 0;  // fixed modes: the local ticks at the anchor
    std::int64_t utc_offset = 0;  // fixed modes: local minus UTC
    double anchor_realtime = 0;   // FollowEngine: engine realtime at the anchor
    std::int64_t shift = 0;       // Offset mode
};
ClockState& clock_state() {
    static ClockState s;
    return s;
}

double engine_realtime() {
    return Engine::exists() ? Engine::instance().time_state().realtime_since_startup : 0.0;
}

struct RealNow {
    std::int64_t utc;
    std::int64_t local;
};

RealNow real_now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::int64_t us = duration_cast<microseconds>(now.time_since_epoch()).count();
    // Ten ticks make a microsecond, and the added days move the origin from 1970 to year 1.
    const std::int64_t utc = us * 10 + kEpochDays * TimeSpan::kTicksPerDay;
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_gmtoff is the offset east of UTC in seconds at this moment, daylight saving included: two
    // hours ahead gives 7200.
    const std::int64_t local = utc + static_cast<std::int64_t>(tm.tm_gmtoff) * TimeSpan::kTicksPerSecond;
    return {utc, local};
}

// Local and UTC ticks of now, whatever the mode.
RealNow now_ticks() {
    auto& s = clock_state();
    switch (s.mode) {
        case Mode::Real:
            return real_now();
        case Mode::Offset: {
            RealNow r = real_now();
            return {r.utc + s.shift, r.local + s.shift};
        }
        case Mode::Fixed:
            return {s.base_local - s.utc_offset, s.base_local};
        case Mode::FollowEngine: {
            double rt = engine_realtime();
            // Without this, an anchor of 50 and a new engine at 0 would put the clock 50 seconds
            // before its base. Moving the anchor means that reading the time can change the state.
            if (rt < s.anchor_realtime) s.anchor_realtime = rt;  // a new engine started from zero
            std::int64_t local = s.base_local + TimeSpan::from_seconds(rt - s.anchor_realtime).ticks;
            return {local - s.utc_offset, local};
        }
    }
    return real_now();
}

}  // namespace

// ---- TimeSpan ----

TimeSpan TimeSpan::from_seconds(double s) {
    // Rounds to the nearest tick instead of cutting off, so small errors in the double do not lose
    // a tick.
    return {static_cast<std::int64_t>(std::llround(s * static_cast<double>(kTicksPerSecond)))};
}

std::string TimeSpan::to_string() const {
    std::int64_t t = ticks;
    std::string out;
    // The sign is taken off first so that the remainders below are not negative. Days and fraction
    // appear only when they are not zero: -90061.5 seconds reads "-1.01:01:01.5000000".
    if (t < 0) {
        out += '-';
        t = -t;
    }
    const std::int64_t d = t / kTicksPerDay;
    const int h = static_cast<int>(t / kTicksPerHour % 24);
    const int m = static_cast<int>(t / kTicksPerMinute % 60);
    const int s = static_cast<int>(t / kTicksPerSecond % 60);
    const std::int64_t frac = t % kTicksPerSecond;
    char buf[64];
    if (d != 0) {
        std::snprintf(buf, sizeof buf, "%lld.", static_cast<long long>(d));
        out += buf;
    }
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
    out += buf;
    if (frac != 0) {
        std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(frac));
        out += buf;
    }
    return out;
}

// ---- DateTime ----

bool DateTime::valid_date(int year, int month, int day) {
    // The month must be checked before it indexes the table below. The year limit keeps dates
    // within the four digits that the formats use.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int len = lengths[month - 1];
    // Century years are leap years only when 400 divides them: 2000 is one, 1900 is not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && leap) len = 29;
    return day <= len;
}

// Checks no ranges: an hour of 25 simply carries into the next day. Text input therefore goes
// through valid_date() and valid_time() first.
DateTime DateTime::from_parts(int year, int month, int day, int hour, int minute, int second, int millisecond,
                              bool utc) {
    const std::int64_t days =
        days_from_civil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochDays;
    const std::int64_t t = days * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour +
                           minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond +
                           millisecond * TimeSpan::kTicksPerMillisecond;
    return {t, utc};
}

int DateTime::year() const { return civil_of(ticks).y; }
int DateTime::month() const { return civil_of(ticks).m; }
int DateTime::day() const { return civil_of(ticks).d; }

DayOfWeek DateTime::day_of_week() const {
    // 0001-01-01 was a Monday.
    std::int64_t d = (day_number(ticks) + 1) % 7;
    // Brings the negative remainder of a day before year 1 back into 0..6. The cast relies on the
    // enum counting from Sunday as 0: 1970-01-01 is day 719162, and 719163 % 7 = 4, a Thursday.
    if (d < 0) d += 7;
    return static_cast<DayOfWeek>(d);
}

std::string DateTime::to_dd_MM_yyyy() const {
    Civil c = civil_of(ticks);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d_%02d_%04d", c.d, c.m, c.y);
    return buf;
}

std::optional<DateTime> DateTime::parse_dd_MM_yyyy(const std::string& text) {
    int d, m, y;
    // The length test comes first, so the separator positions can be read without going past the
    // end.
    if (text.size() != 10 || text[2] != '_' || text[5] != '_') return std::nullopt;
    if (!read_digits(text, 0, 2, d) || !read_digits(text, 3, 2, m) || !read_digits(text, 6, 4, y))
        return std::nullopt;
    if (!valid_date(y, m, d)) return std::nullopt;
    return from_parts(y, m, d);
}

std::string DateTime::to_general_string() const {
    Civil c = civil_of(ticks);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", c.m, c.d, c.y, hour(), minute(),
                  second());
    return buf;
}

std::optional<DateTime> DateTime::parse_general(const std::string& text) {
    int mo, d, y, h, mi, s;
    // The month comes first, so "03/04/2025 10:20:30" is the 4th of March. Text of this shape with
    // an impossible date is refused at once; only text of another shape is tried as ISO 8601.
    if (text.size() == 19 && text[2] == '/' && text[5] == '/' && text[10] == ' ' && text[13] == ':' &&
        text[16] == ':' && read_digits(text, 0, 2, mo) && read_digits(text, 3, 2, d) &&
        read_digits(text, 6, 4, y) && read_digits(text, 11, 2, h) && read_digits(text, 14, 2, mi) &&
        read_digits(text, 17, 2, s)) {
        if (!valid_date(y, mo, d) || !valid_time(h, mi, s)) return std::nullopt;
        return from_parts(y, mo, d, h, mi, s);
    }
    return parse_iso8601(text);
}

std::string DateTime::to_iso8601() const {
    Civil c = civil_of(ticks);
    char buf[64];
    // The fraction is written with all seven digits, so parse_iso8601() gets the same ticks and
    // UTC flag back for dates in the valid range.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%s", c.y, c.m, c.d, hour(), minute(),
                  second(), static_cast<long long>(ticks % TimeSpan::kTicksPerSecond), utc ? "Z" : "");
    return buf;
}

std::optional<DateTime> DateTime::parse_iso8601(const std::string& text) {
    int y, mo, d, h, mi, s;
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    if (!read_digits(text, 0, 4, y) || !read_digits(text, 5, 2, mo) || !read_digits(text, 8, 2, d) ||
        !read_digits(text, 11, 2, h) || !read_digits(text, 14, 2, mi) || !read_digits(text, 17, 2, s))
        return std::nullopt;
    if (!valid_date(y, mo, d) || !valid_time(h, mi, s)) return std::nullopt;
    size_t pos = 19;
    std::int64_t frac = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        size_t digits = 0;
        // Stops after seven digits, the finest a tick can hold. An eighth digit stays unread and
        // makes the end-of-text check refuse the whole text.
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 7) {
            frac = frac * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        // Scales a short fraction to ticks: ".5" is read as 5 and becomes 5000000, half a second.
        for (size_t i = digits; i < 7; ++i) frac *= 10;
    }
    bool is_utc = false;
    if (pos < text.size() && text[pos] == 'Z') {
        is_utc = true;
        ++pos;
    }
    // Anything left over is refused, including a numeric zone such as "+02:00"; only "Z" or no
    // suffix is accepted.
    if (pos != text.size()) return std::nullopt;
    DateTime out = from_parts(y, mo, d, h, mi, s, 0, is_utc);
    // Added separately because from_parts() goes no finer than milliseconds.
    out.ticks += frac;
    return out;
}

// ---- Clock ----

DateTime Clock::now_local() { return {now_ticks().local, false}; }
DateTime Clock::now_utc() { return {now_ticks().utc, true}; }

TimeSpan Clock::until_local_midnight() {
    // The clock is read once, so both sides of the subtraction mean the same instant; two reads on
    // either side of midnight could disagree by a day.
    DateTime now = now_local();
    return now.date().add_days(1) - now;
}

void Clock::set_fixed(const DateTime& local, TimeSpan utc_offset) {
    auto& s = clock_state();
    s = {};
    s.mode = Mode::Fixed;
    s.base_local = local.ticks;
    // The offset is local time minus UTC: 12:00 local with an offset of two hours makes now_utc()
    // return 10:00.
    s.utc_offset = utc_offset.ticks;
}

void Clock::set_following_engine(const DateTime& local, TimeSpan utc_offset) {
    auto& s = clock_state();
    s = {};
    s.mode = Mode::FollowEngine;
    s.base_local = local.ticks;
    s.utc_offset = utc_offset.ticks;
    // Anchoring at the engine's current time makes the clock start exactly at the given local
    // time, however long the engine has been running.
    s.anchor_realtime = engine_realtime();
}

void Clock::set_offset(TimeSpan shift) {
    auto& s = clock_state();
    s = {};
    s.mode = Mode::Offset;
    s.shift = shift.ticks;
}

void Clock::advance(TimeSpan by) {
    auto& s = clock_state();
    // In real mode neither branch applies and the call does nothing. A clock that follows the
    // engine keeps its anchor, so it jumps by the given span and then runs on.
    if (s.mode == Mode::Offset)
        s.shift += by.ticks;
    else if (s.mode == Mode::Fixed || s.mode == Mode::FollowEngine)
        s.base_local += by.ticks;
}

// A default ClockState is in real mode, so this returns to the system time.
void Clock::reset() { clock_state() = {}; }
bool Clock::is_injected() { return clock_state().mode != Mode::Real; }

// ---- countdown texts ----

std::string format_hours_minutes_seconds_words(TimeSpan span) {
    const auto hours = static_cast<long long>(span.total_hours());  // truncated towards zero
    return std::to_string(hours) + "h " + std::to_string(span.minutes()) + "m " +
           std::to_string(span.seconds()) + "s";
}

std::string format_mm_ss(TimeSpan span) {
    // Shows no hours, so this text suits only spans shorter than one hour.
    return two_digits(span.minutes()) + ":" + two_digits(span.seconds());
}

std::string format_hh_mm_ss(TimeSpan span) {
    return two_digits(span.hours()) + ":" + two_digits(span.minutes()) + ":" + two_digits(span.seconds());
}

}  // namespace engine
