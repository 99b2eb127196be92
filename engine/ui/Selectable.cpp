/*
 * Tracks presses, hover and the interactable flag, and shows them through a tint, a lighter
 * graphic or a scale. The methods that change this state end in apply_transition, which works out
 * the whole look from the current fields and can be run again without harm.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

Graphic* Selectable::target_graphic() const {
    if (Graphic* g = target_graphic_.get()) return g;
    return get_component<Graphic>();
}

void Selectable::set_interactable(bool i) {
    interactable_ = i;
    // Drops the held pointers; their later releases are harmless because on_pointer_up does not
    // count below zero.
    if (!i) pressed_pointers_ = 0;
    apply_transition();
}

bool Selectable::is_interactable() const {
    return interactable_ && game_object() && CanvasGroup::interactable_at(game_object());
}

void Selectable::set_transition(Transition t) {
    // Undo what the old transition shows before switching.
    int pressed = pressed_pointers_;
    // With no press counted, the first apply restores the scale under the old transition; the
    // second shows the held state in the new one.
    pressed_pointers_ = 0;
    apply_transition();
    transition_ = t;
    pressed_pointers_ = pressed;
    apply_transition();
}

void Selectable::on_pointer_down(const PointerEventData&) {
    if (!is_interactable()) return;
    // Counted rather than flagged, so with two pointers down, lifting one keeps the pressed look.
    ++pressed_pointers_;
    apply_transition();
}

void Selectable::on_pointer_up(const PointerEventData&) {
    if (pressed_pointers_ > 0) --pressed_pointers_;
    apply_transition();
}

void Selectable::set_hovered(bool on) {
    if (hovered_ == on) return;
    hovered_ = on;
    apply_transition();
}

void Selectable::set_hover_look(bool on) {
    hover_look_ = on;
    apply_transition();
}

void Selectable::on_enable() { apply_transition(); }

void Selectable::on_disable() {
    // Clearing the press before applying also gives a shrunken object its scale back.
    pressed_pointers_ = 0;
    hovered_ = false;
    apply_transition();
}

void Selectable::apply_transition() {
    bool pressed = pressed_pointers_ > 0;
    Graphic* g = target_graphic();
    if (g)
        g->set_lighten(hovered_ && hover_look_ && !pressed && is_interactable() ? kHoverLighten : 0.f);
    if (transition_ == Transition::ColorTint && g) {
        if (!is_interactable())
            g->set_tint(disabled_color_);
        else
            g->set_tint(pressed ? pressed_color_ : Color::white());
    } else if (g && transition_ != Transition::ColorTint) {
        // Clears a tint left over from ColorTint.
        g->set_tint(Color::white());
    }
    // scaled_ makes sure the scale is saved once per press. Without it a second pointer would save
    // the shrunken scale and shrink it again, 0.92 * 0.92 = 0.85, and the release would not
    // restore the original.
    if (transition_ == Transition::Scale && pressed && !scaled_) {
        scale_before_press_ = transform()->local_scale();
        transform()->set_local_scale(scale_before_press_ * pressed_scale_);
        scaled_ = true;
    } else if (scaled_ && (!pressed || transition_ != Transition::Scale)) {
        transform()->set_local_scale(scale_before_press_);
        scaled_ = false;
    }
}

}  // namespace engine
