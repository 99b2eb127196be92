#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Rigidbody2D;
class Collider2D;
class WheelJoint2D;

// Every live physics component in creation order; a destroyed component leaves a null slot that the
// world compacts away before its next pass. Creation order keeps the world's set-up deterministic.
namespace physics_registry {
std::vector<Rigidbody2D*>& bodies();
std::vector<Collider2D*>& colliders();
std::vector<WheelJoint2D*>& joints();

// Counts every change the world's sync reads from the components, apart from transforms, activation and
// hierarchy (which have counters of their own): a component made or gone, a shape, a body setting, a
// joint setting. While none of them moved, the world is still in line with the components.
std::uint64_t& changes();
inline void changed() { ++changes(); }

template <class T>
void add(std::vector<T*>& v, T* p, int& index) {
    index = static_cast<int>(v.size());
    v.push_back(p);
    changed();
}
template <class T>
void remove(std::vector<T*>& v, int& index) {
    if (index >= 0 && index < static_cast<int>(v.size())) v[static_cast<std::size_t>(index)] = nullptr;
    index = -1;
    changed();
}
}  // namespace physics_registry

}  // namespace engine
