// AES-256-CBC with PKCS#7 padding through OpenSSL's EVP interface.
#include "core/AESEncryption.h"

#include "runtime/Debug.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace {

int Base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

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

std::string Utf16ToUtf8(const std::vector<uint8_t>& bytes, size_t start, bool bigEndian) {
    if ((bytes.size() - start) % 2 != 0) throw std::runtime_error("odd length of UTF-16 text");
    std::string out;
    for (size_t i = start; i < bytes.size(); i += 2) {
        uint32_t unit = bigEndian ? (bytes[i] << 8 | bytes[i + 1]) : (bytes[i + 1] << 8 | bytes[i]);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 3 >= bytes.size()) throw std::runtime_error("broken UTF-16 surrogate pair");
            const uint32_t low = bigEndian ? (bytes[i + 2] << 8 | bytes[i + 3]) : (bytes[i + 3] << 8 | bytes[i + 2]);
            if (low < 0xDC00 || low > 0xDFFF) throw std::runtime_error("broken UTF-16 surrogate pair");
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            throw std::runtime_error("broken UTF-16 surrogate pair");
        }
        AppendUtf8(out, unit);
    }
    return out;
}

std::string BytesToText(const std::vector<uint8_t>& bytes) {
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        return std::string(bytes.begin() + 3, bytes.end());
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return Utf16ToUtf8(bytes, 2, false);
    if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) return Utf16ToUtf8(bytes, 2, true);
    return std::string(bytes.begin(), bytes.end());
}

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

std::vector<uint8_t> DecryptBytes(const std::vector<uint8_t>& cipher, const std::vector<uint8_t>& key,
                                  const std::vector<uint8_t>& iv) {
    if (key.size() != 32) throw std::runtime_error("the key is not 32 bytes long");
    if (iv.size() != 16) throw std::runtime_error("the initialisation vector is not 16 bytes long");
    if (cipher.empty() || cipher.size() % 16 != 0)
        throw std::runtime_error("the encrypted data is not a whole number of blocks");
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1)
        throw std::runtime_error("cannot set up the cipher");
    std::vector<uint8_t> plain(cipher.size() + 16);
    int written = 0, last = 0;
    if (EVP_DecryptUpdate(ctx.get(), plain.data(), &written, cipher.data(), static_cast<int>(cipher.size())) != 1)
        throw std::runtime_error("decryption failed");
    if (EVP_DecryptFinal_ex(ctx.get(), plain.data() + written, &last) != 1)
        throw std::runtime_error("padding is invalid (wrong key or damaged data)");
    plain.resize(static_cast<size_t>(written + last));
    return plain;
}

}  // namespace

std::optional<std::vector<uint8_t>> AESEncryption::DecodeBase64(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    for (unsigned char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += static_cast<char>(c);
    if (clean.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(clean.size() / 4 * 3);
    for (size_t i = 0; i < clean.size(); i += 4) {
        const bool lastQuad = i + 4 == clean.size();
        int v[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const unsigned char c = static_cast<unsigned char>(clean[i + k]);
            if (c == '=' && lastQuad && k >= 2) {
                v[k] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) return std::nullopt;  // data after padding
            v[k] = Base64Value(c);
            if (v[k] < 0) return std::nullopt;
        }
        const uint32_t triple = static_cast<uint32_t>(v[0] << 18 | v[1] << 12 | v[2] << 6 | v[3]);
        out.push_back(static_cast<uint8_t>(triple >> 16));
        if (padding < 2) out.push_back(static_cast<uint8_t>(triple >> 8));
        if (padding < 1) out.push_back(static_cast<uint8_t>(triple));
    }
    return out;
}

std::string AESEncryption::Decrypt(const std::string& encryptedText, const std::vector<uint8_t>& aesKey,
                                   const std::vector<uint8_t>& aesIV) {
    try {
        auto cipher = DecodeBase64(encryptedText);
        if (!cipher) throw std::runtime_error("the input is not valid Base64 text");
        return BytesToText(DecryptBytes(*cipher, aesKey, aesIV));
    } catch (const std::exception& e) {
        rt::Debug::LogError(std::string("Cannot decrypt text: ") + e.what());
        return "";
    }
}
