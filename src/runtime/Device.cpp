// The desktop's device stand-in.
#include "runtime/Device.h"

#include <atomic>

namespace rt {

namespace {
// Atomic, so each flag can be read and set from different threads without a lock.
std::atomic<bool> television{false};
std::atomic<bool> autoRotation{true};
}  // namespace

bool Device::IsTelevision() { return television; }
void Device::SetTelevision(bool on) { television = on; }
bool Device::AutoRotationIsOn() { return autoRotation; }
void Device::SetAutoRotation(bool on) { autoRotation = on; }
// Two separate stores: a concurrent reader may see one flag reset before the other.
void Device::Reset() {
    television = false;
    autoRotation = true;
}

}  // namespace rt
