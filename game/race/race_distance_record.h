#pragma once

namespace game {

// The distance of the running run, and the best and last distance per map in the preference store
// ("BestDistance" and "LastDistance" followed by the map number).
class race_distance_record {
public:
    static float level_length;
    static int distance;
    static bool is_new_best;

    static void begin_run(float length);
    // Stores the run's distance as the map's last distance, and as its best when it beats the best.
    static void commit_distances();
    // distance / level_length, not clamped.
    static float get_progress();
};

}  // namespace game
