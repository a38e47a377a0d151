// Base64 text of bytes (standard alphabet, padded), as the remote configuration and tokens use it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    static std::string Encode(std::string_view text);
    // None for anything that is not whole, correctly padded Base64; line breaks and spaces are
    // skipped, as documents wrapped by other tools carry them.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);

    Base64() = delete;
};

}  // namespace rt
