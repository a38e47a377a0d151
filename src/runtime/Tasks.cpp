// Task plumbing: frame registry, reset epochs, delays on the runtime clock, the worker pool.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "runtime/Async.h"
#include "runtime/Debug.h"
#include "runtime/Dispatcher.h"
#include "runtime/Runtime.h"
#include "runtime/RuntimeAccess.h"

namespace rt {

namespace {
// Starts above the 0 of a default Continuation, so an unset epoch never matches.
std::atomic<std::uint64_t> epoch{1};

std::mutex framesMutex;
std::unordered_set<void*> frames;

std::mutex handlerMutex;
// Held by shared_ptr so ReportUnobserved can call it outside the lock while another thread
// replaces it.
std::shared_ptr<TaskScheduler::UnobservedHandler> unobservedHandler;

// Rethrowing is how the type behind an exception_ptr is found; error must not be null.
std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

class WorkerPool {
public:
    void Post(std::function<void()> job, int threadCount) {
        std::lock_guard lock(mutex_);
        // Threads start with the first job, and threadCount counts only then. Without a positive
        // setting the core count is clamped: 0 (unknown) gives 2, 3 gives 3, 16 gives 4.
        if (threads_.empty()) {
            stopping_ = false;
            int n = threadCount > 0 ? threadCount : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 4);
            for (int i = 0; i < n; ++i) threads_.emplace_back([this] { Run(); });
        }
        jobs_.push_back(std::move(job));
        wake_.notify_one();
    }

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        // A running job has already left the queue, so busy_ is needed too. A job must not call
        // this, as it would wait for itself.
        idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
    }

    // Jobs still queued are dropped; the running ones finish first.
    void Stop() {
        std::vector<std::thread> threads;
        // Declared outside the locked block so that the dropped jobs' captures are destroyed after
        // the mutex is released.
        std::deque<std::function<void()>> dropped;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            threads.swap(threads_);
            dropped.swap(jobs_);
        }
        wake_.notify_all();
        // Joining needs the mutex free, because a worker locks it again after its job. Stop must
        // therefore not be called from a job.
        for (auto& t : threads) t.join();
        // Emptying the queue may itself have made the pool idle, with no worker left to tell
        // WaitIdle.
        idle_.notify_all();
    }

    ~WorkerPool() { Stop(); }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            ++busy_;
            lock.unlock();
            try {
                job();
            } catch (const std::exception& e) {
                Debug::LogException(e.what(), "on a worker thread");
            }
            // Frees the job's captures while unlocked and before busy_ drops, so their destructors
            // may post again and WaitIdle returns only once they are gone.
            job = nullptr;
            lock.lock();
            --busy_;
            if (jobs_.empty() && busy_ == 0) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    int busy_ = 0;
    bool stopping_ = false;
};

WorkerPool& Pool() {
    static WorkerPool pool;
    return pool;
}

Task<> Wait(bool scaled, int ms, CancellationToken token) {
    // Cancellation is tested before the duration, so a cancelled token wins even for a zero delay.
    if (token.IsCancellationRequested()) return Task<>::FromException(std::make_exception_ptr(TaskCanceledException()));
    if (ms <= 0) return Task<>::CompletedTask();
    TaskCompletionSource<> source;
    auto task = source.GetTask();
    if (!token.CanBeCanceled()) {
        // The cast comes before the multiplication: 3,000,000 ms times 1000 would overflow a
        // 32-bit int. The captured source is a copy sharing the task's state.
        RuntimeAccess::AddTimer(scaled, static_cast<std::int64_t>(ms) * 1000, [source]() mutable { source.TrySetResult(); });
        return task;
    }
    // The registration goes away with the timer; cancelling removes the timer.
    auto registration = std::make_shared<CancellationRegistration>();
    auto id = std::make_shared<std::atomic<std::uint64_t>>(0);
    id->store(RuntimeAccess::AddTimer(scaled, static_cast<std::int64_t>(ms) * 1000, [source, registration]() mutable {
        source.TrySetResult();
        registration->Dispose();
    }));
    *registration = token.Register([source, id]() mutable {
        RuntimeAccess::RemoveTimer(id->load());
        // Timer and cancellation may both get here; the first to claim the source decides, and the
        // other's Try call returns false.
        source.TrySetCanceled();
    });
    return task;
}
}  // namespace

namespace detail {

std::uint64_t CurrentEpoch() { return epoch.load(); }
bool OnMainThread() { return Runtime::IsMainThread(); }
void PostToMain(std::function<void()> action) { Dispatcher::Enqueue(std::move(action)); }

void RegisterFrame(void* address) {
    std::lock_guard lock(framesMutex);
    frames.insert(address);
}

void UnregisterFrame(void* address) {
    std::lock_guard lock(framesMutex);
    // Erasing an unknown address does nothing, which DestroyAllFrames relies on after emptying the
    // set.
    frames.erase(address);
}

void ReportUnobserved(std::exception_ptr error) {
    std::shared_ptr<TaskScheduler::UnobservedHandler> handler;
    {
        std::lock_guard lock(handlerMutex);
        handler = unobservedHandler;
    }
    if (handler) {
        (*handler)(error);
        return;
    }
    Debug::LogException("Unobserved task exception: " + Describe(error), "in a detached task");
}

std::coroutine_handle<> Schedule(Continuation continuation) {
    // A stale handle may point to a freed frame, so the epoch is compared before the handle is
    // used.
    if (!continuation.handle || continuation.epoch != epoch.load()) return std::noop_coroutine();
    if (continuation.toMain && !Runtime::IsMainThread()) {
        PostToMain([continuation] {
            // A reset can happen between posting and running, hence the second comparison.
            if (continuation.epoch == epoch.load()) continuation.handle.resume();
        });
        return std::noop_coroutine();
    }
    return continuation.handle;
}

void PostToWorker(std::function<void()> job) { Pool().Post(std::move(job), Runtime::Options().workerThreads); }

}  // namespace detail

void TaskScheduler::SetUnobservedTaskExceptionHandler(UnobservedHandler handler) {
    std::lock_guard lock(handlerMutex);
    // An empty handler clears the current one, and reports go to the log again.
    unobservedHandler = handler ? std::make_shared<UnobservedHandler>(std::move(handler)) : nullptr;
}

Task<> Delay(int ms, CancellationToken token) { return Wait(false, ms, std::move(token)); }
Task<> DelayScaled(int ms, CancellationToken token) { return Wait(true, ms, std::move(token)); }

Task<> NextFrame() {
    TaskCompletionSource<> source;
    auto task = source.GetTask();
    Dispatcher::Enqueue([source]() mutable { source.TrySetResult(); });
    return task;
}

void CancellationTokenSource::CancelAfter(int ms) {
    // The timer keeps its own copy of the source, so the caller's object may go away first. A
    // negative delay becomes 0 and still goes through the timer.
    RuntimeAccess::AddTimer(false, static_cast<std::int64_t>(std::max(0, ms)) * 1000, [source = *this]() mutable { source.Cancel(); });
}

void RuntimeAccess::StopWorkers() { Pool().Stop(); }

void Runtime::WaitForWorkers() { Pool().WaitIdle(); }

void RuntimeAccess::DestroyAllFrames() {
    // Bumped first, so that anything completed while frames are being destroyed finds its
    // continuation stale and does not resume a freed frame.
    ++epoch;
    std::unordered_set<void*> left;
    {
        std::lock_guard lock(framesMutex);
        // Each destroy runs the promise destructor, which calls UnregisterFrame. Swapping the set
        // out lets that take the mutex and leaves the loop's iterators valid.
        left.swap(frames);
    }
    // The frames must be suspended here, as destroying a running coroutine is undefined. A Task
    // held in a frame owns only shared state, not another frame, so no frame is destroyed twice
    // through it.
    for (void* address : left) std::coroutine_handle<>::from_address(address).destroy();
    // Cleared last, so errors dropped along with the frames still reach the handler.
    TaskScheduler::SetUnobservedTaskExceptionHandler(nullptr);
}

}  // namespace rt
