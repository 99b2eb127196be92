#include "game/race/StartPoint.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/pref_keys.h"

namespace game {

void StartPoint::start() {
    int i = prefs::get(prefs::selected_car);
    if (i < 0 || i >= static_cast<int>(cars.size()) || !cars[static_cast<size_t>(i)]) {
        // A stored index the list does not hold: the run goes on with the first vehicle.
        engine::Log::warning("StartPoint: no vehicle " + std::to_string(i) + ", using vehicle 0");
        i = 0;
    }
    if (cars.empty() || !cars[static_cast<size_t>(i)]) return;
    const engine::GameObject* original = cars[static_cast<size_t>(i)].get();
    engine::GameObject* made =
        engine::instantiate(original, transform()->position(), transform()->rotation(), nullptr);
    if (!made) return;
    made->set_active(true);
    car = made;
    car_index = i;
}

}  // namespace game
