#pragma once
#include <exception>
#include <memory>
#include <utility>

#include "platform/core/CoroutineSupport.hpp"

namespace platform {

class LoadOperation;

// What a suspended routine waits for; the scene's scheduler reads it after each resume.
struct RoutineWait {
    enum class Kind { Frame, Seconds, Until } kind = Kind::Frame;
    double seconds = 0.0;                     // Seconds: scaled seconds from the moment of waiting
    std::shared_ptr<const LoadOperation> op;  // Until: resumes once op->done()
};

// A timed sequence: a C++20 coroutine returned by a component member and started with
// Component::startRoutine. It runs at once up to its first wait.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    void resume() {
        if (handle_ && !handle_.done()) handle_.resume();
    }
    const RoutineWait& wait() const { return handle_.promise().wait; }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaitable {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resume after `seconds` of scaled time (stands still while the time scale is 0).
inline detail::WaitAwaitable waitSeconds(double seconds) {
    return {RoutineWait{RoutineWait::Kind::Seconds, seconds, nullptr}};
}
// Resume on the next frame.
inline detail::WaitAwaitable nextFrame() {
    return {RoutineWait{RoutineWait::Kind::Frame, 0.0, nullptr}};
}
// Resume once an asynchronous scene load is done.
inline detail::WaitAwaitable until(std::shared_ptr<const LoadOperation> op) {
    return {RoutineWait{RoutineWait::Kind::Until, 0.0, std::move(op)}};
}

}  // namespace platform
