#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace game {

// One cached audio clip by full resource path.
class resource_item_sound {
public:
    std::string name;
    std::shared_ptr<engine::AudioClip> sound;
    int count_use = 1;

    resource_item_sound() = default;
    resource_item_sound(std::string full_path, std::shared_ptr<engine::AudioClip> clip)
        : name(std::move(full_path)), sound(std::move(clip)) {}
};

}  // namespace game
