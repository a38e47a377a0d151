// AES through EVP; every failure comes back as none, never as an exception or abort.
#include "runtime/crypto/Aes.h"

#include <memory>

#include <openssl/evp.h>

#include "runtime/crypto/Base64.h"

namespace rt {

namespace {

// Lets unique_ptr free the context on every early return in Run.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// Does both directions, as EVP's Cipher calls take the direction as a flag. The order is fixed:
// init, update, then final, which handles the padding.
std::optional<std::vector<uint8_t>> Run(bool encrypt, std::span<const uint8_t> in,
                                        std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    // EVP gets bare pointers and reads 32 key and 16 IV bytes whatever the spans hold, so the
    // sizes must be checked first.
    if (key.size() != Aes::KEY_SIZE || iv.size() != Aes::IV_SIZE) return std::nullopt;
    // Padding always adds 1 to 16 bytes, so even an empty text encrypts to one block and empty
    // cipher text can't be valid.
    if (!encrypt && (in.empty() || in.size() % 16 != 0)) return std::nullopt;
    // EVP counts in int; the margin keeps the padded length within range as well.
    if (in.size() > static_cast<size_t>(INT32_MAX) - 32) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Room for a full block of padding: 20 bytes encrypt to 32 within a buffer of 36, and the
    // resize below cuts the rest.
    std::vector<uint8_t> out(in.size() + 16);
    int len = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &len, in.data(), static_cast<int>(in.size())) != 1)
        return std::nullopt;
    int tail = 0;
    // Writes the block that update held back. When decrypting, it also checks and strips the
    // padding, so this is where bad padding fails.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + len, &tail) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(len + tail));
    return out;
}

}  // namespace

std::optional<std::vector<uint8_t>> Aes::DecryptCbc(std::span<const uint8_t> cipher, std::span<const uint8_t> key,
                                                    std::span<const uint8_t> iv) {
    return Run(false, cipher, key, iv);
}

std::optional<std::vector<uint8_t>> Aes::EncryptCbc(std::span<const uint8_t> plain, std::span<const uint8_t> key,
                                                    std::span<const uint8_t> iv) {
    return Run(true, plain, key, iv);
}

std::optional<std::string> Aes::DecryptBase64(std::string_view base64Cipher, std::span<const uint8_t> key,
                                              std::span<const uint8_t> iv) {
    auto cipher = Base64::Decode(base64Cipher);
    if (!cipher) return std::nullopt;
    auto plain = DecryptCbc(*cipher, key, iv);
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

}  // namespace rt
