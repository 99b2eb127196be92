#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer2D.h"

namespace engine {

// The sky behind a map, filling the screen: a vertical gradient, then layers of far scenery (hills,
// dunes, clouds) that repeat sideways and move with only a share of the camera's motion, so nearer
// layers seem to pass faster. Drawn first (its sorting order is the lowest).
class SkyRenderer : public Renderer2D {
    ENGINE_COMPONENT(SkyRenderer)
public:
    // A repeating silhouette filled down to the bottom of the screen.
    struct Hills {
        std::vector<float> heights;  // one period, evenly spaced, in world units above the foot
        float period = 60;           // world units before the silhouette repeats
        float foot = -4;             // world y of the silhouette's foot with the camera at y 0
        float drift = 0.2f;          // share of the camera's motion the layer follows (0 fixed, 1 world)
        Color color;
    };
    // A repeating row of clouds, each a few overlapping puffs.
    struct Clouds {
        std::vector<Vec3> puffs;  // x, y (world units in one period), radius
        float period = 80;
        float drift = 0.08f;
        Color color;
    };

    SkyRenderer() { set_sorting_order(-1000); }
    void set_gradient(Color top, Color horizon) {
        top_ = top;
        horizon_ = horizon;
    }
    void add_hills(Hills h) { hills_.push_back(std::move(h)); }
    void set_clouds(Clouds c) { clouds_ = std::move(c); }
    const std::vector<Hills>& hills() const { return hills_; }

    void draw(Painter& p, const Camera& cam) override;
    bool covers_screen() const override { return top_.a >= 1 && horizon_.a >= 1; }

private:
    Color top_ = Color::rgb(90, 150, 220);
    Color horizon_ = Color::rgb(200, 226, 246);
    std::vector<Hills> hills_;
    Clouds clouds_;
};

}  // namespace engine
