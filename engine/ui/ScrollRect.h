#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A scroll view: dragging moves the content inside the viewport (this object's rectangle unless set),
// horizontally by default. On release the content keeps its velocity and slows down (inertia), and an
// elastic edge pulls it back inside. Drag callbacks carry the pointer's screen x (reference pixels).
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    ENGINE_COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return content_.get(); }
    void set_content(RectTransform* c) { content_ = c; }
    RectTransform* viewport() const;
    void set_viewport(RectTransform* v) { viewport_ = v; }
    bool horizontal() const { return horizontal_; }
    void set_horizontal(bool h) { horizontal_ = h; }
    bool vertical() const { return vertical_; }
    void set_vertical(bool v) { vertical_ = v; }
    MovementType movement_type() const { return movement_type_; }
    void set_movement_type(MovementType m) { movement_type_ = m; }
    float elasticity() const { return elasticity_; }
    void set_elasticity(float e) { elasticity_ = e; }
    bool inertia() const { return inertia_; }
    void set_inertia(bool i) { inertia_ = i; }
    float deceleration_rate() const { return deceleration_rate_; }
    void set_deceleration_rate(float d) { deceleration_rate_ = d; }
    Vec2 velocity() const { return velocity_; }
    void set_velocity(Vec2 v) { velocity_ = v; }
    Scrollbar* horizontal_scrollbar() const { return horizontal_scrollbar_.get(); }
    void set_horizontal_scrollbar(Scrollbar* s) { horizontal_scrollbar_ = s; }
    bool dragging() const { return dragging_; }

    // Stops the inertia and the elastic pull at once.
    void stop_movement();
    // 0 when the content's left edge is at the viewport's left, 1 when its right edge is at the right.
    float horizontal_normalized_position() const;
    void set_horizontal_normalized_position(float n);
    float vertical_normalized_position() const;
    void set_vertical_normalized_position(float n);
    Vec2 normalized_position() const {
        return {horizontal_normalized_position(), vertical_normalized_position()};
    }
    void set_normalized_position(Vec2 n);

    UiEvent<Vec2>& on_value_changed() { return on_value_changed_; }
    UiEvent<float>& on_begin_drag_x() { return on_begin_drag_x_; }
    UiEvent<float>& on_end_drag_x() { return on_end_drag_x_; }

    void on_begin_drag(const PointerEventData& e) override;
    void on_drag(const PointerEventData& e) override;
    void on_end_drag(const PointerEventData& e) override;
    void late_update() override;
    void on_disable() override;

private:
    // Content bounds and viewport bounds in the viewport's space.
    Rect content_bounds() const;
    Rect view_bounds() const;
    Vec2 calculate_offset(Vec2 delta) const;
    void set_content_anchored(Vec2 p);
    void update_scrollbar();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Ref<Scrollbar> horizontal_scrollbar_;
    bool horizontal_ = true;
    bool vertical_ = false;
    MovementType movement_type_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float deceleration_rate_ = 0.135f;
    Vec2 velocity_;
    bool dragging_ = false;
    int drag_pointer_ = -1;
    Vec2 pointer_start_local_;
    Vec2 content_start_;
    Vec2 prev_position_;
    bool has_prev_ = false;
    UiEvent<Vec2> on_value_changed_;
    UiEvent<float> on_begin_drag_x_;
    UiEvent<float> on_end_drag_x_;
};

}  // namespace engine
