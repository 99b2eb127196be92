/*
 * Measures a boost from its stored start time instead of counting frames: each tick works out the
 * remaining time afresh from the UTC clock. init either starts the boost and stores the time or
 * restores an earlier start, and tick ends it.
 */
#include "game/rewards/countdown_timer.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/core/pref_keys.h"

namespace game {

countdown_timer::countdown_timer(std::string name, int duration, std::function<void()> end)
    : timer_name(std::move(name)), duration_seconds(duration), on_end(std::move(end)) {
    init(false);
}

void countdown_timer::init(bool start_now) {
    engine::Log::info("Timer init: " + timer_name + " " + (start_now ? "True" : "False"));
    const std::string stored = prefs::get(prefs::timer_start(timer_name));
    is_running = true;
    const engine::DateTime now = engine::Clock::now_utc();
    if (start_now) {
        start_time = now;
        prefs::set(prefs::timer_start(timer_name), start_time.to_general_string());
        update_remaining(now);
        return;
    }
    if (stored.empty()) {
        is_running = false;
        return;
    }
    const auto parsed = engine::DateTime::parse_general(stored);
    if (!parsed) {
        // Kept as it is: a later start of the boost overwrites it.
        engine::Log::warning(key() + ": the stored start time is not a date; the boost is not running");
        is_running = false;
        return;
    }
    start_time = engine::DateTime::from_ticks(parsed->ticks, true);
    pull_back_start(now);
    // A 600-second boost started 700 seconds ago comes back with -100 seconds left and still
    // marked as running; the first tick ends it.
    update_remaining(now);
}

void countdown_timer::tick() {
    if (!is_running) return;
    const engine::DateTime now = engine::Clock::now_utc();
    pull_back_start(now);
    update_remaining(now);
    if (remaining < engine::TimeSpan{engine::TimeSpan::kTicksPerSecond}) {
        engine::Log::info(timer_name + " timer end");
        // Cleared before the callback, so an on_end that starts the countdown again is not undone
        // afterwards.
        is_running = false;
        if (on_end) on_end();
    }
}

void countdown_timer::update_remaining(const engine::DateTime& now) {
    remaining = start_time.add(engine::TimeSpan::from_hms(0, 0, duration_seconds)) - now;
}

void countdown_timer::pull_back_start(const engine::DateTime& now) {
    // With a ten-minute boost started at 12:00 and the clock now at 11:00, 70 minutes would be
    // left; moving the start to 11:00 leaves ten. Callers do this before update_remaining, which
    // reads start_time.
    if (start_time <= now) return;
    engine::Log::warning(key() + ": the stored start time is ahead of the clock; the boost counts from now");
    start_time = now;
    prefs::set(prefs::timer_start(timer_name), start_time.to_general_string());
}

}  // namespace game
