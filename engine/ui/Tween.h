#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Ease.h"

namespace engine {

class GameObject;

// A running tween, by id. Every call is safe after the tween has ended or been stopped (it does nothing).
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    // Called once when the tween reaches its end (not when it is stopped or its object dies).
    TweenHandle& on_complete(std::function<void()> f);
    // Seconds to wait before it starts; the start value is read when it starts.
    TweenHandle& set_delay(float seconds);
    TweenHandle& set_ease(Ease e);
    TweenHandle& set_ignore_time_scale(bool ignore);
    bool active() const;
    void stop();

private:
    std::uint64_t id_ = 0;
};

// Moves and scales objects over time. A tween belongs to its object, not to the component that started it:
// it runs on after that component is gone, and is dropped when the object is destroyed. With
// ignore_time_scale it runs on unscaled time (through pauses at time scale 0).
struct Tween {
    enum class Space { World, Local };
    static TweenHandle move_to(GameObject* obj, Vec3 target, float seconds, Ease ease = Ease::Linear,
                               bool ignore_time_scale = false);
    static TweenHandle move_local_to(GameObject* obj, Vec3 target, float seconds, Ease ease = Ease::Linear,
                                     bool ignore_time_scale = false);
    static TweenHandle scale_to(GameObject* obj, Vec3 target, float seconds, Ease ease = Ease::Linear,
                                bool ignore_time_scale = false);
    // A value from `from` to `to` handed to a setter each frame (fades, counters); belongs to obj.
    static TweenHandle value(GameObject* obj, float from, float to, float seconds,
                             std::function<void(float)> set, Ease ease = Ease::Linear,
                             bool ignore_time_scale = false);
    // The same with an ease by name ("easeOutBack"); an unknown name eases linearly.
    static TweenHandle move_to(GameObject* obj, Vec3 target, float seconds, const std::string& ease,
                               bool ignore_time_scale = false);
    static TweenHandle scale_to(GameObject* obj, Vec3 target, float seconds, const std::string& ease,
                                bool ignore_time_scale = false);
    // Stops every tween of the object (no completion callbacks).
    static void stop_all(GameObject* obj);
    static bool is_tweening(const GameObject* obj);
    static int count(const GameObject* obj);
};

}  // namespace engine
