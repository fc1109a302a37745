#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

/// Waits a routine can `co_await`.
struct NextFrame {};
struct EndOfFrame {};
/// Engine seconds; they pass while the game clock is paused.
struct Seconds {
    double seconds;
};
struct Until {
    std::function<bool()> condition;
};

/// A routine: a coroutine owned by a component, started with
/// `StartRoutine`. It runs its first step at once, then resumes after each
/// wait; it can `co_await` another routine, which runs to its end first.
class Routine final {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        std::uint64_t frame = 0;
        double until = 0;
        std::function<bool()> condition;
        Handle child;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(Seconds wait);
        std::suspend_always await_transform(Until wait);
        std::suspend_always await_transform(Routine&& child);
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

}  // namespace eng
