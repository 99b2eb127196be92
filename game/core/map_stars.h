#pragma once

namespace game {

// The stars won on each map, 0 to 3, kept in the preferences ("level_stars" and the map number). The race
// writes them, and the map panel and the stars counter of every screen read them.
class map_stars {
public:
    // The maps whose stars make the collected total (the map panel's maps, 0 to 14).
    static constexpr int kMaps = 15;

    // A damaged stored count reads as the nearest of 0 to 3.
    static int get(int map);
    static void set(int map, int stars);
    // The stars of maps 0 to kMaps - 1 together.
    static int collected();
};

}  // namespace game
