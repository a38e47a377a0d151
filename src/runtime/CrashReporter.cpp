#include "runtime/CrashReporter.h"

#include <map>
#include <mutex>

namespace rt {

namespace {
std::mutex metadataMutex;
std::map<std::string, std::string> metadata;
}  // namespace

void CrashReporter::SetUserMetadata(const std::string& key, const std::string& value) {
    std::lock_guard lock(metadataMutex);
    metadata[key] = value;
}

std::optional<std::string> CrashReporter::GetUserMetadata(const std::string& key) {
    std::lock_guard lock(metadataMutex);
    auto it = metadata.find(key);
    if (it == metadata.end()) return std::nullopt;
    return it->second;
}

void CrashReporter::Clear() {
    std::lock_guard lock(metadataMutex);
    metadata.clear();
}

}  // namespace rt
