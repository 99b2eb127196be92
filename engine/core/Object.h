#pragma once
#include <memory>
#include <string>
#include <utility>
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
    Object() = default;
    Object(const Object&) {}  // a copy is a new object with an identity of its own
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    // The cell the first Ref to this object makes: most objects and components are never pointed at by a
    // Ref, and a copied hierarchy makes thousands of them, so none is allocated before it is needed.
    const std::shared_ptr<ObjectToken>& token() const {
        if (!token_) {
            token_ = std::make_shared<ObjectToken>();
            token_->ptr = const_cast<Object*>(this);
        }
        return token_;
    }

private:
    mutable std::shared_ptr<ObjectToken> token_;
};

// While a hierarchy is being copied, the Refs copied along with its components are recorded here and,
// once every copy exists, pointed at the copies of their targets.
// A copy of a coin or an effect makes a few dozen objects and records a handful of Refs, so both lists are
// plain vectors: appending costs no allocation per entry and the copies are looked up, once, in the
// mapping sorted by original.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    static CloneContext* current();
    // Each original is mapped once, when it is copied.
    void map(const Object* original, Object* copy) {
        mapping_.push_back({original, copy});
        sorted_ = false;
    }
    void record(std::shared_ptr<ObjectToken>* slot) { slots_.push_back(slot); }
    // A recorded handle that goes away before the remap (moved or destroyed) is dropped from the list. It
    // is most often the last one recorded, so the search starts at the end.
    void forget(std::shared_ptr<ObjectToken>* slot);
    // Points every recorded handle whose target was copied at the copy.
    void remap();

private:
    Object* mapped(const Object* original) const;

    std::vector<std::pair<const Object*, Object*>> mapping_;  // (original, copy)
    bool sorted_ = false;
    std::vector<std::shared_ptr<ObjectToken>*> slots_;
    CloneContext* previous_ = nullptr;
};

}  // namespace engine
