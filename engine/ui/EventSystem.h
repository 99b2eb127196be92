#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;
class Graphic;
class RectTransform;

// Delivers the frame's pointers to the UI: each press goes to the topmost raycast target under it (later
// canvases by sort order, then later in the hierarchy, later siblings on top); its object, or the first
// parent that handles the event, gets pointer down; the release gets pointer up there, and a click when it
// ends on the same object without a drag having taken the pointer. Moving a held pointer past the drag
// threshold begins a drag on the first object (from the hit upwards) that handles drags. Each pointer
// is tracked on its own, so several can be held at once.
class EventSystem : public Subsystem {
public:
    EventSystem();
    ~EventSystem() override;
    const char* name() const override { return "ui-events"; }
    void on_input() override;
    void on_object_destroyed(GameObject& obj) override;
    void on_scene_loaded(const std::string& name) override;

    static EventSystem* current();

    // Pixels (reference) a held pointer must move before a drag begins.
    float drag_threshold() const { return drag_threshold_; }
    void set_drag_threshold(float t) { drag_threshold_ = t; }

    // Topmost raycast target at a reference screen point (origin top left), or null.
    static GameObject* raycast(Vec2 screen);
    // Every raycast target there, topmost first.
    static std::vector<GameObject*> raycast_all(Vec2 screen);
    // Whether a press at the centre of the object's rectangle would land on it or on one of its children:
    // it is on screen and nothing drawn over it there catches pointers.
    static bool reaches(const GameObject* obj);
    // Whether a pointer is held down on the object (pressed on it or on a child and not yet released).
    bool is_pressed(const GameObject* obj) const;
    int held_pointer_count() const;

    // Centre in reference screen pixels (origin top left) of the active UI object at a hierarchy path
    // ("Canvas/Panel/Play") or with a name; false when there is none.
    static bool locate(const std::string& path_or_name, Vec2& screen_center);
    // Lays out every canvas (anchors to transforms); the event system and the renderer call it.
    static void layout_all();
    // The layout that pointer events and script look-ups hit: made once per frame, so a frame with
    // many pointer events (a long script) walks the UI once.
    static void layout_for_input();

private:
    struct PointerState {
        Vec2 press_position;
        Vec2 last_position;
        Ref<GameObject> press_target;  // got pointer down (and up)
        Ref<GameObject> click_target;  // will get the click
        Ref<GameObject> drag_target;   // handles drags
        bool dragging = false;
        bool eligible_for_click = true;
    };
    void pointer_down(int id, Vec2 pos);
    void pointer_move(int id, Vec2 pos);
    void pointer_up(int id, Vec2 pos);
    // Clicks the button each key that went down this frame is bound to (Button::add_shortcut).
    void press_shortcuts();
    // Marks the selectable under the mouse as hovered (and the one before as not).
    void update_hover();
    Ref<Component> hovered_;
    PointerEventData make_data(int id, const PointerState& s, Vec2 pos, GameObject* hit) const;

    std::map<int, PointerState> pointers_;
    float drag_threshold_ = 10;
    // The frame whose input layout is done (frame count + 1; 0: none yet).
    std::uint64_t input_layout_frame_ = 0;
};

}  // namespace engine
