// The main-thread dispatcher: a queue of actions filled from any thread, drained at the start of each frame.
#pragma once

#include <cstddef>
#include <functional>

namespace rt {

class Dispatcher {
public:
    // Callable from any thread; the action runs on the main thread at the start of the next frame.
    static void Enqueue(std::function<void()> action);
    static std::size_t PendingCount();

private:
    friend class Runtime;
    friend struct RuntimeAccess;
    // Runs the actions queued before the call; those queued meanwhile wait for the next frame.
    static void Drain();
    static void Clear();
};

}  // namespace rt
