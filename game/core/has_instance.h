#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// Which of several components of one class answers as its Instance.
enum class instance_rule {
    last_woken,  // the one that woke last (a screen of the loaded scene)
    keep_first,  // the first stays in charge; a later one (another scene's copy) removes its own object
};

// Takes `slot` for `self` by `rule`. Under keep_first a later component destroys its object and answers
// false, and its awake stops there.
template <class T>
bool claim_instance(engine::Ref<T>& slot, T* self, instance_rule rule) {
    if (rule == instance_rule::keep_first && slot && slot.get() != self) {
        engine::destroy(self->game_object());
        return false;
    }
    slot = self;
    return true;
}

// The Instance of a component class: `class shop_GUI : public engine::Component, public
// has_instance<shop_GUI>`, whose awake calls take_instance().
template <class T, instance_rule Rule = instance_rule::last_woken>
class has_instance {
public:
    static inline engine::Ref<T> Instance;

    // This component is the class's Instance (a listener of a signal answers only then, as the class's
    // one instance did before there could be several listeners).
    bool is_instance() const { return Instance.get() == static_cast<const T*>(this); }

protected:
    bool take_instance() { return claim_instance(Instance, static_cast<T*>(this), Rule); }
};

}  // namespace game
