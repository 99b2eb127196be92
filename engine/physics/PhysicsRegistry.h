#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Rigidbody2D;
class Collider2D;
class WheelJoint2D;

// The live physics components of one world, in creation order; a destroyed component leaves a null slot
// that the world compacts away before its next full pass. Creation order keeps the world's set-up
// deterministic. Every world keeps its own: a second world, or an engine started again in the same
// process, never sees the components of another.
struct PhysicsRegistry {
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<WheelJoint2D*> joints;

    std::vector<Rigidbody2D*>& list_of(const Rigidbody2D*) { return bodies; }
    std::vector<Collider2D*>& list_of(const Collider2D*) { return colliders; }
    std::vector<WheelJoint2D*>& list_of(const WheelJoint2D*) { return joints; }

    // Puts the component in the last slot of its list; index is its slot.
    template <class T>
    void add(T* p, int& index) {
        auto& v = list_of(p);
        index = static_cast<int>(v.size());
        v.push_back(p);
    }
    template <class T>
    void remove(T* p, int& index) {
        auto& v = list_of(p);
        if (index >= 0 && index < static_cast<int>(v.size())) v[static_cast<std::size_t>(index)] = nullptr;
        index = -1;
    }
};

}  // namespace engine
