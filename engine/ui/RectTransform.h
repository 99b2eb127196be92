#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Canvas;

// The rectangle of a UI object, laid out in its parent's rectangle: anchors (fractions of the parent
// rectangle), a pivot (fraction of its own rectangle), a size delta (size beyond the anchors' span) and
// an anchored position (the pivot's offset from the anchors' reference point). Units are reference
// pixels with y up. The object's Transform holds the resulting local position, so moving the Transform
// (a tween, set_position) moves the anchored position along with it.
class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform)
public:
    void awake() override;

    Vec2 anchor_min() const { return anchor_min_; }
    Vec2 anchor_max() const { return anchor_max_; }
    void set_anchor_min(Vec2 a);
    void set_anchor_max(Vec2 a);
    void set_anchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivot_; }
    void set_pivot(Vec2 p);
    Vec2 size_delta() const { return size_delta_; }
    void set_size_delta(Vec2 s);
    Vec2 anchored_position() const;
    void set_anchored_position(Vec2 p);
    // Sets the size delta so that the rectangle gets this size.
    void set_size(Vec2 size);
    // Shorthand: anchors (and pivot) at one point of the parent, a fixed size, an offset from there.
    void place(Vec2 anchor, Vec2 size, Vec2 anchored_position, Vec2 pivot = {0.5f, 0.5f});
    // Stretches over the parent with insets (left, bottom, right, top).
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in the object's own space, relative to the pivot (x, y = lower left corner).
    Rect rect() const;
    Vec2 size() const;
    // The four corners in world space: lower left, upper left, upper right, lower right.
    std::array<Vec3, 4> world_corners() const;
    // Axis-aligned bounds in reference screen pixels (1280x720, origin top left).
    Rect screen_rect() const;
    Vec2 screen_center() const;
    // The same in output pixels.
    Rect output_rect() const;
    // Whether a reference screen point lies inside the (possibly rotated or scaled) rectangle.
    bool contains_screen_point(Vec2 screen) const;
    // Reference screen point -> the object's own space (relative to the pivot, y up).
    Vec2 screen_to_local(Vec2 screen) const;
    Vec2 local_to_screen(Vec2 local) const;

    RectTransform* parent_rect_transform() const;
    Canvas* canvas() const;

    // Applies the anchors to the Transform (the UI lays out every frame; call after changing a parent's size
    // when the child's position is read at once).
    void sync() const;

private:
    Vec2 parent_size() const;
    Rect parent_rect() const;
    Vec2 reference_point() const;
    void absorb_external_move() const;

    Vec2 anchor_min_{0.5f, 0.5f};
    Vec2 anchor_max_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 size_delta_{100.f, 100.f};
    mutable Vec2 anchored_;
    mutable Vec3 written_{};  // local position as last written by the layout
    mutable Ref<Transform> written_parent_;
    mutable bool has_written_ = false;

    // Where this rectangle hangs, as found at a hierarchy version (a copy looks again): whether the object
    // is a root canvas, its parent's RectTransform and whether the parent is a root canvas. Every layout
    // asks for them up the whole chain, which otherwise means looking through each object's components
    // at every level.
    struct Links {
        std::uint64_t version = 0;
        bool root_canvas = false;
        const RectTransform* parent = nullptr;
        bool parent_root_canvas = false;
        Links() = default;
        Links(const Links&) {}
        Links& operator=(const Links&) { return *this; }
    };
    mutable Links links_;
    const Links& links() const;

    // The rectangle as last worked out, and what it was worked out from: the hierarchy version and the
    // shape clock, which every change of any rectangle's anchors, pivot or size ticks. While both stand,
    // no rectangle up the chain changed and the answer is the same. A copy works it out afresh.
    inline static std::uint64_t shape_clock_ = 0;
    static void shape_changed() { ++shape_clock_; }
    struct RectCache {
        std::uint64_t structure = 0, shape = 0;
        Rect rect{};
        RectCache() = default;
        RectCache(const RectCache&) {}
        RectCache& operator=(const RectCache&) { return *this; }
    };
    mutable RectCache rect_cache_;
};

}  // namespace engine
