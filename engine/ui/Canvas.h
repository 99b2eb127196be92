#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace engine {

class GameObject;

// A screen-space canvas. Its children with RectTransforms are laid out in reference units
// (1280x720, origin bottom left, y up) and drawn scaled into the largest centred 16:9 area of the output
// (letterboxing). Canvases draw in ascending sort order, equal orders in hierarchy order; later ones
// draw on top and receive pointers first.
class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    static constexpr float kReferenceWidth = Letterbox::kReferenceWidth;
    static constexpr float kReferenceHeight = Letterbox::kReferenceHeight;

    int sort_order() const { return sort_order_; }
    void set_sort_order(int o) { sort_order_ = o; }
    // A canvas under another one normally draws inline with it; with override sorting it draws (and
    // takes pointers) at its own sort order among the root canvases, e.g. effects above the popups.
    bool override_sorting() const { return override_sorting_; }
    void set_override_sorting(bool on) { override_sorting_ = on; }

    void awake() override;

    // The outermost canvas above (or on) an object, or null when it is not under a canvas.
    static Canvas* root_canvas_of(const GameObject* obj);
    // The sort order an object draws at: that of the nearest canvas above (or on) it that is a root or
    // sorts on its own; 0 when it is not under a canvas.
    static int drawing_order_of(const GameObject* obj);

    // Output scale and offset of the letterboxed reference area for an output of the given size.
    static float scale_for(Vec2 output_size);
    static Vec2 offset_for(Vec2 output_size);
    // Reference screen pixels (origin top left) <-> output pixels of the current output.
    static Vec2 reference_to_output(Vec2 p);
    static Vec2 output_to_reference(Vec2 p);
    // Canvas space (origin bottom left, y up) <-> reference screen pixels (origin top left).
    static Vec2 canvas_to_screen(Vec2 p) { return {p.x, kReferenceHeight - p.y}; }
    static Vec2 screen_to_canvas(Vec2 p) { return {p.x, kReferenceHeight - p.y}; }

    // Canvas-space point of a world position of an object under this canvas.
    Vec2 world_to_canvas(Vec3 world) const;
    Vec3 canvas_to_world(Vec2 canvas_point) const;

private:
    int sort_order_ = 0;
    bool override_sorting_ = false;
};

}  // namespace engine
