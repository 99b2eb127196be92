#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Records every run, one sample per frame, and replays beside the player the best stored run of the map
// being raced, as a translucent copy (body and two wheels) of the vehicle that drove it. A run is stored
// only when it got strictly farther than the stored one. The stored run lives in the preference store as
// ten text channels under "Ghost_<map>_<i>" plus the car index under "Ghost_<map>_Skin".
//
// Channels: 0 seconds since the scene was loaded; 1, 2 the body's world x, y; 3 its world rotation;
// 4, 5, 6 the first wheel's x, y and rotation; 7, 8, 9 those of the drive wheel.
//
// Kept singleton: the first one survives scene loads, later copies destroy their own object.
class Ghost : public engine::Component {
    ENGINE_COMPONENT(Ghost)
public:
    static constexpr int kChannels = 10;
    using Channels = std::array<std::vector<float>, kChannels>;

    static engine::Ref<Ghost> instance;

    // The ghost's own body and wheels (content). body's parent is the ghost's root object; body's first
    // child carries the body's sprite, wheel1 and wheel2 carry their own.
    engine::Ref<engine::Transform> body;
    engine::Ref<engine::Transform> wheel1;
    engine::Ref<engine::Transform> wheel2;
    // The live vehicle's "Wheels/Wheel_1" and "Wheels/Drive_Wheel", found when a run begins.
    engine::Ref<engine::Transform> wheel1Current;
    engine::Ref<engine::Transform> wheel2Current;
    // One frame's sample: a value for each channel.
    using Sample = std::array<float, kChannels>;
    // The current run, one sample per frame (turned into channels when it is stored).
    std::vector<Sample> recording;
    // The stored run of the map, read and checked when the run began; empty when there is none.
    std::optional<Channels> playback;
    // Frames since the run began.
    int frame_index = 0;
    // False until init, false again after stop.
    bool is_recording = false;

    void awake() override;
    void update() override;

    // Starts recording a run and loads the raced map's stored run (called once the vehicle exists).
    void init();
    // Ends the recording and stores it when it got farther than the stored run (may be called again).
    void stop();

    // The map whose ghost is read and written: the map being raced ("SelectedLevel").
    int map() const;

    // Preference key of channel i of a map: "Ghost_3_1"; and of the car that drove it: "Ghost_3_Skin".
    static std::string channel_key(int map, int channel);
    static std::string skin_key(int map);
    // A channel's text: the samples in the culture-invariant general 7-digit form joined by ";".
    static std::string join_channel(const std::vector<float>& samples);
    // Reads a channel's text back; empty when any piece (an empty one too) is not a finite number.
    static std::optional<std::vector<float>> parse_channel(const std::string& text);

private:
    engine::GameObject* ghost_root() const;
    // Loads the stored run of a map; empty (and logged) when it is missing, unreadable or has an unknown car.
    std::optional<Channels> load_record(int map, int& skin) const;
    // Gives the ghost the look of the vehicle template that drove the stored run.
    void take_look(const engine::GameObject* vehicle);
    // Index of the vehicle this run is driven with, as the stored run records it.
    static int driven_vehicle();
    void show_sample(int n);

    // The map this run reads and writes, fixed when it began; -1 before the first run.
    int map_ = -1;
};

}  // namespace game
