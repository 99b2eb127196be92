#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/FramePhase.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// Every concrete component declares itself with this macro: it gives the copy used by instantiate
// and the type name used in logs.
#define ENGINE_COMPONENT(Type)                                              \
public:                                                                     \
    std::unique_ptr<::engine::Component> clone_component() const override { \
        return std::make_unique<Type>(*this);                               \
    }                                                                       \
    const char* type_name() const override { return #Type; }                \
                                                                            \
private:

// Base of every behaviour attached to a game object.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& o);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    virtual std::unique_ptr<Component> clone_component() const = 0;
    virtual const char* type_name() const = 0;

    GameObject* game_object() const { return game_object_; }
    // Its object's transform (null before it is attached). Most per-frame work starts here, so the pointer
    // is kept beside the object's: reading it costs no look at the object.
    Transform* transform() const { return transform_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool compare_tag(const std::string& t) const { return tag() == t; }

    bool enabled() const { return enabled_; }
    void set_enabled(bool e);
    bool is_active_and_enabled() const;
    bool is_destroy_pending() const { return destroy_pending_; }
    // A component with nothing to do per frame until something happens to it may rest: it leaves the
    // per-frame phases (fixed update, update, late update) until wake() is called or it is enabled again.
    // Callbacks (triggers, collisions, enable and disable) still reach a resting component. A component
    // woken before the frame has dropped it keeps its place in the frame's order; later it goes last, as
    // when it is enabled.
    void rest() { resting_ = true; }
    // Rests until the first frame whose game time (Time::time() in update) has reached game_time, when the
    // engine wakes it before the frame's updates; wake() or being enabled again wakes it sooner.
    void rest_until(double game_time);
    void wake();
    bool resting() const { return resting_; }

    template <class T>
    T* get_component() const;
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;

    // Routines run on this component and stop when its object is deactivated or destroyed.
    RoutineHandle start_routine(Routine r);
    void stop_routine(const RoutineHandle& h);
    void stop_all_routines();

    // Called on a copy made by instantiate, before it wakes. A copy takes what the original is (its
    // settings and references); what the original is doing right now (timers, flags of a running
    // action, contact counts) goes back to a fresh object's values here.
    virtual void reset_runtime_state() {}

    // Callbacks, called by the engine.
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    // The base versions only note that the component does not override them, so the frame skips it in
    // that phase from then on (most components have no per-frame work). Overrides never call them.
    virtual void fixed_update() { skip_fixed_update_ = true; }
    virtual void update() { skip_update_ = true; }
    virtual void late_update() { skip_late_update_ = true; }
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_trigger_enter_2d(Collider2D& /*other*/) {}
    virtual void on_trigger_exit_2d(Collider2D& /*other*/) {}
    virtual void on_collision_enter_2d(const Collision2D& /*collision*/) {}
    virtual void on_collision_exit_2d(const Collision2D& /*collision*/) {}
    virtual void on_application_focus(bool /*focus*/) {}
    virtual void on_application_pause(bool /*paused*/) {}
    virtual void on_application_quit() {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* game_object_ = nullptr;
    Transform* transform_ = nullptr;  // its object's transform, set when it is attached
    std::size_t engine_slot_ = 0;  // its index in the engine's component list
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_called_ = false;  // on_enable ran and on_disable has not yet
    bool destroy_pending_ = false;
    bool destroyed_ = false;
    bool skip_fixed_update_ = false;
    bool skip_update_ = false;
    bool skip_late_update_ = false;
    bool start_queued_ = false;
    bool resting_ = false;
    bool in_phase_[frame_phase::kCount] = {false, false,
                                           false};  // listed for fixed update, update, late update
};

}  // namespace engine
