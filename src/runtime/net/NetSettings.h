// Settings shared by the HTTP and Socket.IO clients.
#pragma once

#include <string>

namespace rt {

class NetSettings {
public:
    // A PEM file of extra trusted certificates, used instead of the system's store. Only tests
    // set it, to trust the certificate of their local server; verification itself stays on.
    static void SetCaFile(const std::string& path);
    static std::string GetCaFile();
    // Trusts one more certificate besides the system's: writes the system store plus the file
    // into a private bundle in the directory and uses that. False (and nothing changed) when the
    // file cannot be read.
    static bool TrustAlso(const std::string& certificateFile, const std::string& bundleDirectory);

    NetSettings() = delete;
};

}  // namespace rt
