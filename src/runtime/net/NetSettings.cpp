#include "runtime/net/NetSettings.h"

#include <mutex>

namespace rt {

namespace {
std::mutex mutex;
std::string caFile;
}  // namespace

void NetSettings::SetCaFile(const std::string& path) {
    std::lock_guard lock(mutex);
    caFile = path;
}

std::string NetSettings::GetCaFile() {
    std::lock_guard lock(mutex);
    return caFile;
}

}  // namespace rt
