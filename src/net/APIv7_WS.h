// The game-room socket. Only what the periodic timers use so far; the socket itself joins later.
// Until then it is never connected.
#pragma once

#include "runtime/Task.h"

class APIv7_WS {
public:
    // Unix seconds of the last traffic on the socket.
    static inline double lastActivityUnixTime = 0;

    static bool IsConnected() { return false; }
    static bool IsConnecting() { return false; }
    static rt::Task<> Connect() { co_return; }
    static void Disconnect() {}

    APIv7_WS() = delete;
};
