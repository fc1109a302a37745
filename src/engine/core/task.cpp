/*
 * Moves the resumption of waiting coroutines onto the main loop: completions and expired delays
 * hand a closure to Runtime::Post instead of resuming directly. Delays wait in an unlocked timer
 * list that a hook scans after update, while pool jobs pass through a locked queue to worker
 * threads. An atomic count of unfinished outside work is reported to Runtime as a pending check.
 */
#include "engine/core/task.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <thread>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"

namespace eng {

namespace {

// Static initialisation runs on the main thread.
const std::thread::id mainThread = std::this_thread::get_id();

std::atomic<int> liveFrames{0};
std::atomic<int> pendingExternal{0};

struct Timer {
    double due;
    std::coroutine_handle<> waiter;
};

std::vector<Timer>& Timers() {
    static auto* timers = new std::vector<Timer>();
    return *timers;
}

// The stable partition gathers due timers at the back without reordering them, so delays ending in
// the same step are posted in the order they began.
void ResumeDueTimers() {
    auto& timers = Timers();
    double now = Runtime::Now();
    // A little slack for the rounding of sums of seconds, so that a delay
    // lasts as many steps whichever step it began at.
    auto due =
        std::stable_partition(timers.begin(), timers.end(), [now](const Timer& t) { return t.due > now + TimeSlack; });
    // Posted, not resumed here: a resumed coroutine could start another delay and push into the
    // vector being walked.
    for (auto it = due; it != timers.end(); ++it) {
        std::coroutine_handle<> waiter = it->waiter;
        Runtime::Post([waiter] { waiter.resume(); });
    }
    timers.erase(due, timers.end());
}

// A few workers; jobs are file and network work, not number crunching. The
// pool is never torn down: its threads end with the process.
class WorkerPool final {
public:
    WorkerPool() {
        // Sixteen hardware threads give 4 workers, twelve give 3; an unknown count is reported as
        // 0 and gives 2.
        unsigned count = std::clamp(std::thread::hardware_concurrency() / 4, 2u, 4u);
        for (unsigned i = 0; i < count; ++i) std::thread([this] { Work(); }).detach();
    }

    void Submit(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

private:
    void Work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !jobs_.empty(); });
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Runs outside the lock so that others can submit and fetch jobs meanwhile. A job must
            // not throw: an exception leaving a thread ends the process.
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
};

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

struct DelayAwaiter {
    double due;
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> waiter) const { Timers().push_back({due, waiter}); }
    void await_resume() const {}
};

const bool registered = [] {
    Runtime::Hook(Phase::AfterUpdate, ResumeDueTimers);
    Runtime::AddPendingCheck([] { return pendingExternal.load() > 0; });
    return true;
}();

}  // namespace

namespace detail {

TaskStateBase::~TaskStateBase() {
    // A source dropped before completion still counts as pending; a completed one was already
    // subtracted in Finish.
    if (external_ && !Done()) --pendingExternal;
    if (error_ && !observed_.load(std::memory_order_relaxed)) {
        std::string message = "a task failed and nobody awaited it: " + Describe(error_);
        if (std::this_thread::get_id() == mainThread)
            LogError(message);
        else
            Runtime::Post([message] { LogError(message); });
    }
}

bool TaskStateBase::Await(std::coroutine_handle<> waiter) {
    // CompleteWith takes the same lock, so a waiter either joins the list it swaps out or sees
    // Done here; no wake-up is lost.
    std::lock_guard lock(mutex_);
    if (Done()) return false;
    waiters_.push_back(waiter);
    return true;
}

bool TaskStateBase::Fail(std::exception_ptr error) {
    return CompleteWith([&] { error_ = std::move(error); });
}

void TaskStateBase::MarkExternal() {
    // A plain bool, so it must be set before the state is shared between threads.
    external_ = true;
    ++pendingExternal;
}

void TaskStateBase::Finish(std::vector<std::coroutine_handle<>>& waiters) {
    if (external_) --pendingExternal;
    for (std::coroutine_handle<> waiter : waiters) Runtime::Post([waiter] { waiter.resume(); });
}

void CountFrame(int delta) { liveFrames += delta; }
int LiveFrames() { return liveFrames.load(); }

void SubmitToPool(std::function<void()> job) {
    static auto* pool = new WorkerPool();
    pool->Submit(std::move(job));
}

void PostToMainLoop(std::function<void()> work) { Runtime::Post(std::move(work)); }

}  // namespace detail

// The body starts eagerly, so time counts from the call; even zero seconds suspends until a timer
// scan.
Task<void> Delay(double seconds) { co_await DelayAwaiter{Runtime::Now() + seconds}; }

}  // namespace eng
