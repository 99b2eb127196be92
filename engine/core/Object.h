#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;

// Shared liveness cell of an Object: Ref handles hold it and read the object through it,
// so a handle reads as empty once its target has been destroyed.
struct ObjectToken {
    Object* ptr = nullptr;
};

// Base of every engine object that a Ref can point at (game objects and components).
class Object {
public:
    Object();
    Object(const Object&);  // a copy is a new object with an identity of its own
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    const std::shared_ptr<ObjectToken>& token() const { return token_; }

private:
    std::shared_ptr<ObjectToken> token_;
};

// While a hierarchy is being copied, the Refs copied along with its components are recorded here and,
// once every copy exists, pointed at the copies of their targets.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    static CloneContext* current();
    void map(const Object* original, Object* copy) { mapping_[original] = copy; }
    Object* mapped(const Object* original) const;
    void record(std::shared_ptr<ObjectToken>* slot) { slots_[slot] = true; }
    void forget(std::shared_ptr<ObjectToken>* slot) { slots_.erase(slot); }
    // Points every recorded handle whose target was copied at the copy.
    void remap();

private:
    std::unordered_map<const Object*, Object*> mapping_;
    std::unordered_map<std::shared_ptr<ObjectToken>*, bool> slots_;
    CloneContext* previous_ = nullptr;
};

}  // namespace engine
