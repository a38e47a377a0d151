// AES-256-CBC decryption of Base64 text, the remote configuration's envelope.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class AESEncryption {
public:
    // Base64 text, a 32-byte key and a 16-byte initialisation vector in; the plain text out
    // (UTF-8; a UTF-16 byte-order mark converts it). "" on any failure, with the error logged.
    static std::string Decrypt(const std::string& encryptedText, const std::vector<uint8_t>& aesKey,
                               const std::vector<uint8_t>& aesIV);

    AESEncryption() = delete;
};
