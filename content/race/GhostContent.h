#pragma once

namespace engine {
class GameObject;
}

namespace content {

// Creates the kept ghost object "Ghost": the Ghost component with its replayed vehicle "GhostVehicle"
// (hidden until a run with a stored ghost begins) made of a body with a sprite child and two wheels. The
// first one made survives scene loads; a later one (from the next race scene) destroys itself at the end of
// the frame. Every race scene calls it, so any race scene can be started alone.
engine::GameObject* create_ghost_object();

}  // namespace content
