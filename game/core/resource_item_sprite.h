#pragma once
#include <memory>
#include <string>

#include "engine/render/Painter.h"

namespace game {

// One cached sprite image by full resource path.
class resource_item_sprite {
public:
    std::string name;
    std::shared_ptr<engine::ImageData> sprite;
    int count_use = 1;

    resource_item_sprite() = default;
    resource_item_sprite(std::string full_path, std::shared_ptr<engine::ImageData> image)
        : name(std::move(full_path)), sprite(std::move(image)) {}
};

}  // namespace game
