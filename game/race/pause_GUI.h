#pragma once
#include "engine/core/Ref.h"
#include "game/core/has_instance.h"
#include "game/ui/popup_core.h"

namespace game {

// The pause popup of a run, from the template "popup/pause_GUI": it stops game time while it is open.
// Its buttons resume, retry or leave the run; a click on its outside area resumes too.
class pause_GUI : public popup_core, public has_instance<pause_GUI> {
    ENGINE_COMPONENT(pause_GUI)
public:
    static constexpr const char* kTemplatePath = "popup/pause_GUI";

    using has_instance::Instance;
    void awake() override;

    // Opens the popup (the cached copy when there is one) under the HUD's parent with its sound and
    // stops game time.
    static void Pausing();
    // Game time runs again and the popup closes (outside: the click landed on the outside area).
    void Resume(bool outside);
    // Closes the popup and plays the same race again.
    void Retry();
    // Back to the home screen; the popup stays until the scene changes.
    void Exit();
};

}  // namespace game
