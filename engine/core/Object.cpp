/*
 * Keeps handles in step with object lifetimes and redirects copied handles to copied targets. A
 * CloneContext is current on its thread from construction to destruction, then restores the
 * previous one, so contexts must end in reverse order. Mappings and slots gather first, then
 * remap() resolves them.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace engine {

namespace {
thread_local CloneContext* g_clone_context = nullptr;
}

Object::~Object() {
    if (token_) token_->ptr = nullptr;
}

CloneContext::CloneContext() : previous_(g_clone_context) {
    g_clone_context = this;
    mapping_.reserve(64);
    slots_.reserve(16);
}

CloneContext::~CloneContext() { g_clone_context = previous_; }

CloneContext* CloneContext::current() { return g_clone_context; }

void CloneContext::forget(std::shared_ptr<ObjectToken>* slot) {
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it)
        if (*it == slot) {
            // A reverse iterator's base() lies one element further on, hence the step before
            // erasing.
            slots_.erase(std::next(it).base());
            return;
        }
}

Object* CloneContext::mapped(const Object* original) const {
    // The binary search needs mapping_ sorted, which remap() ensures first.
    auto it = std::lower_bound(mapping_.begin(), mapping_.end(), original,
                               [](const auto& entry, const Object* o) { return std::less<>{}(entry.first, o); });
    return it != mapping_.end() && it->first == original ? it->second : nullptr;
}

void CloneContext::remap() {
    if (!sorted_) {
        std::sort(mapping_.begin(), mapping_.end(),
                  [](const auto& a, const auto& b) { return std::less<>{}(a.first, b.first); });
        sorted_ = true;
    }
    for (std::shared_ptr<ObjectToken>* slot : slots_) {
        if (!*slot) continue;
        Object* target = (*slot)->ptr;
        if (!target) continue;
        // A target that was not copied keeps its original cell.
        if (Object* copy = mapped(target)) *slot = copy->token();
    }
    slots_.clear();
}

}  // namespace engine
