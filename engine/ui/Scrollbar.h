/*
 * Holds a scrollbar's state, a position and a handle size that the setters keep within 0..1, and
 * reports changes of the position only.
 */
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A horizontal scrollbar: the handle covers `size` of the track at position `value` (both 0..1).
class Scrollbar : public Selectable, public IDragHandler {
    ENGINE_COMPONENT(Scrollbar)
public:
    float value() const { return value_; }
    void set_value(float v);
    // For a caller that mirrors its own state here, as ScrollRect does.
    void set_value_without_notify(float v);
    float size() const { return size_; }
    void set_size(float s);
    UiEvent<float>& on_value_changed() { return on_value_changed_; }
    RectTransform* handle_rect() const { return handle_rect_.get(); }
    void set_handle_rect(RectTransform* r);

    void on_drag(const PointerEventData& e) override;

private:
    void update_visuals();
    float value_ = 0;
    // At 1 the handle fills the track and dragging does nothing.
    float size_ = 0.2f;
    Ref<RectTransform> handle_rect_;
    UiEvent<float> on_value_changed_;
};

}  // namespace engine
