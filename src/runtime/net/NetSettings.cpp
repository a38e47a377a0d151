/*
 * Keeps one process-wide CA file path behind a mutex, and can build a bundle file to point it at.
 * TrustAlso joins the first system store that opens with the extra certificate, writes the result
 * and then publishes its path through SetCaFile.
 */
#include "runtime/net/NetSettings.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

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

bool NetSettings::TrustAlso(const std::string& certificateFile, const std::string& bundleDirectory) {
    std::ifstream extra(certificateFile, std::ios::binary);
    if (!extra) return false;
    std::stringstream bundle;
    // The system store first, so the servers the app normally reaches stay trusted.
    for (const char* system : {"/etc/ssl/certs/ca-certificates.crt", "/etc/pki/tls/certs/ca-bundle.crt"}) {
        std::ifstream in(system, std::ios::binary);
        if (in) {
            bundle << in.rdbuf() << "\n";
            break;
        }
    }
    bundle << extra.rdbuf() << "\n";
    std::error_code ec;
    std::filesystem::create_directories(bundleDirectory, ec);
    // The name is fixed, so a second call with the same directory replaces the earlier bundle.
    const std::string path = (std::filesystem::path(bundleDirectory) / "trusted-certificates.pem").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << bundle.str();
        if (!out) return false;
    }
    ::chmod(path.c_str(), 0600);
    // Comes last, so a failed write leaves the setting as it was.
    SetCaFile(path);
    return true;
}

}  // namespace rt
