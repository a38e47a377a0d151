// Tasks on the manual clock: where continuations resume, in what order, and what becomes of errors.
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "RuntimeFixture.h"
#include "runtime/Async.h"
#include "runtime/Dispatcher.h"
#include "runtime/SemaphoreSlim.h"
#include "runtime/Task.h"

namespace rt {
namespace {

class TaskTest : public test::RuntimeFixture {};

TEST_F(TaskTest, DelayResumesOnTheMainThreadWhenItsTimeHasComeAndNotAFrameBefore) {
    bool resumed = false;
    std::thread::id resumedOn;
    int frameAtResume = -1;
    auto task = Launch([&]() -> Task<> {
        co_await Delay(1000);
        resumed = true;
        resumedOn = std::this_thread::get_id();
        frameAtResume = Runtime::FrameCount();
    });
    Advance(1000 - 17);  // one frame step short
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(task.IsCompleted());
    Advance(17);
    EXPECT_TRUE(resumed);
    EXPECT_EQ(resumedOn, Runtime::MainThreadId());
    EXPECT_EQ(frameAtResume, Runtime::FrameCount());
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(TaskTest, TaskRunsSynchronouslyUntilItsFirstSuspension) {
    std::vector<std::string> steps;
    auto inner = [&]() -> Task<int> {
        steps.push_back("inner start");
        co_await Delay(20);
        steps.push_back("inner end");
        co_return 7;
    };
    auto outer = Launch([&]() -> Task<int> {
        steps.push_back("outer start");
        int v = co_await inner();
        steps.push_back("outer end");
        co_return v * 6;
    });
    steps.push_back("caller");
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start", "caller"}));
    Advance(40);
    EXPECT_EQ(steps.back(), "outer end");
    EXPECT_EQ(outer.Result(), 42);
}

TEST_F(TaskTest, ScaledDelayFollowsTheTimeScale) {
    bool scaledDone = false, unscaledDone = false;
    Runtime::SetTimeScale(0.5f);
    auto a = Launch([&]() -> Task<> { co_await DelayScaled(1000); scaledDone = true; });
    auto b = Launch([&]() -> Task<> { co_await Delay(1000); unscaledDone = true; });
    Advance(1000);
    EXPECT_TRUE(unscaledDone);
    EXPECT_FALSE(scaledDone);
    Advance(1000);
    EXPECT_TRUE(scaledDone);
}

TEST_F(TaskTest, ContinuationAfterRunOnWorkerRunsOnTheMainThread) {
    std::thread::id workerThread, continuationThread;
    auto task = Launch([&]() -> Task<int> {
        int v = co_await RunOnWorker([&] {
            workerThread = std::this_thread::get_id();
            return 5;
        });
        continuationThread = std::this_thread::get_id();
        co_return v + 1;
    });
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
    EXPECT_NE(workerThread, Runtime::MainThreadId());
    EXPECT_EQ(continuationThread, Runtime::MainThreadId());
    EXPECT_EQ(task.Result(), 6);
}

TEST_F(TaskTest, WorkerExceptionSurfacesAtTheAwait) {
    std::string caught;
    auto task = Launch([&]() -> Task<> {
        try {
            co_await RunOnWorker([]() -> int { throw std::runtime_error("disk full"); });
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    });
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
    EXPECT_EQ(caught, "disk full");
}

TEST_F(TaskTest, CompletionFromAnotherThreadIsPostedToTheMainThread) {
    TaskCompletionSource<std::string> source;
    std::thread::id resumedOn;
    std::string got;
    auto task = Launch([&]() -> Task<> {
        got = co_await source.GetTask();
        resumedOn = std::this_thread::get_id();
    });
    std::thread other([&] { EXPECT_TRUE(source.TrySetResult(std::string("hello"))); });
    other.join();
    EXPECT_TRUE(got.empty()) << "must not resume on the completing thread";
    EXPECT_EQ(Dispatcher::PendingCount(), 1u);
    Frames(1);
    EXPECT_EQ(got, "hello");
    EXPECT_EQ(resumedOn, Runtime::MainThreadId());
}

TEST_F(TaskTest, CompletionSourceCompletesOnce) {
    TaskCompletionSource<int> source;
    auto task = source.GetTask();
    EXPECT_TRUE(source.TrySetResult(1));
    EXPECT_FALSE(source.TrySetResult(2));
    EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_THROW(source.SetResult(3), std::logic_error);
    EXPECT_EQ(task.Result(), 1);
}

TEST_F(TaskTest, CompletionRacesFromManyThreadsHaveOneWinner) {
    for (int round = 0; round < 20; ++round) {
        TaskCompletionSource<int> source;
        auto task = source.GetTask();
        std::atomic<int> winners{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i)
            threads.emplace_back([&, i] {
                if (source.TrySetResult(i)) ++winners;
            });
        for (auto& t : threads) t.join();
        EXPECT_EQ(winners.load(), 1);
        EXPECT_TRUE(task.IsCompleted());
    }
}

TEST_F(TaskTest, SemaphoreWakesWaitersInOrderThroughTheDispatcher) {
    SemaphoreSlim semaphore(1);
    std::vector<int> order;
    std::vector<Task<>> tasks;
    for (int i = 0; i < 3; ++i) {
        tasks.push_back(Launch([&, id = i]() -> Task<> {
            co_await semaphore.WaitAsync();
            order.push_back(id);
            co_await Delay(100);
            semaphore.Release();
        }));
    }
    EXPECT_EQ(order, std::vector<int>{0});
    EXPECT_EQ(semaphore.CurrentCount(), 0);
    Advance(100);  // 0 releases; 1 is woken by the dispatcher, not inside Release
    EXPECT_EQ(order, std::vector<int>{0});
    EXPECT_EQ(Dispatcher::PendingCount(), 1u);
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    Advance(300);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(semaphore.CurrentCount(), 1);
}

TEST_F(TaskTest, ReleaseWithoutWaitersRaisesTheCountWithoutBound) {
    SemaphoreSlim semaphore(0);
    EXPECT_EQ(semaphore.Release(3), 0);
    EXPECT_EQ(semaphore.Release(), 3);
    EXPECT_EQ(semaphore.CurrentCount(), 4);
    EXPECT_TRUE(semaphore.WaitAsync().IsCompleted());
    EXPECT_TRUE(semaphore.Wait(0));
    EXPECT_EQ(semaphore.CurrentCount(), 2);
}

TEST_F(TaskTest, SemaphoreReleasedFromWorkersHandsEveryPermitOver) {
    SemaphoreSlim semaphore(0);
    int acquired = 0;
    std::vector<Task<>> waits;
    for (int i = 0; i < 8; ++i)
        waits.push_back(Launch([&]() -> Task<> {
            co_await semaphore.WaitAsync();
            ++acquired;
        }));
    std::vector<std::thread> releasers;
    for (int i = 0; i < 4; ++i) releasers.emplace_back([&] { semaphore.Release(2); });
    for (auto& t : releasers) t.join();
    Frames(1);
    EXPECT_EQ(acquired, 8);
    EXPECT_EQ(semaphore.CurrentCount(), 0);
}

TEST_F(TaskTest, CancelledSemaphoreWaitLeavesTheQueue) {
    SemaphoreSlim semaphore(0);
    CancellationTokenSource cts;
    auto first = semaphore.WaitAsync(cts.Token());
    bool secondGot = false;
    auto second = Launch([&]() -> Task<> { co_await semaphore.WaitAsync(); secondGot = true; });
    cts.Cancel();
    EXPECT_TRUE(first.IsCanceled());
    semaphore.Release();
    Frames(1);
    EXPECT_TRUE(secondGot);
}

TEST_F(TaskTest, ExceptionInADetachedTaskReachesTheHandler) {
    std::vector<std::string> reported;
    TaskScheduler::SetUnobservedTaskExceptionHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            reported.push_back(ex.what());
        }
    });
    Launch([&]() -> Task<> {
        co_await Delay(50);
        throw std::runtime_error("lost socket");
    }).Detach();
    // An awaited failure is observed, so it is not reported.
    auto observed = Launch([&]() -> Task<> {
        try {
            co_await []() -> Task<> { throw std::runtime_error("seen"); co_return; }();
        } catch (const std::exception&) {
        }
    });
    EXPECT_TRUE(reported.empty());
    Advance(50);
    EXPECT_EQ(reported, std::vector<std::string>{"lost socket"});
}

TEST_F(TaskTest, UnobservedExceptionGoesToTheLogByDefault) {
    Launch([&]() -> Task<> { throw std::runtime_error("nobody listens"); co_return; });
    EXPECT_TRUE(HasLog(LogLevel::EXCEPTION, "nobody listens"));
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskThenRethrowsTheFirstFailure) {
    std::vector<int> done;
    auto job = [&](int ms, bool fail) -> Task<int> {
        co_await Delay(ms);
        done.push_back(ms);
        if (fail) throw std::runtime_error("failed " + std::to_string(ms));
        co_return ms;
    };
    std::vector<Task<int>> ok;
    ok.push_back(job(30, false));
    ok.push_back(job(10, false));
    auto all = WhenAll(std::move(ok));
    std::vector<Task<int>> mixed;
    mixed.push_back(job(20, true));
    mixed.push_back(job(60, false));
    auto failing = WhenAll(std::move(mixed));
    Advance(40);
    EXPECT_EQ(all.Result(), (std::vector<int>{30, 10}));
    EXPECT_FALSE(failing.IsCompleted()) << "waits for the slow task after the failure";
    Advance(40);
    ASSERT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Result(), std::runtime_error);
}

TEST_F(TaskTest, CancellingADelayCompletesItAsCancelled) {
    CancellationTokenSource cts;
    bool canceled = false;
    auto task = Launch([&]() -> Task<> {
        try {
            co_await Delay(10000, cts.Token());
        } catch (const OperationCanceledException&) {
            canceled = true;
        }
    });
    Advance(100);
    cts.Cancel();
    EXPECT_TRUE(canceled);
    CancellationTokenSource later;
    later.CancelAfter(200);
    auto delayed = Delay(5000, later.Token());
    Advance(200);
    EXPECT_TRUE(delayed.IsCanceled());
    EXPECT_TRUE(Delay(100, later.Token()).IsCanceled());
}

TEST_F(TaskTest, ResetFreesSuspendedTasksWithoutResumingThem) {
    struct Probe {
        bool* destroyed;
        ~Probe() { *destroyed = true; }
    };
    bool destroyed = false, resumed = false;
    TaskCompletionSource<> never;
    Launch([&]() -> Task<> {
        Probe probe{&destroyed};
        co_await never.GetTask();
        resumed = true;
    }).Detach();
    Runtime::Reset(Runtime::Options());
    EXPECT_TRUE(destroyed);
    never.TrySetResult();
    EXPECT_FALSE(resumed);
}

}  // namespace
}  // namespace rt
