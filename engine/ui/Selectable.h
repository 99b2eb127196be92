#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Base of the interactive widgets: interactable flag and the press transition (a tint of the target
// graphic or a scale of the object while a pointer holds it down). Transition None turns it off.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint, Scale };

    bool interactable() const { return interactable_; }
    void set_interactable(bool i);
    // Interactable and not inside a canvas group that forbids interaction.
    bool is_interactable() const;
    Transition transition() const { return transition_; }
    void set_transition(Transition t);
    Graphic* target_graphic() const;
    void set_target_graphic(Graphic* g) { target_graphic_ = g; }
    Color pressed_color() const { return pressed_color_; }
    void set_pressed_color(Color c) { pressed_color_ = c; }
    Color disabled_color() const { return disabled_color_; }
    void set_disabled_color(Color c) { disabled_color_ = c; }
    float pressed_scale() const { return pressed_scale_; }
    void set_pressed_scale(float s) { pressed_scale_ = s; }
    bool is_pressed() const { return pressed_pointers_ > 0; }
    // The mouse is over it (set by the event system): an interactable one that is not held down draws
    // its target graphic lighter, whatever its transition, unless its hover look is off (a full-screen
    // catcher such as a popup's dimmed outside area would brighten the whole screen).
    bool is_hovered() const { return hovered_; }
    void set_hovered(bool on);
    bool hover_look() const { return hover_look_; }
    void set_hover_look(bool on);
    static constexpr float kHoverLighten = 0.18f;

    void on_pointer_down(const PointerEventData& e) override;
    void on_pointer_up(const PointerEventData& e) override;
    void on_enable() override;
    void on_disable() override;

protected:
    void apply_transition();

private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    Ref<Graphic> target_graphic_;
    Color pressed_color_{0.78f, 0.78f, 0.78f, 1};
    Color disabled_color_{0.78f, 0.78f, 0.78f, 0.5f};
    float pressed_scale_ = 0.92f;
    int pressed_pointers_ = 0;
    bool hovered_ = false;
    bool hover_look_ = true;
    bool scaled_ = false;
    Vec3 scale_before_press_{1, 1, 1};
};

}  // namespace engine
