#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// One keyframe of an animation state: at `time` (seconds into the state) the object stands `offset` away
// from its rest position, turned by `rotation` degrees and scaled by `scale`.
struct AnimationKey {
    float time = 0;
    Vec2 offset{};
    float rotation = 0;
    float scale = 1;
};

// A named animation: keyframes, blended linearly, over `length` seconds; after its last key a state
// holds that pose, unless it loops.
struct AnimationState {
    std::string name;
    float length = 0.25f;
    bool loop = false;
    std::vector<AnimationKey> keys;
};

// A small state animator on an object's transform. The rest pose is the object's local position,
// rotation and scale when a state is first played; every state moves the object relative to it. The
// first state added is the current one from the start, but moves nothing until a state is played.
// States advance with game time.
class Animator : public Component {
    ENGINE_COMPONENT(Animator)
public:
    void add_state(AnimationState state);
    bool has_state(const std::string& name) const;
    // Jumps to the start of a state.
    void play(const std::string& name);
    // Starts a state and blends into it from the pose shown now, over normalized_duration x the new
    // state's length. An unknown state logs a warning and changes nothing.
    void cross_fade(const std::string& name, float normalized_duration);

    // The state playing (or being blended into); empty before any state.
    const std::string& current_state() const { return current_; }
    // Seconds into the current state.
    float state_time() const { return time_; }
    bool in_transition() const { return fade_left_ > 0; }
    // How many states were started by play or cross_fade since the object was made.
    int started_count() const { return started_; }

    void start() override;
    void update() override;

private:
    struct Pose {
        Vec2 offset{};
        float rotation = 0;
        float scale = 1;
    };
    const AnimationState* find(const std::string& name) const;
    Pose sample(const AnimationState& s, float t) const;
    Pose current_pose() const;
    void capture_rest();
    void begin(const AnimationState& s, float fade_seconds);
    void apply(const Pose& p);

    std::vector<AnimationState> states_;
    std::string current_;
    float time_ = 0;
    Pose fade_from_;
    float fade_length_ = 0;
    float fade_left_ = 0;
    bool has_rest_ = false;
    Vec3 rest_position_{};
    float rest_rotation_ = 0;
    Vec3 rest_scale_{1, 1, 1};
    int started_ = 0;
};

}  // namespace engine
