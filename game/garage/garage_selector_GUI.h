#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The vehicle list of the garage, beside the vehicle carousel. Only its entry points are here so far.
class garage_selector_GUI : public engine::Component {
    ENGINE_COMPONENT(garage_selector_GUI)
public:
    static inline engine::Ref<garage_selector_GUI> Instance;

    void awake() override { Instance = this; }
    // Redraws every entry (the entries come with the list).
    void LoadItemInfor() {}
};

}  // namespace game
