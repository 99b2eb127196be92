#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Painter;
class Camera;

// Base of the components drawn in the world. Lower sorting orders are drawn first; equal orders keep
// the order in which the renderers were made.
class Renderer2D : public Component {
public:
    Renderer2D();
    Renderer2D(const Renderer2D& o);
    ~Renderer2D() override;

    int sorting_order() const { return sorting_order_; }
    void set_sorting_order(int o) { sorting_order_ = o; }

    // Draws the renderer through the camera.
    virtual void draw(Painter& p, const Camera& cam) = 0;
    // True for a renderer that paints every pixel opaquely (a sky): drawn first, it spares clearing.
    virtual bool covers_screen() const { return false; }
    // The output row from which down this renderer paints every pixel of the output opaquely (the ground
    // under its highest visible point), or the output's height when it covers no such band. What is drawn
    // before it is drawn only above that row.
    virtual float covers_below(const Painter& p, const Camera& cam) const;

    // Every live renderer, in creation order (null slots are skipped).
    static const std::vector<Renderer2D*>& all();
    // The live renderers that advance every frame, in creation order.
    static const std::vector<Renderer2D*>& simulating();
    // Changes whenever a renderer joins or leaves that list.
    static std::uint64_t simulating_version();

    // Renderers whose look changes with time (particles) advance here once per frame.
    virtual void simulate(float /*dt*/) {}

protected:
    // Called from the constructor of a renderer that overrides simulate (its copies inherit it), so the
    // frame visits only those instead of every renderer.
    void simulate_each_frame();

private:
    bool simulates_ = false;
    int sorting_order_ = 0;
    std::size_t registry_index_ = 0;
    unsigned long long serial_ = 0;
    friend class RenderSystem;
};

}  // namespace engine
