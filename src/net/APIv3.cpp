#include "net/APIv3.h"

std::atomic<std::chrono::system_clock::time_point> APIv3::lastServerPing{std::chrono::system_clock::now()};
