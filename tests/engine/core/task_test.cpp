/*
 * Checks how coroutine tasks, the thread pool and the engine loop work together. Completing a
 * source does not run the awaiting coroutine; a later Runtime::Step does, so the tests complete,
 * step and then look. Delays follow engine steps and need no sleeping, while pool work takes real
 * time and goes through StepUntil. The runtime is shared by the tests in the process, so times are
 * compared with one taken at the start, not with absolute values.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/scene/runtime.h"

namespace eng {
namespace {

// Steps until the condition holds; pool work takes real time.
template <class F>
bool StepUntil(F done, int limit = 2000) {
    // With the default limit this gives up after at least two seconds. The condition is asked once
    // more at the end, so one met by the last step still counts.
    for (int i = 0; i < limit && !done(); ++i) {
        Runtime::Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// Collects error messages while it lives. Its address is both the subscription key and the
// lambda's capture, so it must stay where it was built, and the destructor must unsubscribe before
// lines goes away.
struct ErrorLog {
    std::vector<std::string> lines;
    ErrorLog() {
        Log::OnMessage.Add(this, [this](LogLevel level, std::string_view message) {
            if (level == LogLevel::Error) lines.emplace_back(message);
        });
    }
    ~ErrorLog() { Log::OnMessage.RemoveAll(this); }
};

// The source is taken by value, so the coroutine frame owns a copy across the suspension. The
// journal is only referenced and must outlive the frame.
Task<int> Twice(TaskCompletionSource<int> source, std::vector<std::string>& journal) {
    journal.push_back("before");
    int value = co_await source.GetTask();
    journal.push_back("after");
    co_return value * 2;
}

TEST(Task, StartsEagerlyAndContinuesOnTheMainLoopNotInsideTheCompletion) {
    std::vector<std::string> journal;
    TaskCompletionSource<int> source;
    Task<int> task = Twice(source, journal);
    EXPECT_EQ(journal, std::vector<std::string>{"before"});

    EXPECT_TRUE(source.SetResult(21));
    // The first result wins: 5 is refused, and the task later returns 21 * 2 = 42.
    EXPECT_FALSE(source.SetResult(5));
    EXPECT_EQ(journal, std::vector<std::string>{"before"});
    EXPECT_FALSE(task.Done());

    Runtime::Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"before", "after"}));
    ASSERT_TRUE(task.Done());
    EXPECT_EQ(task.Result(), 42);
}

TEST(Task, CompletionFromAnotherThreadResumesOnTheMainThread) {
    TaskCompletionSource<int> source;
    std::thread::id resumedOn;
    // The coroutine reaches its captures through the closure object, so the closure needs a name
    // that outlives the task; calling a temporary lambda would leave them dangling after the first
    // suspension.
    auto body = [&]() -> Task<void> {
        co_await source.GetTask();
        resumedOn = std::this_thread::get_id();
    };
    Task<void> task = body();
    // Joining first means the completion has already happened on the other thread before the loop
    // takes its first step.
    std::thread([source] { source.SetResult(1); }).join();
    EXPECT_TRUE(StepUntil([&] { return task.Done(); }));
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

Task<int> Throws(Task<void> before) {
    co_await before;
    throw std::runtime_error("broken");
}

TEST(Task, ExceptionsReachTheAwaiterAndResult) {
    TaskCompletionSource<void> gate;
    Task<int> failing = Throws(gate.GetTask());
    auto catcher = [](Task<int> inner) -> Task<std::string> {
        try {
            co_await inner;
        } catch (const std::runtime_error& error) {
            co_return error.what();
        }
        co_return "nothing";
    };
    Task<std::string> caught = catcher(failing);
    // logic_error and runtime_error are unrelated types, so asking too early cannot be confused
    // with the task's own failure.
    EXPECT_THROW(failing.Result(), std::logic_error);  // not finished yet
    gate.SetResult();
    // One step carries the failure through both coroutines: the gate resumes Throws, and its
    // exception resumes the catcher.
    Runtime::Step();
    ASSERT_TRUE(caught.Done());
    EXPECT_EQ(caught.Result(), "broken");
    EXPECT_TRUE(failing.Failed());
    EXPECT_THROW(failing.Result(), std::runtime_error);
}

TEST(Task, AFailureNobodyObservesIsLoggedAndAnObservedOneIsNot) {
    ErrorLog log;
    {
        TaskCompletionSource<void> gate;
        Throws(gate.GetTask());  // dropped at once; the frame runs on
        gate.SetResult();
        Runtime::Step();
    }
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("broken"), std::string::npos);

    log.lines.clear();
    {
        TaskCompletionSource<void> gate;
        Task<int> held = Throws(gate.GetTask());
        gate.SetResult();
        Runtime::Step();
        // Asking Failed() counts as observing, so nothing is logged when held is destroyed at the
        // end of the block.
        EXPECT_TRUE(held.Failed());
    }
    EXPECT_TRUE(log.lines.empty());
    // No coroutine frame may be left over, including that of the task dropped above.
    EXPECT_EQ(detail::LiveFrames(), 0);
}

TEST(Task, WhenAllKeepsTheOrderOfTheTasksNotOfTheirCompletion) {
    TaskCompletionSource<int> a, b, c;
    Task<std::vector<int>> all = WhenAll(std::vector<Task<int>>{a.GetTask(), b.GetTask(), c.GetTask()});
    c.SetResult(3);
    Runtime::Step();
    b.SetResult(2);
    EXPECT_FALSE(all.Done());
    a.SetResult(1);
    Runtime::Step();
    ASSERT_TRUE(all.Done());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

    TaskCompletionSource<void> first;
    TaskCompletionSource<std::string> second;
    Task<void> mixed = WhenAll(first.GetTask(), second.GetTask());
    // A failure does not cut the wait short: mixed stays unfinished until first completes too, and
    // only then rethrows.
    second.SetException(std::runtime_error("second"));
    Runtime::Step();
    EXPECT_FALSE(mixed.Done());
    first.SetResult();
    Runtime::Step();
    EXPECT_THROW(mixed.Result(), std::runtime_error);
}

TEST(Task, DelayCountsEngineSteps) {
    double start = Runtime::Now();
    double resumedAt = -1;
    auto body = [&]() -> Task<void> {
        co_await Delay(0.5);
        resumedAt = Runtime::Now();
    };
    Task<void> task = body();
    // Thirty steps make half a second, at 60 a second. After 29 only about 0.483 s have passed, so
    // the task must still wait.
    Runtime::Advance(29);
    EXPECT_FALSE(task.Done());
    Runtime::Advance(1);
    EXPECT_TRUE(task.Done());
    EXPECT_NEAR(resumedAt - start, 0.5, 1e-9);
}

// At 60 steps a second 0.2 s is 12 steps. Start times are inexact sums of 1/60, so a careless
// comparison could give 11 or 13 at some of them; sixty starting points cover a whole second. The
// cap of 30 ends the loop if the delay never fires.
TEST(Task, ADelayLastsAsManyStepsWhicheverStepItBegins) {
    for (int offset = 0; offset < 60; ++offset) {
        Runtime::Step();
        bool resumed = false;
        auto body = [&]() -> Task<void> {
            co_await Delay(0.2);
            resumed = true;
        };
        Task<void> task = body();
        int steps = 0;
        while (!resumed && steps < 30) {
            Runtime::Step();
            ++steps;
        }
        EXPECT_EQ(steps, 12) << "begun " << offset << " steps on";
    }
}

TEST(Task, RunOnPoolWorksOffTheMainThreadAndCompletesOnIt) {
    std::thread::id workedOn;
    Task<int> sum = RunOnPool([&workedOn] {
        // Written on the pool thread and read only after sum is done, so the two accesses do not
        // overlap.
        workedOn = std::this_thread::get_id();
        return 7;
    });
    Task<void> failing = RunOnPool([] { throw std::runtime_error("disk"); });
    EXPECT_TRUE(StepUntil([&] { return sum.Done() && failing.Done(); }));
    EXPECT_NE(workedOn, std::this_thread::get_id());
    EXPECT_EQ(sum.Result(), 7);
    EXPECT_THROW(failing.Result(), std::runtime_error);
}

TEST(Task, QuittingWaitsForOutsideWorkButNotForever) {
    Task<int> slow = RunOnPool([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return 1;
    });
    EXPECT_TRUE(Runtime::HasPendingWork());
    // Returns only once the 50 ms job has finished and its task is complete, without a Step from
    // the test.
    Runtime::NotifyQuit();
    EXPECT_TRUE(slow.Done());

    // Nothing ever completes this source, and quitting must still return in bounded time.
    TaskCompletionSource<void> never;
    auto started = std::chrono::steady_clock::now();
    Runtime::NotifyQuit();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_FALSE(never.Done());
}

class Waiter final : public Component {
public:
    Task<int> task;
    int seen = 0;
    Routine Wait() {
        co_await Finished(task);
        seen = task.Result();
    }
};
// Runs during static initialisation, so the class is registered before a test adds the component.
const auto registeredWaiter = RegisterClass<Waiter>("TestTaskWaiter");

TEST(Task, ARoutineCanWaitForATask) {
    Runtime::ResetActive();
    Waiter& waiter = Runtime::Active().CreateObject("W").Add<Waiter>();
    TaskCompletionSource<int> source;
    waiter.task = source.GetTask();
    waiter.StartRoutine(waiter.Wait());
    Runtime::Step();
    // The routine has started but is parked on the unfinished task, so seen keeps its initial 0.
    EXPECT_EQ(waiter.seen, 0);
    source.SetResult(9);
    Runtime::Advance(2);
    EXPECT_EQ(waiter.seen, 9);
}

}  // namespace
}  // namespace eng
