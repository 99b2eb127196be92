#pragma once
#include <functional>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Graphic;
struct Rect;

// Walks the canvases in drawing order: root canvases by sort order (equal orders in hierarchy order),
// each hierarchy depth first with its objects' graphics before their children, siblings in order.
class UiTree {
public:
    struct Visit {
        GameObject* object = nullptr;
        float alpha = 1;              // canvas groups' alpha product
        bool blocks_raycasts = true;  // no canvas group above lets pointers through
        bool interactable = true;
        const std::vector<Rect>* masks = nullptr;  // masks above, reference screen rectangles
    };
    // Active, enabled root canvases and nested canvases with override sorting, in drawing order.
    static std::vector<Canvas*> root_canvases();
    // Calls enter for every active object under each canvas in drawing order, and leave after its
    // children. in_hierarchy_order walks nested canvases inline instead (parents before children, for
    // layout).
    static void walk(const std::function<void(const Visit&)>& enter,
                     const std::function<void(const Visit&)>& leave = nullptr,
                     bool in_hierarchy_order = false);
};

}  // namespace engine
