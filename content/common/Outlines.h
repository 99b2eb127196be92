#pragma once
// Round shapes as the points of their outlines, to fill with engine::Painter::fill_polygon: ellipses, boxes
// with rounded corners, rings and round-ended strokes. The points are in the frame the arguments are
// given in; a curve gets as many points as keep it within a twentieth of a pixel of the true curve,
// unless a count is asked for.

#include <vector>

#include "engine/core/Math.h"

namespace content::outline {

// How many straight pieces an arc of `radius` over `degrees` needs to stay that close (at least 4).
int arc_steps(float radius, float degrees);

// An ellipse around c with radii rx and ry, in `steps` points (0: as many as its larger radius needs).
std::vector<engine::Vec2> ellipse(engine::Vec2 c, float rx, float ry, int steps = 0);

// A w x h box around c with its corners rounded by `radius` (at most half its shorter side), each corner
// in `corner_steps` pieces (0: as many as the radius needs), turned by `degrees` (counter-clockwise when
// y runs up, as in the vehicle's frame).
std::vector<engine::Vec2> rounded_box(engine::Vec2 c, float w, float h, float radius, float degrees = 0,
                                      int corner_steps = 0);

// The ring between radii `inner` and `outer` round c, from angle `from_deg` to `to_deg` (counter-clockwise
// from the right as seen on a screen whose y runs down); a span of 360 degrees or more is the whole ring,
// and none is nothing. One outline: the outer edge one way and the inner edge back, so that the non-zero
// rule leaves the middle empty.
std::vector<engine::Vec2> ring(engine::Vec2 c, float inner, float outer, float from_deg, float to_deg);

// A stroke from a to b, `width` wide, with round ends.
std::vector<engine::Vec2> capsule(engine::Vec2 a, engine::Vec2 b, float width);

}  // namespace content::outline
