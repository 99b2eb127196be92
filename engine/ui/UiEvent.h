#pragma once
#include <functional>
#include <vector>

namespace engine {

// A list of listeners called in the order they were added (a button's click, a slider's value change).
// Listeners may add or remove listeners while being called; changes apply from the next invoke.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    void add_listener(Listener f) {
        if (f) listeners_.push_back(std::move(f));
    }
    void remove_all_listeners() { listeners_.clear(); }
    int listener_count() const { return static_cast<int>(listeners_.size()); }
    void invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& f : copy) f(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
