#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/routine.h"

namespace eng {

template <class T>
class Task;
template <class T>
class TaskCompletionSource;

namespace detail {

/// What every task shares with its awaiters, whatever its result type. A
/// completion may come from any thread; the waiting coroutines are always
/// resumed on the main loop.
class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    virtual ~TaskStateBase();

    bool Done() const { return done_.load(std::memory_order_acquire); }
    /// The stored failure, marking it as seen by someone.
    std::exception_ptr TakeError() {
        observed_.store(true, std::memory_order_relaxed);
        return error_;
    }
    bool HasError() const { return Done() && error_ != nullptr; }

    /// Registers a coroutine to resume once the task is done; false when it
    /// is done already (the caller then goes on at once).
    bool Await(std::coroutine_handle<> waiter);

    /// Completes with a failure; false when already complete.
    bool Fail(std::exception_ptr error);
    /// Counts this task as outside work that quitting waits for.
    void MarkExternal();

protected:
    /// Runs `store` and marks the task done, once; resumes the waiters.
    template <class F>
    bool CompleteWith(F&& store) {
        std::vector<std::coroutine_handle<>> waiters;
        {
            std::lock_guard lock(mutex_);
            if (Done()) return false;
            store();
            done_.store(true, std::memory_order_release);
            waiters.swap(waiters_);
        }
        Finish(waiters);
        return true;
    }

    std::mutex mutex_;
    std::exception_ptr error_;

private:
    void Finish(std::vector<std::coroutine_handle<>>& waiters);

    std::atomic<bool> done_{false};
    std::atomic<bool> observed_{false};
    bool external_ = false;
    std::vector<std::coroutine_handle<>> waiters_;
};

template <class T>
class TaskState final : public TaskStateBase {
public:
    template <class U>
    bool Succeed(U&& value) {
        return CompleteWith([&] { value_.emplace(std::forward<U>(value)); });
    }
    const T& Value() const { return *value_; }

private:
    std::optional<T> value_;
};

template <>
class TaskState<void> final : public TaskStateBase {
public:
    bool Succeed() {
        return CompleteWith([] {});
    }
};

/// Live coroutine frames of tasks (frames free themselves at their end).
void CountFrame(int delta);
int LiveFrames();
/// Runs `job` on a worker thread.
void SubmitToPool(std::function<void()> job);
/// Runs `work` at the next finished-tasks point of the main loop.
void PostToMainLoop(std::function<void()> work);

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    TaskPromiseBase() { CountFrame(1); }
    ~TaskPromiseBase() { CountFrame(-1); }

    Task<T> get_return_object();
    // Eager: the body runs inside the call that makes the task.
    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { state->Fail(std::current_exception()); }

    // The frame owns itself: it frees itself at its end, whoever still holds
    // the task.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> handle) noexcept {
            handle.destroy();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    template <class U>
    void return_value(U&& value) {
        this->state->Succeed(std::forward<U>(value));
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    void return_void() { state->Succeed(); }
};

}  // namespace detail

/// An asynchronous operation with a result, written as a coroutine
/// (`co_await`, `co_return`).
///
/// A task starts at once and runs inside the call that makes it up to its
/// first wait. It goes on on the main loop, at the finished-tasks point of a
/// step, never on the thread that completed what it waited for. It runs to
/// its end even when nobody holds it; a failure that nobody awaits or reads
/// is then logged as an error. Awaiting a failed task rethrows its exception.
///
/// Tasks outlive scenes and popups: a scene may be unloaded while a task is
/// suspended. Copy what the task needs (values, `Ref`s) into locals or by-value
/// parameters before the first `co_await`, and test `Ref`s after each one;
/// reference parameters and captured `this` may dangle by then.
///
/// A `Task` is a shared handle: copies refer to the same operation.
template <class T = void>
class Task final {
public:
    using promise_type = detail::TaskPromise<T>;
    using State = detail::TaskState<T>;

    /// An empty handle: not valid, never done.
    Task() = default;

    bool Valid() const { return state_ != nullptr; }
    bool Done() const { return state_ && state_->Done(); }
    /// Done with an exception; reading it counts as observing the failure.
    bool Failed() const {
        if (!state_ || !state_->Done()) return false;
        return state_->TakeError() != nullptr;
    }
    /// The result; rethrows the task's exception, and throws std::logic_error
    /// while the task is not done.
    decltype(auto) Result() const {
        if (!Done()) throw std::logic_error("the result of an unfinished task was read");
        if (std::exception_ptr error = state_->TakeError()) std::rethrow_exception(error);
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(state_->Value());
    }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const { return state->Done(); }
        bool await_suspend(std::coroutine_handle<> waiter) { return state->Await(waiter); }
        T await_resume() const {
            if (std::exception_ptr error = state->TakeError()) std::rethrow_exception(error);
            if constexpr (!std::is_void_v<T>) return state->Value();
        }
    };
    Awaiter operator co_await() const {
        if (!state_) throw std::logic_error("an empty task was awaited");
        return Awaiter{state_};
    }

private:
    friend struct detail::TaskPromiseBase<T>;
    friend class TaskCompletionSource<T>;
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
};

template <class T>
Task<T> detail::TaskPromiseBase<T>::get_return_object() {
    return Task<T>(state);
}

/// Completes a task from a callback (a reply, a button, another thread).
/// The first SetResult or SetException wins; later ones return false.
/// Quitting waits, for a bounded time, for sources that are not complete.
template <class T = void>
class TaskCompletionSource final {
public:
    TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) { state_->MarkExternal(); }

    Task<T> GetTask() const { return Task<T>(state_); }
    bool Done() const { return state_->Done(); }

    template <class U = T>
    requires(!std::is_void_v<U>) bool SetResult(std::type_identity_t<U> value) const {
        return state_->Succeed(std::move(value));
    }
    template <class U = T>
    requires std::is_void_v<U>
    bool SetResult() const { return state_->Succeed(); }
    bool SetException(std::exception_ptr error) const { return state_->Fail(std::move(error)); }
    template <class E>
    requires(!std::is_same_v<std::decay_t<E>, std::exception_ptr>) bool SetException(E&& error) const {
        return SetException(std::make_exception_ptr(std::forward<E>(error)));
    }

private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

/// Completes after `seconds` of engine time (which runs while the game clock
/// is paused), at the finished-tasks point of a step.
Task<void> Delay(double seconds);

/// Runs `work` on a worker thread; the task completes on the main loop with
/// its result or its exception. `work` must not touch scene objects.
template <class F>
auto RunOnPool(F work) -> Task<std::invoke_result_t<F&>> {
    using R = std::invoke_result_t<F&>;
    TaskCompletionSource<R> source;
    detail::SubmitToPool([source, work = std::move(work)]() mutable {
        std::function<void()> finish;
        try {
            if constexpr (std::is_void_v<R>) {
                work();
                finish = [source] { source.SetResult(); };
            } else {
                finish = [source, result = work()]() mutable { source.SetResult(std::move(result)); };
            }
        } catch (...) {
            finish = [source, error = std::current_exception()] { source.SetException(error); };
        }
        detail::PostToMainLoop(std::move(finish));
    });
    return source.GetTask();
}

/// Waits for every task; the results come in the order of the tasks. The
/// first failure in that order is rethrown once all are done.
template <class T>
Task<std::conditional_t<std::is_void_v<T>, void, std::vector<T>>> WhenAll(std::vector<Task<T>> tasks) {
    std::exception_ptr first;
    if constexpr (std::is_void_v<T>) {
        for (Task<T>& task : tasks) {
            try {
                co_await task;
            } catch (...) {
                if (!first) first = std::current_exception();
            }
        }
        if (first) std::rethrow_exception(first);
    } else {
        std::vector<T> results;
        results.reserve(tasks.size());
        for (Task<T>& task : tasks) {
            try {
                results.push_back(co_await task);
            } catch (...) {
                if (!first) first = std::current_exception();
            }
        }
        if (first) std::rethrow_exception(first);
        co_return results;
    }
}

/// Waits for tasks of any result types; read each result from its own task.
template <class... Ts>
requires(sizeof...(Ts) > 1) Task<void> WhenAll(Task<Ts>... tasks) {
    std::exception_ptr first;
    auto wait = [&first](auto& task) -> Task<void> {
        try {
            co_await task;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    };
    (co_await wait(tasks), ...);
    if (first) std::rethrow_exception(first);
}

/// A routine's wait for a task: `co_await Finished(task);` then read
/// `task.Result()`.
template <class T>
Until Finished(Task<T> task) {
    return Until{[task] { return task.Done(); }};
}

}  // namespace eng
