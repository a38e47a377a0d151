// A counting semaphore without upper bound. Asynchronous waiters are served first come, first
// served, and each wake-up goes through the dispatcher, never inline in Release.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "runtime/Task.h"

namespace rt {

class SemaphoreSlim {
public:
    explicit SemaphoreSlim(int initialCount = 0);
    SemaphoreSlim(const SemaphoreSlim&) = delete;
    SemaphoreSlim& operator=(const SemaphoreSlim&) = delete;

    Task<> WaitAsync();
    // Completes as cancelled when the token fires before a permit is handed over.
    Task<> WaitAsync(CancellationToken token);
    // Blocks the calling thread; for worker threads only (the main thread must never block).
    void Wait();
    // Blocks up to timeoutMs; false when no permit came.
    bool Wait(int timeoutMs);
    // Returns the count before the call.
    int Release(int releaseCount = 1);
    int CurrentCount() const;

private:
    struct Waiter {
        TaskCompletionSource<> source;
    };
    // Shared so a cancellation that fires after the semaphore is gone finds nothing to touch.
    struct State {
        std::mutex mutex;
        std::condition_variable permitAvailable;
        int count = 0;
        std::deque<std::shared_ptr<Waiter>> waiters;
    };
    std::shared_ptr<State> state_;
};

}  // namespace rt
