// The queue is swapped out under the lock so an action may enqueue more without deadlock.
#include "runtime/Dispatcher.h"

#include <exception>
#include <mutex>
#include <vector>

#include "runtime/Debug.h"

namespace rt {

namespace {
// Guards queue but not running, which Drain walks after releasing the lock.
std::mutex queueMutex;
std::vector<std::function<void()>> queue;
std::vector<std::function<void()>> running;
}  // namespace

void Dispatcher::Enqueue(std::function<void()> action) {
    // Calling an empty function would throw bad_function_call in Drain.
    if (!action) return;
    std::lock_guard lock(queueMutex);
    queue.push_back(std::move(action));
}

std::size_t Dispatcher::PendingCount() {
    std::lock_guard lock(queueMutex);
    return queue.size();
}

void Dispatcher::Drain() {
    {
        std::lock_guard lock(queueMutex);
        if (queue.empty()) return;
        running.swap(queue);
    }
    for (auto& action : running) {
        // Caught for each action separately, so one failure does not keep the rest from running.
        try {
            action();
        } catch (const std::exception& e) {
            Debug::LogException(e.what(), "in a dispatched action\n" + Debug::StackTrace());
        } catch (...) {
            Debug::LogException("unknown exception", "in a dispatched action\n" + Debug::StackTrace());
        }
    }
    // Must be empty before the next swap, or finished actions would go back into the queue.
    running.clear();
}

void Dispatcher::Clear() {
    // Declared outside the locked block so captured objects are destroyed after the unlock; their
    // destructors may then call Enqueue.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(queueMutex);
        dropped.swap(queue);
    }
}

}  // namespace rt
