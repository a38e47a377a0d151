// Test helper: encrypts text the way the configuration's producer does, with the openssl tool.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace testutil {

// openssl enc -aes-256-cbc -base64 -A with the given hex key and IV; the Base64 text.
inline std::string OpensslEncrypt(const std::string& plain, const std::string& keyHex, const std::string& ivHex) {
    char path[] = "/tmp/chessapp-plainXXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    close(fd);
    {
        std::ofstream out(path, std::ios::binary);
        out << plain;
    }
    const std::string command = "openssl enc -aes-256-cbc -base64 -A -K " + keyHex + " -iv " + ivHex + " -in " + path;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run openssl");
    std::string result;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.append(buffer, n);
    const int status = pclose(pipe);
    std::remove(path);
    if (status != 0) throw std::runtime_error("openssl failed");
    return result;
}

}  // namespace testutil
