#pragma once

#include <exception>
#include <functional>
#include <memory>

namespace eng {

/// Work handed to the thread pool. The main loop polls `Done()` once a
/// frame; `Wait()` blocks and passes on an exception the work threw, and runs
/// the work itself when no worker has started it yet. An empty handle counts
/// as done. Dropping a handle does not cancel the work.
class JobHandle final {
public:
    struct State;

    JobHandle() = default;
    explicit JobHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool Done() const;
    void Wait() const;
    /// The exception the work ended with, once it is done; null otherwise.
    std::exception_ptr Failure() const;

private:
    std::shared_ptr<State> state_;
};

/// Threads the pool runs on, the calling thread included.
int WorkerCount();

/// Calls `body(begin, end)` for the batches [0, batch), [batch, 2 batch), ...
/// of `count` items, spread over the pool; returns when all are done. Batches
/// run in no set order, so each must touch only its own items. The first
/// exception thrown is passed on.
void ParallelForBatches(int count, int batch, const std::function<void(int begin, int end)>& body);

/// `fn(index)` for every index below `count`, in batches of `batch`.
template <class F>
void ParallelFor(int count, int batch, F&& fn) {
    ParallelForBatches(count, batch, [&fn](int begin, int end) {
        for (int i = begin; i < end; ++i) fn(i);
    });
}

/// `fn(index)` for every index below `count`, one after another in index
/// order on a single thread (a worker, or the waiter): for passes whose
/// result depends on order, so that a seed fixes a run.
JobHandle RunBatchesInOrder(int count, int batch, std::function<void(int index)> fn);

/// Runs `work` on a pool thread.
JobHandle RunOnPool(std::function<void()> work);

/// Work too short to be worth waking a worker for (waking one can cost the
/// caller its core): it runs on the thread that first waits for it.
JobHandle RunWhenWaited(std::function<void()> work);

}  // namespace eng
