#include "engine/core/Object.h"

namespace engine {

namespace {
thread_local CloneContext* g_clone_context = nullptr;
}

Object::Object() : token_(std::make_shared<ObjectToken>()) { token_->ptr = this; }

Object::Object(const Object&) : token_(std::make_shared<ObjectToken>()) { token_->ptr = this; }

Object::~Object() { token_->ptr = nullptr; }

CloneContext::CloneContext() : previous_(g_clone_context) { g_clone_context = this; }

CloneContext::~CloneContext() { g_clone_context = previous_; }

CloneContext* CloneContext::current() { return g_clone_context; }

Object* CloneContext::mapped(const Object* original) const {
    auto it = mapping_.find(original);
    return it == mapping_.end() ? nullptr : it->second;
}

void CloneContext::remap() {
    for (auto& [slot, _] : slots_) {
        if (!*slot) continue;
        Object* target = (*slot)->ptr;
        if (!target) continue;
        if (Object* copy = mapped(target)) *slot = copy->token();
    }
    slots_.clear();
}

}  // namespace engine
