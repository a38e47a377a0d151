// A permit handed to a waiter never passes through the count, so the queue order is kept.
#include "runtime/SemaphoreSlim.h"

#include <algorithm>
#include <chrono>

#include "runtime/Dispatcher.h"

namespace rt {

SemaphoreSlim::SemaphoreSlim(int initialCount) : state_(std::make_shared<State>()) {
    // A negative initial count is raised to 0.
    state_->count = std::max(0, initialCount);
}

Task<> SemaphoreSlim::WaitAsync() { return WaitAsync(CancellationToken{}); }

Task<> SemaphoreSlim::WaitAsync(CancellationToken token) {
    if (token.IsCancellationRequested()) return Task<>::FromException(std::make_exception_ptr(TaskCanceledException()));
    std::shared_ptr<Waiter> waiter;
    {
        std::lock_guard lock(state_->mutex);
        // Release raises the count only while the queue is empty, so a positive count and a queued
        // waiter never coexist. Testing both keeps a newcomer from overtaking anyone queued.
        if (state_->count > 0 && state_->waiters.empty()) {
            --state_->count;
            return Task<>::CompletedTask();
        }
        waiter = std::make_shared<Waiter>();
        state_->waiters.push_back(waiter);
    }
    auto task = waiter->source.GetTask();
    if (token.CanBeCanceled()) {
        // The registration lives in a frame of its own so it is dropped with the wait.
        std::weak_ptr<Waiter> weak = waiter;
        // Release and this callback compete under the mutex, and whichever takes the waiter out of
        // the queue decides its outcome. If Release popped it first, removed stays false and the
        // waiter keeps its permit.
        auto registration = std::make_shared<CancellationRegistration>(token.Register([weakState = std::weak_ptr<State>(state_), weak] {
            auto w = weak.lock();
            auto state = weakState.lock();
            if (!w || !state) return;
            bool removed = false;
            {
                std::lock_guard lock(state->mutex);
                auto it = std::find(state->waiters.begin(), state->waiters.end(), w);
                if (it != state->waiters.end()) {
                    state->waiters.erase(it);
                    removed = true;
                }
            }
            // Completing the source can resume the awaiting coroutine right here, and that may
            // call back into the semaphore, so the mutex must already be free.
            if (removed) w->source.TrySetCanceled();
        }));
        // The lambda captures nothing; its arguments move into the coroutine frame, which outlives
        // the temporary lambda object.
        return [](Task<> wait, std::shared_ptr<CancellationRegistration> keep) -> Task<> {
            co_await wait;
            (void)keep;
        }(std::move(task), std::move(registration));
    }
    return task;
}

void SemaphoreSlim::Wait() {
    std::unique_lock lock(state_->mutex);
    state_->permitAvailable.wait(lock, [this] { return state_->count > 0; });
    --state_->count;
}

bool SemaphoreSlim::Wait(int timeoutMs) {
    std::unique_lock lock(state_->mutex);
    // A negative timeout counts as 0. A permit present at the deadline is still taken.
    if (!state_->permitAvailable.wait_for(lock, std::chrono::milliseconds(std::max(0, timeoutMs)), [this] { return state_->count > 0; }))
        return false;
    --state_->count;
    return true;
}

// With count 0 and two queued waiters, Release(3) hands over two permits, raises the count to 1
// and returns 0. Threads blocked in Wait get only what the queue leaves over.
int SemaphoreSlim::Release(int releaseCount) {
    int previous;
    {
        std::lock_guard lock(state_->mutex);
        previous = state_->count;
        for (int i = 0; i < releaseCount; ++i) {
            if (!state_->waiters.empty()) {
                auto waiter = state_->waiters.front();
                state_->waiters.pop_front();
                Dispatcher::Enqueue([waiter] { waiter->source.TrySetResult(); });
            } else {
                ++state_->count;
            }
        }
    }
    state_->permitAvailable.notify_all();
    return previous;
}

int SemaphoreSlim::CurrentCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->count;
}

}  // namespace rt
