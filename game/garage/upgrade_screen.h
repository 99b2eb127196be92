#pragma once

namespace game {

// What the home's services and the tutorial ask of the garage's upgrade panel, without including it:
// UpgradeCar is the one implementation. current() is the panel on the home screen's upgrade object
// (UpgradeCar::Instance), or null.
class upgrade_screen {
public:
    static upgrade_screen* current();

    // The free upgrade's video came back: the offered slot goes up a level for free when it was watched,
    // and the offer is withdrawn either way.
    virtual void pay_free_upgrade(bool watched) = 0;
    // The play control: the start sound, the loading overlay, the race of the chosen map, the report of
    // the chosen map and vehicle; the first run marks the player as having played.
    virtual void StartGame() = 0;

    // No run was started through the play control yet ("is_fist_time_play" missing or 0).
    static bool is_fist_time_play();
    static void set_is_fist_time_play(bool v);

protected:
    ~upgrade_screen() = default;
};

}  // namespace game
