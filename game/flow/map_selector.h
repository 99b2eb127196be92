#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "game/core/pref_keys.h"

namespace game {

// The map carousel: its object has a child "LevelRoot" whose children are the cards' cells, 600 units
// apart. When it starts it centres the card of the map last chosen; drags over it are only reported (the
// content's scroll view moves the cards, and a map is chosen only by its card's button).
class map_selector : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IEndDragHandler {
    ENGINE_COMPONENT(map_selector)
public:
    static constexpr float kCellSpacing = 600;

    float drag_start_x = 0;
    float drag_start_time = 0;
    float drag_end_x = 0;
    float drag_end_time = 0;

    // "last_show_index_map" (0 when missing).
    static int last_show_index() { return prefs::get(prefs::last_show_index_map); }
    static void set_last_show_index(int i) { prefs::set(prefs::last_show_index_map, i); }

    // Centres the card of the stored map; a stored map outside the list shows the nearest card.
    void start() override;
    // The wheel and the Left and Right keys move the carousel by one card (carousel_step).
    void update() override;
    // The card the row is centred on now.
    int centred_index() const;
    void OnBeginDrag(float screen_x);
    void OnEndDrag(float screen_x);
    void on_begin_drag(const engine::PointerEventData& e) override { OnBeginDrag(e.position.x); }
    void on_end_drag(const engine::PointerEventData& e) override { OnEndDrag(e.position.x); }

    // Moves "LevelRoot" so that cell i sits in the middle, with the swipe sound; i is not stored.
    void scroll_to(int i);
    // Under 0.25 s and under a tenth of the screen's width.
    bool is_short_drag() const;

private:
    int cell_count() const;
};

}  // namespace game
