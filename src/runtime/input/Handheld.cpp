/*
 * Counts vibration requests in an atomic and hands the total back.
 */
#include "runtime/input/Handheld.h"

#include <atomic>

namespace rt {
namespace {
std::atomic<int> vibrations{0};
}
void Handheld::Vibrate() { ++vibrations; }
int Handheld::VibrationCount() { return vibrations; }
}  // namespace rt
