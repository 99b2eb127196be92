#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips the drawing of everything below its object to its rectangle, and pointers outside it do not
// reach the objects below (scroll views).
class RectMask2D : public Component {
    ENGINE_COMPONENT(RectMask2D)
};

}  // namespace engine
