#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Component;

// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, Seconds, Realtime, EndOfFrame, Until, Child };

struct RoutineState;

// A resumable routine: a C++20 coroutine returning Routine, started with Component::start_routine.
class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept;
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    // Awaiting a routine from another routine runs it on the same owner and resumes when it ends.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    Handle handle_ = nullptr;
};

// Shared state of one running routine; the handle of the scheduler and of the caller point at it.
struct RoutineState {
    Routine::Handle handle = nullptr;
    Component* owner = nullptr;
    std::uint64_t id = 0;
    bool done = false;
    bool stopped = false;
    bool running = false;
    WaitKind wait = WaitKind::None;
    double until = 0;         // game or real time to resume at
    std::uint64_t frame = 0;  // frame in which the wait began
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> child;
};

// Handle to a started routine, for stopping it or asking whether it still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const { return state_ && !state_->done && !state_->stopped; }
    void stop();
    explicit operator bool() const { return running(); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits a number of seconds of game (scaled) time; at least one frame.
detail::WaitAwaiter wait_seconds(double s);
// Waits a number of seconds of real (unscaled) time; at least one frame.
detail::WaitAwaiter wait_realtime(double s);
// Resumes in the next frame's routine phase.
detail::WaitAwaiter next_frame();
// Resumes after this frame has been rendered.
detail::WaitAwaiter end_of_frame();
// Resumes once the predicate holds, tested once per frame from the next frame on.
// g++ 12 destroys a lambda temporary in a co_await operand twice: a predicate whose captures own
// something (shared_ptr, string) must be a named std::function, not a lambda written in the call.
detail::WaitAwaiter wait_until(std::function<bool()> pred);

}  // namespace engine
