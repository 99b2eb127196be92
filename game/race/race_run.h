#pragma once
#include <vector>

namespace engine {
class Component;
class GameObject;
}

namespace game {

class coin_item;

// What the race's pieces read from and ask of the manager of the run, without including it: GameManager
// is the one implementation and includes the pieces it drives, so they can call back without a loop of
// includes. current() is the manager of the loaded race (GameManager::Instance), or null.
class race_run {
public:
    static race_run* current();
    // The first active and enabled manager in the loaded scenes (engine::find_object_of_type), or null:
    // for a piece that keeps the manager it found when it started.
    static engine::Component* find_in_scene();

    // An ending runs or the run is over.
    virtual bool is_end_game() const = 0;
    // The fuel a full refill would bring.
    virtual float fuel_need() const = 0;
    // The driver is down: the run waits for the continue offer's answer.
    virtual bool driver_down() const = 0;
    virtual void StartDead() = 0;
    virtual void PlayContinueLogic() = 0;
    // n coins from the pool for a new group.
    virtual std::vector<coin_item*> get_list_unuse_coin(int n) = 0;
    // The start point that placed the vehicle, or null.
    virtual engine::GameObject* start_point() const = 0;
    // How many pickups and other spawned objects the manager holds.
    virtual int spawned_count() const = 0;

    // The stars a vehicle at x has passed, given the three flags' x.
    static int stars_at(float x, float flag1_x, float flag2_x, float flag3_x);
    // The selected map (the stored "selected_level").
    static int selected_level();

protected:
    ~race_run() = default;
};

}  // namespace game
