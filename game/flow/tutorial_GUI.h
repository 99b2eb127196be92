#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/core/pref_keys.h"
#include "game/ui/popup_core.h"

namespace engine {
class GameObject;
}

namespace game {

// The control tutorial of the first home visits: step 1 shows the gas and brake pedals, step 2 how gas
// tips the vehicle nose-up in the air, step 3 how brake tips it nose-down. Its play control starts the
// first race on the first map with the first vehicle. Only a player who played it before may close it.
class tutorial_GUI : public popup_core {
    ENGINE_COMPONENT(tutorial_GUI)
public:
    static constexpr const char* kTemplatePath = "racing/tutorial";

    // Announced when the play control starts the first race, once the tutorial has closed and before the
    // race starts: a settings screen still open closes then.
    static inline engine::Signal<void()> on_start_game;

    // ---- template ----
    engine::Ref<engine::GameObject> group_gas_brake;  // step 1
    engine::Ref<engine::GameObject> group_gas_air;    // step 2
    engine::Ref<engine::GameObject> group_brake_air;  // step 3
    engine::Ref<engine::GameObject> car_for_gas_air;
    engine::Ref<engine::GameObject> car_for_brake_air;
    engine::Ref<engine::GameObject> close_btn;

    // ---- state ----
    bool is_step_1_active = false;
    bool is_step_2_shown = false;

    // The tutorial's play control was used ("tutorial show" = 1; any other value counts as not yet).
    static bool is_show() { return prefs::get(prefs::tutorial_show) == 1; }
    static void set_is_show(bool v) { prefs::set(prefs::tutorial_show, v ? 1 : 0); }

    // Opens the tutorial on the scene's UI canvas (the same copy while the scene lasts). A missing
    // template is logged and nothing opens.
    static void load();

    // Step 1, and the close control (and the back key) only for a player who played the tutorial before.
    void start() override;

    // ---- controls ----
    void show_step_1();
    void show_step_2();
    void show_step_3();
    // Back to step 1.
    void refresh();
    // Once step 2 was reached and step 1 is not showing, gas shows step 2 and brake step 3; in step 1 they
    // are only reported.
    void gas();
    void brake();
    // Marks the tutorial as played, chooses the first map and vehicle, closes the tutorial (and the
    // settings popup if it is open) and starts the race through the upgrade panel's play control.
    void close_and_start_game();

private:
    void show_only(engine::GameObject* group);
};

}  // namespace game
