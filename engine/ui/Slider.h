#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A value between a minimum and a maximum (0..1 by default; 0..100 for gauges), left to right. The fill
// rectangle spans from the left to the value and the handle sits at the value. Pressing or dragging on
// it sets the value from the pointer's x.
class Slider : public Selectable, public IDragHandler {
    ENGINE_COMPONENT(Slider)
public:
    float min_value() const { return min_value_; }
    float max_value() const { return max_value_; }
    void set_range(float min, float max);
    bool whole_numbers() const { return whole_numbers_; }
    void set_whole_numbers(bool w);
    float value() const { return value_; }
    // Clamped to the range (and rounded with whole numbers); listeners called when it changed.
    void set_value(float v);
    void set_value_without_notify(float v);
    float normalized_value() const;
    void set_normalized_value(float n);
    UiEvent<float>& on_value_changed() { return on_value_changed_; }

    RectTransform* fill_rect() const { return fill_rect_.get(); }
    void set_fill_rect(RectTransform* r);
    RectTransform* handle_rect() const { return handle_rect_.get(); }
    void set_handle_rect(RectTransform* r);

    void on_pointer_down(const PointerEventData& e) override;
    void on_drag(const PointerEventData& e) override;

private:
    float clamp_value(float v) const;
    void set_from_pointer(Vec2 screen);
    void update_visuals();
    float min_value_ = 0;
    float max_value_ = 1;
    bool whole_numbers_ = false;
    float value_ = 0;
    Ref<RectTransform> fill_rect_;
    Ref<RectTransform> handle_rect_;
    UiEvent<float> on_value_changed_;
};

}  // namespace engine
