// AES-256 in CBC mode with PKCS#7 padding, through OpenSSL's EVP interface.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Aes {
public:
    static constexpr size_t KEY_SIZE = 32;
    static constexpr size_t IV_SIZE = 16;

    // None when the key or IV has the wrong size, the cipher text is not whole blocks, or the
    // padding does not check out (the usual sign of a wrong key).
    static std::optional<std::vector<uint8_t>> DecryptCbc(std::span<const uint8_t> cipher,
                                                          std::span<const uint8_t> key,
                                                          std::span<const uint8_t> iv);
    // Base64 cipher text in, UTF-8 plain text out; none for bad Base64 or a failed decryption.
    static std::optional<std::string> DecryptBase64(std::string_view base64Cipher,
                                                    std::span<const uint8_t> key,
                                                    std::span<const uint8_t> iv);
    // The inverse, for documents this side makes (and tests).
    static std::optional<std::vector<uint8_t>> EncryptCbc(std::span<const uint8_t> plain,
                                                          std::span<const uint8_t> key,
                                                          std::span<const uint8_t> iv);

    Aes() = delete;
};

}  // namespace rt
