#pragma once
#include <functional>

namespace game {

// A parameterless action that a screen hands to a popup or a service, which calls it once the player has
// accepted or an action has finished. It runs synchronously on the main thread.
using ui_callback = std::function<void()>;

// Calls the callback when one was given; an absent callback is skipped.
inline void invoke_callback(const ui_callback& cb) {
    if (cb) cb();
}

}  // namespace game
