/*
 * Base behaviour of components: enabling, resting and routine ownership. State lives in flags on
 * the component, and the engine is told of changes so that it can run callbacks and relist the
 * component.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Only the enabled flag carries over; attachment, engine slot and lifecycle flags start at their
// defaults.
Component::Component(const Component& o) : Object(o), enabled_(o.enabled_) {}

Component::~Component() = default;

const std::string& Component::name() const {
    static const std::string empty;
    return game_object_ ? game_object_->name() : empty;
}

const std::string& Component::tag() const {
    static const std::string empty;
    return game_object_ ? game_object_->tag() : empty;
}

void Component::set_enabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    if (Engine::exists()) Engine::instance().component_enabled_changed(this);
}

void Component::rest_until(double game_time) {
    rest();
    if (Engine::exists()) Engine::instance().wake_at(this, game_time);
}

// A disabled component just loses its resting flag here; enabling it lists it again.
void Component::wake() {
    if (!resting_) return;
    resting_ = false;
    if (enable_called_ && Engine::exists()) Engine::instance().component_enabled(this);
}

bool Component::is_active_and_enabled() const {
    return enabled_ && game_object_ && game_object_->active_in_hierarchy();
}

RoutineHandle Component::start_routine(Routine r) {
    Routine::Handle h = r.release();
    if (!h) return {};
    if (!game_object_ || !game_object_->active_in_hierarchy()) {
        Log::warning(std::string("routine not started: the object ") + name() + " is inactive");
        // The handle was released above, so a refused coroutine must be destroyed here or it would
        // leak.
        h.destroy();
        return {};
    }
    return Engine::instance().scheduler_start(this, h);
}

void Component::stop_routine(const RoutineHandle& h) {
    if (h.state() && h.state()->owner == this) {
        // Only a mark: cleanup_routines destroys the coroutine at a frame's end.
        h.state()->stopped = true;
        if (Engine::exists()) Engine::instance().routine_ended();
    }
}

void Component::stop_all_routines() { Engine::instance().stop_routines_of(this); }

}  // namespace engine
