#pragma once
#include <functional>
#include <string>

#include "engine/core/Clock.h"
#include "game/core/pref_keys.h"

namespace game {

// One named countdown of a double-experience boost. Its start time lives in the preference store (the
// name followed by "Timer"), in UTC as the general date-and-time text to whole seconds, so a boost keeps
// running while the game is closed and survives restarts. An expired boost keeps its old start time.
class countdown_timer {
public:
    // Builds the countdown and restores it from its key (init with false).
    countdown_timer(std::string name, int duration, std::function<void()> end);

    // The boost's name, also the stem of its preference key.
    std::string timer_name;
    // The length of the boost in seconds.
    int duration_seconds = 0;
    // Called when the countdown ends (none for the two boosts).
    std::function<void()> on_end;
    // When the boost started, UTC.
    engine::DateTime start_time;
    // start_time + duration_seconds - the current UTC time, as of the last tick.
    engine::TimeSpan remaining;
    bool is_running = false;

    // The preference key of the start time: the name followed by "Timer".
    std::string key() const { return prefs::timer_start(timer_name).name; }

    // start_now: starts the boost from the clock's current UTC time and stores that time. Otherwise it
    // restores the stored start: an empty or missing text means the boost is not running.
    void init(bool start_now);
    // Updates `remaining`; ends the countdown once less than a second is left (also when the time ran
    // out while the game was closed).
    void tick();

private:
    // Also set when the boost starts or is restored, so its label never reads a stale figure.
    void update_remaining(const engine::DateTime& now);
    // A start later than now (the device clock was set back) counts from now, and is stored so: a boost
    // never has more left than its own length.
    void pull_back_start(const engine::DateTime& now);
};

}  // namespace game
