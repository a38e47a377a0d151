// Base64 without the OpenSSL BIO chain, whose decoder accepts truncated input silently.
#include "runtime/crypto/Base64.h"

#include <array>

namespace rt {

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Built at compile time from ALPHABET, so the two directions can't disagree. 'A' gives 0, '/'
// gives 63, and everything else, '=' included, gives -1.
constexpr std::array<int8_t, 256> MakeReverse() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(ALPHABET[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr auto REVERSE = MakeReverse();

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

// Packs three bytes into 24 bits and cuts them into four 6-bit indexes: 77, 97, 110 become 19, 22,
// 5, 46, written "TWFu".
std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += ALPHABET[(v >> 18) & 63];
        out += ALPHABET[(v >> 12) & 63];
        out += ALPHABET[(v >> 6) & 63];
        out += ALPHABET[v & 63];
    }
    size_t rest = bytes.size() - i;
    // One byte left fills two characters, its last bits padded with zeros: 77 gives "TQ==". Two
    // bytes left fill three.
    if (rest == 1) {
        uint32_t v = bytes[i] << 16;
        out += ALPHABET[(v >> 18) & 63];
        out += ALPHABET[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += ALPHABET[(v >> 18) & 63];
        out += ALPHABET[(v >> 12) & 63];
        out += ALPHABET[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string Base64::Encode(std::string_view text) {
    return Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (!IsSpace(c)) s += c;
    // Checked after dropping the whitespace, so line breaks don't count towards the groups. Empty
    // text passes and gives an empty vector, not none.
    if (s.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(s.size() / 4 * 3);
    for (size_t g = 0; g < s.size(); g += 4) {
        const bool last = g + 4 == s.size();
        // Padding may fill only the last one or two places of the last group.
        int padding = 0;
        if (last && s[g + 3] == '=') padding = s[g + 2] == '=' ? 2 : 1;
        uint32_t quad = 0;
        for (int k = 0; k < 4; ++k) {
            // Padded places count as zero bits. An '=' anywhere else reaches REVERSE, gets -1 and
            // fails the whole text, as in "T===" where the second place isn't padding.
            int8_t v = k >= 4 - padding ? 0 : REVERSE[static_cast<uint8_t>(s[g + k])];
            if (v < 0) return std::nullopt;
            quad = (quad << 6) | static_cast<uint32_t>(v);
        }
        // Each padded place drops one byte: "TWE=" has padding 1 and gives just 77 and 97.
        out.push_back(static_cast<uint8_t>(quad >> 16));
        if (padding < 2) out.push_back(static_cast<uint8_t>(quad >> 8));
        if (padding < 1) out.push_back(static_cast<uint8_t>(quad));
    }
    return out;
}

}  // namespace rt
