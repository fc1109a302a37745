#include "engine/core/jobs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

struct JobHandle::State {
    /// Set by whoever runs the work: a worker, or a waiter that got there first.
    std::atomic<bool> claimed = false;
    std::function<void()> work;
    std::atomic<bool> done = false;
    std::exception_ptr failure;
    std::mutex mutex;
    std::condition_variable finished;
};

namespace {

/// A fixed set of worker threads over one queue. A worker with nothing to do
/// sleeps on the queue's condition until work is pushed: a phone's game must
/// not burn its battery between frames, so nobody spins.
class Pool final {
public:
    Pool() {
        // The caller of a parallel loop works too. A frame's jobs are short,
        // and beyond a few threads waking them costs more than it gains.
        const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
        const unsigned workers = std::clamp(hardware, 2u, 4u) - 1;
        for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
    }

    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    int Threads() const { return static_cast<int>(threads_.size()) + 1; }

    void Push(std::function<void()> work, int copies = 1) {
        {
            std::lock_guard lock(mutex_);
            for (int i = 0; i < copies; ++i) queue_.push_back(work);
        }
        if (copies == 1)
            wake_.notify_one();
        else
            wake_.notify_all();
    }

private:
    void Work() {
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (queue_.empty()) return;
                work = std::move(queue_.front());
                queue_.pop_front();
            }
            work();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

Pool& ThePool() {
    // Never destroyed: work may still be queued while statics go away at exit.
    static Pool* pool = new Pool();
    return *pool;
}

void Finish(JobHandle::State& state, std::exception_ptr failure) {
    {
        std::lock_guard lock(state.mutex);
        state.failure = std::move(failure);
        state.done.store(true, std::memory_order_release);
    }
    state.finished.notify_all();
}

/// Runs the work unless someone else has taken it; whether this call did.
bool Claim(JobHandle::State& state) {
    if (state.claimed.exchange(true, std::memory_order_acq_rel)) return false;
    // Let go of what the work holds as soon as it has run.
    const std::function<void()> work = std::move(state.work);
    std::exception_ptr failure;
    try {
        work();
    } catch (...) {
        failure = std::current_exception();
    }
    Finish(state, failure);
    return true;
}

/// One parallel loop: whoever joins claims the next batch until none is left;
/// the caller waits for the last batch to end, not for helpers that came late.
struct Loop {
    const std::function<void(int, int)>* body = nullptr;
    int count = 0;
    int batch = 1;
    int batches = 0;
    std::atomic<int> next = 0;
    std::atomic<int> finished = 0;
    std::mutex mutex;
    std::condition_variable allDone;
    std::exception_ptr failure;

    void Join() {
        for (int index = next.fetch_add(1); index < batches; index = next.fetch_add(1)) {
            const int begin = index * batch;
            try {
                (*body)(begin, std::min(begin + batch, count));
            } catch (...) {
                std::lock_guard lock(mutex);
                if (!failure) failure = std::current_exception();
            }
            if (finished.fetch_add(1) + 1 == batches) {
                std::lock_guard lock(mutex);
                allDone.notify_all();
            }
        }
    }
};

}  // namespace

bool JobHandle::Done() const { return !state_ || state_->done.load(std::memory_order_acquire); }

// Work that no worker has picked up yet is run here: the waiter would only
// sit idle until a worker woke (late, on a busy device), and the result is
// the same on any thread.
// Work under way on a worker is waited for a short while awake, since the
// frame's passes end within a fraction of a millisecond and a thread put to
// sleep may get its core back much later on a busy device; longer work is
// slept through.
void JobHandle::Wait() const {
    if (!state_) return;
    if (!Claim(*state_)) {
        using Clock = std::chrono::steady_clock;
        const auto until = Clock::now() + std::chrono::microseconds(300);
        for (int round = 0; !state_->done.load(std::memory_order_acquire); ++round)
            if (round % 64 == 63 && Clock::now() > until) break;
    }
    std::unique_lock lock(state_->mutex);
    state_->finished.wait(lock, [this] { return state_->done.load(std::memory_order_acquire); });
    if (state_->failure) std::rethrow_exception(state_->failure);
}

std::exception_ptr JobHandle::Failure() const {
    if (!Done() || !state_) return nullptr;
    std::lock_guard lock(state_->mutex);
    return state_->failure;
}

int WorkerCount() { return ThePool().Threads(); }

void ParallelForBatches(int count, int batch, const std::function<void(int begin, int end)>& body) {
    if (count <= 0) return;
    batch = std::max(batch, 1);
    const int batches = (count + batch - 1) / batch;
    if (batches == 1 || WorkerCount() == 1) {
        for (int begin = 0; begin < count; begin += batch) body(begin, std::min(begin + batch, count));
        return;
    }
    auto loop = std::make_shared<Loop>();
    loop->body = &body;
    loop->count = count;
    loop->batch = batch;
    loop->batches = batches;
    // Helpers hold the loop, so one that starts after the caller has left
    // finds no batch and ends without touching `body`.
    ThePool().Push([loop] { loop->Join(); }, std::min(batches, WorkerCount()) - 1);
    loop->Join();
    std::unique_lock lock(loop->mutex);
    loop->allDone.wait(lock, [&] { return loop->finished.load() == batches; });
    if (loop->failure) std::rethrow_exception(loop->failure);
}

JobHandle RunOnPool(std::function<void()> work) {
    auto state = std::make_shared<JobHandle::State>();
    state->work = std::move(work);
    ThePool().Push([state] { Claim(*state); });
    return JobHandle(state);
}

JobHandle RunWhenWaited(std::function<void()> work) {
    auto state = std::make_shared<JobHandle::State>();
    state->work = std::move(work);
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
