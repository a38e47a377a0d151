/*
 * Keeps key and value pairs in one process-wide map guarded by a mutex, with an atomic flag that
 * decides whether accepted pairs are also logged. Setting a pair checks the key first, stores it
 * under the lock and logs after releasing it.
 */
#include "runtime/CrashReporter.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <mutex>

#include "runtime/Debug.h"

namespace rt {

namespace {
std::mutex metadataMutex;
std::map<std::string, std::string> metadata;
std::atomic<bool> echoToLog{false};

// Takes a copy to lower-case, so "ApiTOKEN" matches "token" anywhere in the key.
bool NamesASecret(std::string key) {
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    return key.find("token") != std::string::npos || key.find("password") != std::string::npos;
}
}  // namespace

void CrashReporter::SetUserMetadata(const std::string& key, const std::string& value) {
    if (NamesASecret(key)) {
        // Logs the key alone, keeping the refused value out of the log.
        Debug::LogError("crash reporter: refused the key " + key);
        return;
    }
    {
        std::lock_guard lock(metadataMutex);
        metadata[key] = value;
    }
    if (echoToLog) Debug::Log("crash reporter: " + key + " = " + value);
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
    echoToLog = false;
}

void CrashReporter::SetEchoToLog(bool echo) { echoToLog = echo; }

}  // namespace rt
