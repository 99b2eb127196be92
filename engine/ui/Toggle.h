#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// An on/off switch: a click flips it; its graphic (the checkmark) shows while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Toggle)
public:
    bool is_on() const { return is_on_; }
    // Changes the state and, when it changed, calls the value listeners.
    void set_is_on(bool on);
    void set_is_on_without_notify(bool on);
    UiEvent<bool>& on_value_changed() { return on_value_changed_; }
    Graphic* graphic() const { return graphic_.get(); }
    void set_graphic(Graphic* g);

    void on_pointer_click(const PointerEventData& e) override;
    void on_enable() override;

private:
    void show_graphic();
    bool is_on_ = false;
    Ref<Graphic> graphic_;
    UiEvent<bool> on_value_changed_;
};

}  // namespace engine
