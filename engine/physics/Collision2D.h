#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

// One contact point of a collision, in world coordinates.
struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;  // from the other collider towards this one
    float separation = 0;
};

// A collision as seen from one of the two objects: `collider` is the other object's collider,
// `other_collider` is this object's own collider (the same roles an engine's collision report gives).
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* other_collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;        // the other collider's body, or null when it has none
    Rigidbody2D* other_rigidbody = nullptr;  // this collider's body, or null
    GameObject* game_object = nullptr;       // the other collider's object
    std::vector<ContactPoint2D> contacts;
    Vec2 relative_velocity;  // other body's velocity minus this body's, at the contact
};

}  // namespace engine
