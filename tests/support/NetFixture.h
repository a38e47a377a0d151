// A runtime fixture for tests that wait on real sockets: frames on the manual clock, with a
// little real time between them for the I/O threads, until a condition holds or a bound passes.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "support/RuntimeFixture.h"

namespace rt::test {

class NetFixture : public RuntimeFixture {
protected:
    // True once `condition` holds; false when it still does not after `realMs` of real time.
    bool Await(const std::function<bool()>& condition, int realMs = 5000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        for (;;) {
            if (condition()) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            Runtime::Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    // Frames for about `realMs` of real time, for checking that something does not happen.
    void Pump(int realMs) {
        Await([] { return false; }, realMs);
    }
};

}  // namespace rt::test
