#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "game/garage/garage_selector_GUI.h"
#include "game/garage/garage_unlock_button.h"
#include "game/garage/vehicle_choice.h"

namespace game {

// One cell the carousel sees after a drag: the cell (none past the last cell), its child index under
// the carousel's content and the part of its width that shows on screen.
struct visible_item {
    engine::Ref<engine::GameObject> obj;
    int index = 0;
    float percent = 0;
};

// The vehicle carousel of the garage. Its object also carries the vehicle list (garage_selector_GUI),
// the scroll view that moves the carousel and the direct child "LevelRoot" whose children are the
// cells, 800 units apart: a spacer, one cell per vehicle, a spacer. Show index i (1 to n - 2) is vehicle
// i - 1. The centred vehicle is the next run's ("SelectedCar"); a locked one brings the unlock button,
// an unlocked one the upgrade panel.
class vehicle_selector : public engine::Component,
                         public engine::IBeginDragHandler,
                         public engine::IEndDragHandler,
                         public garage_unlock_button,
                         public vehicle_choice {
    ENGINE_COMPONENT(vehicle_selector)
public:
    // Units between two cells.
    static constexpr float kCellSpacing = 800.f;

    // The upgrade panel with the play control, carrying UpgradeCar (content).
    engine::Ref<engine::GameObject> upgrade_panel;
    // The tyre picture on the upgrade panel (content).
    engine::Ref<engine::Image> tired;
    // The unlock button (content): unlock_btn, held in garage_unlock_button.
    // Pointer x (screen pixels, left edge 0) and game time when the last drag began and ended.
    float drag_start_x = 0, drag_start_time = 0;
    float drag_end_x = 0, drag_end_time = 0;

    // The stored choice (selected_vehicle, last_show_index, open_on_owned_vehicle, is_car_locked) is
    // vehicle_choice's.

    // A cell's button: centres show index i unless it is centred already.
    void show_item(int i);
    // The drags, with the pointer's screen position.
    void OnBeginDrag(engine::Vec2 pointer);
    void OnEndDrag(engine::Vec2 pointer);

    void on_begin_drag(const engine::PointerEventData& e) override { OnBeginDrag(e.position); }
    void on_end_drag(const engine::PointerEventData& e) override { OnEndDrag(e.position); }
    // Centres the show index stored last.
    void on_enable() override;
    // Centres it again and makes the garage tab the active one.
    void start() override;
    // The wheel and the Left and Right keys move the carousel by one vehicle (carousel_step).
    void update() override;

    // Centres show index i (clamped to the vehicle cells), stores and selects its vehicle.
    void scroll_to(int i);
    // Redraws the lower half for vehicle `car`: the unlock button, or its tyre and the upgrade panel.
    void select_car(int car);
    // Pays for vehicle `car` and selects it; the shop opens on its coin offers when the coins are short.
    void unlock_car(int car);
    // The list entry of vehicle `car`, if any.
    garage_selector_GUI::Item* get_item(int car);
    // The cells around the centre after a drag, from the cells' screen x.
    std::vector<visible_item> get_visible_items() const;
    // Within "LevelRoot": the cell with the smallest screen x right of the screen's left edge.
    int nearest_right_child() const;
    // The last drag took under 0.25 s and moved under a tenth of the screen width.
    bool is_short_drag() const;

    // ---- the rules of the drag, on plain numbers ----

    // The index of the smallest x greater than 0 (the lower index among equals); 0 when there is none.
    static int nearest_right_child(const std::vector<float>& xs);
    // The three cells around the centre for cells at screen x `xs` on a screen `width` pixels wide: the
    // left one, the centre one (fraction 1) and the right one (none past the last cell); empty when the
    // nearest cell right of the left edge is a spacer. `cells` (optional) names the cells' objects.
    static std::vector<visible_item> get_visible_items(const std::vector<float>& xs, float width,
                                                       const std::vector<engine::GameObject*>& cells = {});
    // Where a drag lands.
    struct drag_outcome {
        int index = 0;            // the show index to centre
        bool short_step = false;  // a short drag that left the centred cell moved one cell on
    };
    // The landing cell of a drag that ended with these visible cells; `nearest` is the nearest cell right
    // of the left edge, used when `visible` is empty; `last_shown` the cell centred before; n the cells.
    static drag_outcome drag_target(const std::vector<visible_item>& visible, int nearest, bool moved_right,
                                    bool short_drag, int last_shown, int n);

private:
    engine::Transform* level_root() const;
    int cell_count() const;
    void show_unlock_button();
    void show_upgrade_panel();
};

}  // namespace game
