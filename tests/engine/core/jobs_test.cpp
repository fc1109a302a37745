/*
 * Exercises the worker pool: blocking parallel loops, background jobs, jobs that run only when
 * waited for, and batches kept in order. Work started in the background is followed through a
 * JobHandle, which can be polled with Done and Failure or waited on. Wait may run unstarted work
 * on the calling thread, and it rethrows what the work threw. Several tests depend on thread
 * identity or timing, so the sleeps and the choice between atomic and plain counters matter.
 */
#include "engine/core/jobs.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace eng {
namespace {

TEST(Jobs, ParallelForVisitsEveryIndexOnce) {
    // The counts cover an empty range, ranges smaller than one batch of 64, and sizes that leave a
    // partial last batch.
    for (int count : {0, 1, 7, 1000, 1001}) {
        // Atomic, because an index visited twice could be visited by two threads at once; a plain
        // counter would then be a data race.
        std::vector<std::atomic<int>> visits(static_cast<std::size_t>(count));
        ParallelFor(count, 64, [&](int i) { visits[static_cast<std::size_t>(i)].fetch_add(1); });
        for (int i = 0; i < count; ++i) ASSERT_EQ(visits[static_cast<std::size_t>(i)].load(), 1) << count << " " << i;
    }
}

TEST(Jobs, BatchesHaveTheGivenSize) {
    std::mutex mutex;
    std::vector<std::pair<int, int>> batches;
    // Batches may run at the same time and finish in any order, hence the lock here and the sort
    // before comparing. The last batch is cut to the 50 items that remain.
    ParallelForBatches(250, 100, [&](int begin, int end) {
        std::lock_guard lock(mutex);
        batches.emplace_back(begin, end);
    });
    std::sort(batches.begin(), batches.end());
    EXPECT_EQ(batches, (std::vector<std::pair<int, int>>{{0, 100}, {100, 200}, {200, 250}}));
}

TEST(Jobs, ParallelForPassesOnAnException) {
    // The exception has to come out of ParallelFor on the calling thread, wherever item 57 ran.
    EXPECT_THROW(ParallelFor(100, 10,
                             [](int i) {
                                 if (i == 57) throw std::runtime_error("bad item");
                             }),
                 std::runtime_error);
}

TEST(Jobs, OrderedBatchesRunInIndexOrderOnOneThread) {
    // These vectors have no lock: the ordered batches all run on one thread, and the test reads
    // them only after Wait.
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    JobHandle job = RunBatchesInOrder(500, 16, [&](int i) {
        order.push_back(i);
        threads.push_back(std::this_thread::get_id());
    });
    job.Wait();
    ASSERT_EQ(order.size(), 500u);
    for (int i = 0; i < 500; ++i) ASSERT_EQ(order[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(std::count(threads.begin(), threads.end(), threads.front()), 500);
}

// With every worker busy, the waiter runs the work itself at once instead of
// idling until a worker is free; the workers, once free, find it taken.
TEST(Jobs, AWaiterRunsWorkNoWorkerHasStarted) {
    std::atomic<int> busy = 0;
    std::vector<JobHandle> blockers;
    // Starts WorkerCount() - 1 blockers, one fewer than the count, and then waits until all of
    // them are running. Only then is no worker left to take the job below.
    for (int i = 1; i < WorkerCount(); ++i)
        blockers.push_back(RunOnPool([&busy] {
            ++busy;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }));
    while (busy < WorkerCount() - 1) std::this_thread::yield();
    std::atomic<int> runs = 0;
    std::thread::id ranOn;
    JobHandle job = RunOnPool([&] {
        ++runs;
        ranOn = std::this_thread::get_id();
    });
    // The blockers sleep for 300 milliseconds, so Wait picks up the job itself and ranOn is this
    // thread.
    job.Wait();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    for (const JobHandle& blocker : blockers) blocker.Wait();
    // Gives the freed workers time to come across the job that was already run, so a second run
    // would show in the count.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(runs.load(), 1);
    EXPECT_TRUE(job.Done());

    JobHandle failing = RunOnPool([] { throw std::invalid_argument("no save"); });
    EXPECT_THROW(failing.Wait(), std::invalid_argument);
}

TEST(Jobs, WorkRunWhenWaitedRunsOnceOnTheWaiter) {
    // A plain int is enough, since the work runs on the thread that waits.
    int runs = 0;
    std::thread::id ranOn;
    JobHandle job = RunWhenWaited([&] {
        ++runs;
        ranOn = std::this_thread::get_id();
    });
    // Time for a worker to pick the job up by mistake; nothing may run before the first Wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(job.Done());
    job.Wait();
    // Waiting again on a finished job returns without running it a second time.
    job.Wait();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(job.Done());
    EXPECT_THROW(RunWhenWaited([] { throw std::invalid_argument("no save"); }).Wait(), std::invalid_argument);
}

TEST(Jobs, PoolWorkCanBePolledAndWaitedFor) {
    std::atomic<bool> release = false;
    // The job spins until release is set, so it cannot be done at the first check. Setting release
    // must come before Wait, or Wait would never return.
    JobHandle job = RunOnPool([&] {
        while (!release) std::this_thread::yield();
    });
    EXPECT_FALSE(job.Done());
    release = true;
    job.Wait();
    EXPECT_TRUE(job.Done());
    EXPECT_FALSE(job.Failure());
    // A handle with no job behind it counts as done, so a poll on it ends at once.
    EXPECT_TRUE(JobHandle().Done());
}

TEST(Jobs, PoolWorkCarriesItsException) {
    JobHandle job = RunOnPool([] { throw std::invalid_argument("no save"); });
    while (!job.Done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Polling alone is enough to see the failure; the exception stays stored until Wait throws it.
    EXPECT_TRUE(job.Failure());
    EXPECT_THROW(job.Wait(), std::invalid_argument);
}

/// Processor time this process has used, user and system, in seconds.
double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    // RUSAGE_SELF adds up all threads of the process, so workers that spin are counted even while
    // this thread sleeps.
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// As in the game: a short parallel pass every few milliseconds. Between them
// the workers sleep, so the process uses a fraction of one core, not a core
// per worker spinning for the next pass.
TEST(Jobs, WorkersSleepBetweenPasses) {
    std::vector<float> values(4096, 1.0f);
    const auto pass = [&] { ParallelFor(4096, 256, [&](int i) { values[static_cast<std::size_t>(i)] *= 1.0001f; }); };
    // One pass before measuring keeps any first-use cost out of the figures.
    pass();
    const double before = ProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 60; ++round) {
        pass();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Sixty sleeps of 5 milliseconds make the wall time at least 0.3 seconds, which allows at
    // least 0.15 seconds of processor time. A single worker spinning throughout would use about
    // the whole wall time and fail.
    EXPECT_LT(ProcessorSeconds() - before, 0.5 * wall);
}

TEST(Jobs, ParallelLoopsNestInsidePoolWork) {
    std::atomic<int> visits = 0;
    // The inner loop blocks a pool thread while it needs the pool itself, so it must be able to
    // finish even if no other worker is free.
    JobHandle job = RunOnPool([&] { ParallelFor(1000, 10, [&](int) { visits.fetch_add(1); }); });
    job.Wait();
    EXPECT_EQ(visits.load(), 1000);
}

}  // namespace
}  // namespace eng
