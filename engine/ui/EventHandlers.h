#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Interfaces a component implements to receive pointer events on its object. The event system sends an
// event to every component of the first object, from the raycast hit upwards through its parents, that has
// a component implementing the matching interface.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void on_pointer_down(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void on_pointer_up(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void on_pointer_click(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void on_begin_drag(const PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void on_drag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void on_end_drag(const PointerEventData& e) = 0;
};

}  // namespace engine
