#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Weak handle to an engine object. It reads as empty once the target has been destroyed, and when it is
// copied as part of a hierarchy copy it is pointed at the copy of its target (if the target was copied too).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) token_ = static_cast<const Object*>(p)->token();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : token_(o.token_) {
        record();
    }
    Ref(const Ref& o) : token_(o.token_) { record(); }
    Ref(Ref&& o) noexcept : token_(std::move(o.token_)) {
        if (auto* ctx = CloneContext::current()) {
            ctx->forget(&o.token_);
            record();
        }
    }
    Ref& operator=(const Ref& o) {
        token_ = o.token_;
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        token_ = std::move(o.token_);
        return *this;
    }
    Ref& operator=(T* p) {
        token_ = p ? static_cast<const Object*>(p)->token() : nullptr;
        return *this;
    }
    ~Ref() {
        if (auto* ctx = CloneContext::current()) ctx->forget(&token_);
    }

    T* get() const {
        if (!token_ || !token_->ptr) return nullptr;
        return static_cast<T*>(token_->ptr);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { token_.reset(); }

    // Downcast checked at run time: empty when the target is not a U.
    template <class U>
    U* as() const {
        return dynamic_cast<U*>(get());
    }

private:
    template <class U>
    friend class Ref;
    void record() {
        if (auto* ctx = CloneContext::current()) ctx->record(&token_);
    }
    std::shared_ptr<ObjectToken> token_;
};

}  // namespace engine
