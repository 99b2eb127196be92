#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The long-lived game service. Only what a race calls is here so far: the run endings, the airtime bonus
// with its windows and the nitro stock.
class game_controller : public engine::Component {
    ENGINE_COMPONENT(game_controller)
public:
    // The kept instance: the first that woke; later copies remove their own object.
    static engine::Ref<game_controller> Instance;
    static game_controller* instance() { return Instance.get(); }

    static constexpr float kWingWindow = 2.f;
    float wing_level_1_time = 0;
    float wing_level_2_time = 0;

    void awake() override;

    // Nitro stock in "NO2_amount_444" (default 3); every read goes to the store.
    static int NO2_amount();
    static void set_NO2_amount(int v);

    // Race endings.
    void game_over_success(float distance, int stars);
    void game_over_failed(const std::string& reason, float distance, int stars);

    // The airtime bonus: stamps the window of its level.
    void effect_wing_work(bool level_2);
    // Less than 2 s of game time since the last bonus of that level.
    static bool is_wing_work_level_1();
    static bool is_wing_work_level_2();
};

}  // namespace game
