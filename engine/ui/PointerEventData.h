#pragma once
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// What a pointer handler learns about the pointer. Positions are in reference screen pixels
// (1280x720, origin top left), the same space as Input's pointers.
struct PointerEventData {
    int pointer_id = 0;
    Vec2 position;        // where the pointer is now
    Vec2 press_position;  // where it went down
    Vec2 delta;           // movement since the last event of this pointer
    bool dragging = false;
    GameObject* press_target = nullptr;  // object that received the press (valid during the call only)
    GameObject* current_target =
        nullptr;  // topmost raycast target under the pointer (valid during the call only)
};

}  // namespace engine
