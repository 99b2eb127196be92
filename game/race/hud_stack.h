#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}

namespace game {

// Stacks the shown rows of a HUD list from the top and fits the list's height to them, so a hidden row
// leaves no gap (the progress labels, which the race shows and hides each frame). The background
// object is not a row; it and the list's own picture are hidden while no row is shown.
class hud_stack : public engine::Component {
    ENGINE_COMPONENT(hud_stack)
public:
    engine::Ref<engine::GameObject> background;
    float padding = 10;
    float row_height = 30;
    float spacing = 3;

    void late_update() override;
    // Lays the rows out now (the HUD does it after every frame).
    void arrange();

private:
    // What a layout reads: the list's rect, and each row with whether it is shown and when its transform
    // last changed. A frame that finds this as the last layout left it, with that layout having changed
    // nothing, would write every row where it already is, so the layout is left out.
    struct Row {
        const engine::Transform* transform = nullptr;
        bool shown = false;
        std::uint64_t changed_at = 0;
        bool operator==(const Row&) const = default;
        static Row of(const engine::Transform* t);
    };
    struct Inputs {
        engine::Rect rect;
        std::vector<Row> rows;
        // -1 without a background object, else whether it is shown.
        int background = -1;
        bool operator==(const Inputs&) const = default;
    };
    void read_inputs(Inputs& out) const;
    // Whether the inputs now are `o`, read without making a copy (the usual frame, where nothing changed).
    bool inputs_are(const Inputs& o) const;
    engine::Rect own_rect() const;
    int background_state() const;
    Inputs laid_out_, now_;
    bool settled_ = false;
};

}  // namespace game
