/*
 * Ties C++20 coroutines to the engine's scheduler through a shared RoutineState. Awaiting records
 * in that state what the routine waits for, and nothing here resumes a coroutine. Because the
 * state is held by shared_ptr, a RoutineHandle can still be asked about a routine whose coroutine
 * frame is gone.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Routine Routine::promise_type::get_return_object() {
    state = std::make_shared<RoutineState>();
    auto h = Handle::from_promise(*this);
    state->handle = h;
    return Routine(h);
}

// Reached after a normal return and after unhandled_exception alike. Suspending here keeps the
// frame alive, so whoever holds the handle has to destroy it.
std::suspend_always Routine::promise_type::final_suspend() noexcept {
    state->done = true;
    state->running = false;
    if (Engine::exists()) Engine::instance().routine_ended();
    return {};
}

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::error("routine failed with an unknown exception");
    }
    state->done = true;
}

void RoutineHandle::stop() {
    if (!state_) return;
    // Only marks the state: running() turns false at once, while the coroutine frame stays as it
    // is.
    state_->stopped = true;
    if (Engine::exists()) Engine::instance().routine_ended();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    auto& pstate = parent.promise().state;
    // The handle must leave this Routine first, or its destructor would destroy the frame the
    // scheduler now has. An empty Routine just costs the parent one frame.
    Handle child = release();
    if (!child) {
        pstate->wait = WaitKind::NextFrame;
        pstate->frame = Engine::instance().frame_count();
        return;
    }
    RoutineHandle ch = Engine::instance().scheduler_start(pstate->owner, child);
    pstate->wait = WaitKind::Child;
    pstate->child = ch.state();
    pstate->frame = Engine::instance().frame_count();
}

namespace detail {
void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    auto& st = h.promise().state;
    Engine& e = Engine::instance();
    st->wait = kind;
    st->frame = e.frame_count();
    // For the other kinds this is an empty function, which also drops the captures of an earlier
    // wait_until.
    st->predicate = predicate;
    // At game time 12.5, wait_seconds(2) sets until to 14.5.
    if (kind == WaitKind::Seconds) st->until = e.time_state().time + amount;
    if (kind == WaitKind::Realtime) st->until = e.time_state().unscaled_time + amount;
}
}  // namespace detail

detail::WaitAwaiter wait_seconds(double s) { return {WaitKind::Seconds, s, {}}; }
detail::WaitAwaiter wait_realtime(double s) { return {WaitKind::Realtime, s, {}}; }
detail::WaitAwaiter next_frame() { return {WaitKind::NextFrame, 0, {}}; }
detail::WaitAwaiter end_of_frame() { return {WaitKind::EndOfFrame, 0, {}}; }
detail::WaitAwaiter wait_until(std::function<bool()> pred) { return {WaitKind::Until, 0, std::move(pred)}; }

}  // namespace engine
