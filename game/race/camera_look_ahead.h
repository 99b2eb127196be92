#pragma once
#include <cstddef>
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <optional>
#include <vector>

namespace game {

// The race camera's look ahead up a steep climb: the follow keeps the vehicle on the camera's axis, and
// this shifts the lens (not the camera) upwards while the ground a few metres ahead rises steeply, so the
// wall ahead and its top come into view. On gentle ground the shift is none. It eases in and out by at
// most `ease_per_second`, and stands still while the race does.
class camera_look_ahead : public engine::Component {
    ENGINE_COMPONENT(camera_look_ahead)
public:
    // Slopes (rise over run) from which the shift starts and at which it is whole.
    float slope_from = 0.7f;   // 35 degrees
    float slope_full = 2.15f;  // 65 degrees
    // The whole shift, a share of the view's height.
    float full_shift = 0.18f;
    float ease_per_second = 0.4f;
    // Where the slope is read: between these distances ahead of the vehicle.
    float near_ahead = 4.f;
    float far_ahead = 10.f;

    void late_update() override;

    // The shift wanted for a slope ahead.
    float shift_for_slope(float slope) const;

    // Height of the ground under x, as a ray cast straight down from 60 m above `y` meets it within 200 m;
    // none when nothing is there. Read from the terrain's own points (the scene's "Ground" chain, a height
    // profile along x) by a binary search, which costs a fraction of a ray cast; only ground whose points
    // do not run left to right is cast for.
    std::optional<float> ground_at(float x, float y);

private:
    // The same read, with the height written to `height` and whether there is one returned: the frame reads
    // it twice, and a height handed back by value beside its flag (an optional) is read back from memory in
    // a way the processor cannot forward from the stores that made it, which stalls the frame every time.
    bool ground_height(float x, float y, float& height);

    // The ground chain's points in the world, found on first use.
    std::vector<engine::Vec2> profile_;
    bool profile_read_ = false;
    bool profile_usable_ = false;
    // The ends of the profile, kept beside the look so that a frame whose looks stay on their segments
    // reads none of the (large, by then long out of the cache) profile.
    float first_x_ = 0, last_x_ = 0;
    // Where each of the two looks found its segment last: the index of its right end, and its two points
    // while it is one that holds the look's x. The look moves a little each frame, so the segment is
    // usually the same one and the search is left out.
    struct Segment {
        std::size_t right = 0;
        engine::Vec2 a, b;
        bool held = false;
    };
    Segment segment_[2];
    std::size_t look_ = 0;
    void read_profile();
};

}  // namespace game
