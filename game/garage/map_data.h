#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Preferences.h"
#include "engine/core/Ref.h"

namespace game {

// The map selector's data, on the home screen's map panel. Only the star total that the money counters
// show and the list's entry points are here so far.
class map_data : public engine::Component {
    ENGINE_COMPONENT(map_data)
public:
    static inline engine::Ref<map_data> Instance;

    void awake() override { Instance = this; }
    // Numbers and redraws every entry (the entries come with the list).
    void LoadItemInfor() {}

    // A locked map may be opened now (the map list decides; it has no entries yet, so none may).
    static bool is_available_for_unlock() { return false; }

    // Stars earned over maps 0 to 14 ("level_stars" followed by the map number).
    static int collectedStars() {
        int sum = 0;
        for (int m = 0; m <= 14; ++m)
            sum += engine::Preferences::get_int("level_stars" + std::to_string(m), 0);
        return sum;
    }
};

}  // namespace game
