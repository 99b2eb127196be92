/*
 * Flips a flag on click and shows it through the alpha of a graphic's tint.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::set_is_on(bool on) {
    if (on == is_on_) return;
    is_on_ = on;
    show_graphic();
    on_value_changed_.invoke(on);
}

void Toggle::set_is_on_without_notify(bool on) {
    is_on_ = on;
    show_graphic();
}

void Toggle::set_graphic(Graphic* g) {
    graphic_ = g;
    show_graphic();
}

void Toggle::on_pointer_click(const PointerEventData&) {
    if (!is_active_and_enabled() || !is_interactable()) return;
    set_is_on(!is_on_);
}

void Toggle::on_enable() {
    Selectable::on_enable();
    // Comes after the base call, whose tint would overwrite this alpha if the graphic is also the
    // target graphic.
    show_graphic();
}

void Toggle::show_graphic() {
    if (Graphic* g = graphic_.get()) {
        // Only alpha changes; the tint's colour is kept.
        Color t = g->tint();
        t.a = is_on_ ? 1.f : 0.f;
        g->set_tint(t);
    }
}

}  // namespace engine
