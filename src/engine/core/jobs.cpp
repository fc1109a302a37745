#include "engine/core/jobs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include <tbb/global_control.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

namespace eng {

struct JobHandle::State {
    std::atomic<bool> done = false;
    std::exception_ptr failure;
    std::mutex mutex;
    std::condition_variable finished;
};

namespace {

tbb::task_arena& Arena() {
    static tbb::task_arena arena;
    return arena;
}

void Finish(JobHandle::State& state, std::exception_ptr failure) {
    {
        std::lock_guard lock(state.mutex);
        state.failure = std::move(failure);
        state.done.store(true, std::memory_order_release);
    }
    state.finished.notify_all();
}

}  // namespace

bool JobHandle::Done() const { return !state_ || state_->done.load(std::memory_order_acquire); }

void JobHandle::Wait() const {
    if (!state_) return;
    std::unique_lock lock(state_->mutex);
    state_->finished.wait(lock, [this] { return state_->done.load(std::memory_order_acquire); });
    if (state_->failure) std::rethrow_exception(state_->failure);
}

std::exception_ptr JobHandle::Failure() const {
    if (!Done() || !state_) return nullptr;
    std::lock_guard lock(state_->mutex);
    return state_->failure;
}

int WorkerCount() { return Arena().max_concurrency(); }

void ParallelForBatches(int count, int batch, const std::function<void(int begin, int end)>& body) {
    if (count <= 0) return;
    batch = std::max(batch, 1);
    const int batches = (count + batch - 1) / batch;
    Arena().execute([&] {
        tbb::parallel_for(0, batches, [&](int index) {
            const int begin = index * batch;
            body(begin, std::min(begin + batch, count));
        });
    });
}

JobHandle RunOnPool(std::function<void()> work) {
    auto state = std::make_shared<JobHandle::State>();
    Arena().enqueue([state, work = std::move(work)] {
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        Finish(*state, failure);
    });
    return JobHandle(state);
}

JobHandle RunBatchesInOrder(int count, int /*batch*/, std::function<void(int index)> fn) {
    // One task for all batches: the order is the index order whatever the
    // batch size, which only matters to `ParallelFor`.
    return RunOnPool([count, fn = std::move(fn)] {
        for (int i = 0; i < count; ++i) fn(i);
    });
}

}  // namespace eng
