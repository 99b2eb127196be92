#pragma once
#include <memory>

#include "content/race/MapTable.h"
#include "engine/render/Painter.h"

namespace engine {
class GameObject;
}

namespace content {

// The look of a map's world, made from its own colours: the sky's gradient and far scenery, and the soil
// picture of its ground.

// The sky object of a race scene ("Sky"): gradient, far and near hills, clouds in the map's palette.
engine::GameObject* build_sky(const MapSpec& m);
// The map's soil: layered noise with stones around its ground colour, tileable, made once per map.
std::shared_ptr<const engine::ImageData> soil_texture(const MapSpec& m);
// Texels of the soil picture per world unit.
inline constexpr float kSoilTexelsPerUnit = 40.f;

}  // namespace content
