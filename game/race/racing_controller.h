#pragma once

namespace game {

// Every way out of a run: back to the home scene, or into the same race again.
class racing_controller {
public:
    static void Replay();
    static void Home();
    // Goes where "NextScene" says: "Home" or "Current" (the active scene again); anything else does nothing.
    static void LoadNextScene();
};

}  // namespace game
