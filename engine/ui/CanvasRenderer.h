#pragma once
#include "engine/core/Engine.h"

namespace engine {

class Painter;

// Draws the canvases after the world, in an overlay layer: canvases by sort order, then each hierarchy
// depth first in sibling order (later siblings on top).
class CanvasRenderer : public Subsystem {
public:
    static constexpr int kLayerOrder = 100;
    CanvasRenderer();
    ~CanvasRenderer() override;
    const char* name() const override { return "ui-render"; }

    // Draws every active canvas of the running engine into a painter.
    static void draw_all(Painter& p);

private:
    int layer_id_ = 0;
};

}  // namespace engine
