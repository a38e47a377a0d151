// Decrypting the remote configuration: Base64, AES-256-CBC, then the text encoding.
#include "core/AESEncryption.h"

#include "runtime/Debug.h"
#include "runtime/crypto/Aes.h"
#include "runtime/crypto/Base64.h"

#include <stdexcept>

namespace {

// Encodes one code point as one to four bytes, lead byte first. For example 0x20AC takes the
// three-byte branch and gives E2 82 AC. Nothing is checked here: Utf16ToUtf8 has already ruled out
// lone surrogates, and its pair formula cannot exceed 0x10FFFF.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// start is the offset just past the byte-order mark. It must not exceed the size, or the unsigned
// subtraction below would wrap.
std::string Utf16ToUtf8(const std::vector<uint8_t>& bytes, size_t start, bool bigEndian) {
    // An even length is what makes bytes[i + 1] valid in every pass of the loop.
    if ((bytes.size() - start) % 2 != 0) throw std::runtime_error("odd length of UTF-16 text");
    std::string out;
    for (size_t i = start; i < bytes.size(); i += 2) {
        uint32_t unit = bigEndian ? (bytes[i] << 8 | bytes[i + 1]) : (bytes[i + 1] << 8 | bytes[i]);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 3 >= bytes.size()) throw std::runtime_error("broken UTF-16 surrogate pair");
            const uint32_t low = bigEndian ? (bytes[i + 2] << 8 | bytes[i + 3]) : (bytes[i + 3] << 8 | bytes[i + 2]);
            if (low < 0xDC00 || low > 0xDFFF) throw std::runtime_error("broken UTF-16 surrogate pair");
            // Each half carries ten bits: D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            // Skips the low half; the loop's own step then passes the high half.
            i += 2;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            throw std::runtime_error("broken UTF-16 surrogate pair");
        }
        AppendUtf8(out, unit);
    }
    return out;
}

// The byte-order mark picks the decoding and is dropped from the result. Without a mark the bytes
// are returned unchanged, with no check that they are valid UTF-8.
std::string BytesToText(const std::vector<uint8_t>& bytes) {
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        return std::string(bytes.begin() + 3, bytes.end());
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return Utf16ToUtf8(bytes, 2, false);
    if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) return Utf16ToUtf8(bytes, 2, true);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> DecryptBytes(const std::vector<uint8_t>& cipher, const std::vector<uint8_t>& key,
                                  const std::vector<uint8_t>& iv) {
    // The checks that the cipher makes silently are made here first, so the log says which failed.
    if (key.size() != rt::Aes::KEY_SIZE) throw std::runtime_error("the key is not 32 bytes long");
    if (iv.size() != rt::Aes::IV_SIZE) throw std::runtime_error("the initialisation vector is not 16 bytes long");
    // CBC works on 16-byte blocks, so 20 bytes, for instance, must have been cut short.
    if (cipher.empty() || cipher.size() % 16 != 0)
        throw std::runtime_error("the encrypted data is not a whole number of blocks");
    auto plain = rt::Aes::DecryptCbc(cipher, key, iv);
    if (!plain) throw std::runtime_error("padding is invalid (wrong key or damaged data)");
    return std::move(*plain);
}

}  // namespace

// Every failure in the helpers is thrown as an exception and ends in the one handler below. An
// encrypted empty text also returns "", so the log alone tells it from a failure.
std::string AESEncryption::Decrypt(const std::string& encryptedText, const std::vector<uint8_t>& aesKey,
                                   const std::vector<uint8_t>& aesIV) {
    try {
        auto cipher = rt::Base64::Decode(encryptedText);
        if (!cipher) throw std::runtime_error("the input is not valid Base64 text");
        return BytesToText(DecryptBytes(*cipher, aesKey, aesIV));
    } catch (const std::exception& e) {
        rt::Debug::LogError(std::string("Cannot decrypt text: ") + e.what());
        return "";
    }
}
