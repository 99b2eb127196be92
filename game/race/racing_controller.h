#pragma once
#include <string>

namespace game {

// Every way into a run and out of it: the chosen race, back to the home scene, or the same race again.
class racing_controller {
public:
    // Starts loading, without waiting, the race scene of "SelectedLevel". A map with no race scene is
    // logged, and the loading overlay closes so that the screen it was asked from stays usable.
    static void load_chosen_race();
    // The race scene of map `map` for the cohort `group`: "Level" and the map, with "-" and the group for
    // the first five maps of a non-zero group.
    static std::string race_scene_name(int map, int group);

    static void Replay();
    static void Home();
    // Goes where "NextScene" says: "Home" or "Current" (the active scene again); anything else does nothing.
    static void LoadNextScene();
};

}  // namespace game
