#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/core/Transform.h"
#include "game/core/has_instance.h"
#include "game/core/shown_distance.h"
#include "game/race/race_run.h"

namespace engine {
class GameObject;
class Text;
class Image;
}  // namespace engine

namespace game {

class gauge;
class CarController;
class coin_item;
class fuel_item;

// The in-race manager, one per race scene: wires the HUD and the finish flags, places the start point, runs
// the fuel clock, shows the distance, notices the target flag, runs the two endings of a run (success at the
// target flag, "driver down" when the head touches the ground), resumes a run after a continue and owns the
// race's preference keys.
class GameManager : public engine::Component, public has_instance<GameManager>, public race_run {
    ENGINE_COMPONENT(GameManager)
public:
    using has_instance::Instance;
    // How a run's ending is announced (the game controller listens from when it wakes): reached the
    // target flag at `distance` with `stars`, or ended for `reason`. The game-over screen follows from them.
    static inline engine::Signal<void(float distance, int stars)> on_success_ending;
    static inline engine::Signal<void(const std::string& reason, float distance, int stars)> on_failure;
    // While true the follow camera stands still; false at the start of each run.
    static bool IsMoveCarCenter;
    static float last_fuel_full_time;
    // Pickup placement grid.
    static float fuel_spacing;
    static float coin_gap_before_fuel;
    static float coin_gap_after_fuel;

    engine::Ref<engine::GameObject> startPoint;
    engine::Ref<engine::Text> DistanceTXT;
    engine::Ref<gauge> gauge_speed;
    engine::Ref<gauge> gauge_fuel;
    engine::Ref<engine::Image> progressbarImage;
    engine::Ref<engine::Transform> highscoreProgressbar;
    engine::Ref<engine::Transform> carProgressbar;
    engine::Ref<engine::Transform> lastTryProgressbar;
    engine::Ref<engine::Transform> fuelProgressbar;
    engine::Ref<engine::Transform> goals;
    engine::Ref<engine::GameObject> finish_point_1_star;
    engine::Ref<engine::GameObject> finish_point_2_star;
    engine::Ref<engine::GameObject> finish_point_3_star;
    engine::Ref<engine::Transform> car_transform;
    bool is_racing = false;
    bool is_finished = false;
    bool is_ending = false;
    bool isDead = false;
    float TotalFuel = 100;
    float FuelTime = 0.6f;
    float refill_duration = 0.2f;
    int refill_steps = 30;
    engine::Ref<engine::GameObject> goals_effect;
    engine::Ref<engine::GameObject> coin;
    engine::Ref<engine::GameObject> fuel;
    float next_fuel_x = 0;
    float next_coin_x = 0;
    // Game time at which the start routine began (for the editor's average speed).
    float start_routine_time = 0;

    void awake() override;
    void start() override;
    void update() override;
    void on_disable() override;

    // Driver-down ending; nothing when the driver is not down, an ending already runs or the run finished.
    void StartDead() override;
    // Resumes the run after a continue: refill, lift and upright the body, nitro boost.
    void PlayContinueLogic() override;
    // Refills the tank by amount, spread over refill_steps steps.
    void AddFuel(float amount);
    float fuel_need() const override { return 100.f - TotalFuel + 10.f; }
    bool is_end_game() const override { return is_ending || is_finished; }
    bool driver_down() const override { return isDead; }
    engine::GameObject* start_point() const override { return startPoint.get(); }
    int spawned_count() const override;

    // The flag of the next star for the stored stars of the selected map, and the stars a vehicle at x has.
    engine::GameObject* target_flag() const;
    int reached_stars(float x) const;
    static int target_flag_index(int stored_stars);
    using race_run::stars_at;

    // Pickup placement and pools.
    void spawn_pickups_ahead();
    fuel_item* get_unuse_fuel();
    std::vector<coin_item*> get_list_unuse_coin(int n) override;

    // Preference accessors.
    using race_run::selected_level;
    static void set_selected_level(int level);
    static int get_level_stars(int level);
    static void set_level_stars(int level, int stars);
    static int count_play_finish();
    static void set_count_play_finish(int n);
    static bool is_fist_time_win();
    static void set_is_fist_time_win(bool win);

    // The first vehicle controller on an active object, enabled or not.
    static CarController* find_car_controller();
    // The distance label text for a vehicle x ("124m"), rounded as every shown distance is.
    static std::string distance_text(float x);
    // The run record's distance for a vehicle x: rounded, ties to even.
    static int record_distance(float x);

private:
    engine::Connection fuel_landed_;
    engine::Routine start_routine_body();
    engine::Routine goals_routine();
    engine::Routine dead_routine();
    engine::Routine refill(float amount);
    engine::Routine camera_release(bool success);
    void success_ending();
    void failure(const std::string& reason);
    // The progress bar and the goals panel for a vehicle at x.
    void progress_display(float x);
    // spawn_pickups_ahead for a vehicle at x.
    void place_pickups_ahead_of(float x);
    // The distance labels' texts, formatted again only when their whole metres change.
    shown_distance::kept_text shown_run_, shown_finish_, shown_best_, shown_last_, shown_fuel_;
    // A part of the goals panel by its path under `goals` ("Finish/DistanceText"), looked up once and kept
    // while it lives, with its label when it has one: the progress display sets them every frame. Copies
    // look up afresh.
    struct GoalPart {
        GoalPart() = default;
        GoalPart(const GoalPart&) {}
        GoalPart& operator=(const GoalPart&) { return *this; }
        engine::Transform* under(engine::Transform* goals, const char* path) {
            engine::Transform* t = found.get();
            if (t && goals && found_under.get() == goals) return t;
            return look_up(goals, path);
        }
        // The part's label; null when the part or its label is missing.
        engine::Text* label_under(engine::Transform* goals, const char* path);

    private:
        engine::Transform* look_up(engine::Transform* goals, const char* path);
        engine::Ref<engine::Transform> found, found_under;
        engine::Ref<engine::Text> label;
    };
    GoalPart finish_text_, highscore_, highscore_text_, lasttry_, lasttry_text_, fuel_goal_, fuel_text_;
    // What the store says of the selected map (its map, the flag its stars aim at, its best and last
    // distance), read again only when the store changes: the frame asks several times. Copies read afresh.
    struct StoredGoals {
        StoredGoals() = default;
        StoredGoals(const StoredGoals&) {}
        StoredGoals& operator=(const StoredGoals&) { return *this; }
        bool read = false;
        std::uint64_t at = 0;
        int map = 0, flag = 1, best = 0, last = 0;
    };
    mutable StoredGoals stored_;
    // The fuel cans among the manager's children, in child order, listed again only when the hierarchy or
    // the set of components changes (the engine's structure version): the progress display looks for the
    // first can ahead every frame, and the manager holds every coin of the race as well. Copies list afresh.
    struct KeptCans {
        KeptCans() = default;
        KeptCans(const KeptCans&) {}
        KeptCans& operator=(const KeptCans&) { return *this; }
        // A can and the child it is on.
        struct Can {
            fuel_item* item;
            engine::Transform* child;
        };
        std::uint64_t version = 0;
        std::vector<Can> cans;
    };
    KeptCans cans_;
    const std::vector<KeptCans::Can>& fuel_cans();
    const StoredGoals& stored_goals() const;
    // The finish flag of a star: 1, 2, or 3 for any other index.
    engine::GameObject* finish_flag(int index) const;
    void log_map_collect();
    float car_x() const;
};

}  // namespace game
