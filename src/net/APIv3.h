// The version-3 REST client. So far only the time of the last contact with the product's own
// servers, which the request transport keeps and the server ping reads.
#pragma once

#include <atomic>
#include <chrono>

class APIv3 {
public:
    // When the last request to the product's domain went out; the time the class was first used
    // until then. Written from whichever thread sends, so it is atomic; the last writer wins.
    static std::atomic<std::chrono::system_clock::time_point> lastServerPing;

    APIv3() = delete;
};
