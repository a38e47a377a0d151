// The random-games queue socket. Only what the periodic timers use so far; the socket itself joins
// later. Until then it is never connected.
#pragma once

#include "runtime/Task.h"

class APIv6 {
public:
    // Unix seconds of the last queue ping the server answered.
    static inline double lastSuccessfulRGQPing = 0;

    static bool IsConnected() { return false; }
    static rt::Task<> RandomGamesQueuePing() { co_return; }
    static void Disconnect() {}

    APIv6() = delete;
};
