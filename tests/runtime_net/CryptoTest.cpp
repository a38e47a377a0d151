// AES-256-CBC and Base64 against documents made by the openssl command line.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "runtime/crypto/Aes.h"
#include "runtime/crypto/Base64.h"

namespace {

// Checks rt::Aes and rt::Base64 against the openssl program. Plain text goes through a temporary
// file into openssl, with the same hex key and IV that FromHex turns into bytes for rt::Aes. The
// Base64 text that comes back is decrypted, compared, and then compared again with the result of
// our own encryption. The failure test starts from one good cipher text and spoils one argument
// per row. Running it needs openssl on the PATH and a writable /tmp.
std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Encrypts with the command-line tool, the way whoever publishes the configuration does.
std::string OpensslEncrypt(const std::string& plain, const std::string& keyHex, const std::string& ivHex) {
    // mkstemp overwrites the X characters in place, so this must be a writable array; afterwards
    // it holds the real name for the command and for unlink.
    char path[] = "/tmp/aes-plain-XXXXXX";
    int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    FILE* f = fdopen(fd, "wb");
    fwrite(plain.data(), 1, plain.size(), f);
    // Flushes the buffered text and closes fd with it. This has to come before popen, or openssl
    // could read an incomplete file.
    fclose(f);
    // -K and -iv pass the raw key and IV, so no password derivation or salt header is involved. -A
    // keeps the Base64 on one line, which lets the tests compare it directly with Base64::Encode.
    std::string cmd = "openssl enc -aes-256-cbc -K " + keyHex + " -iv " + ivHex + " -base64 -A -in " + path;
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    // Waits for openssl to end, so a failed command shows here and the input file is removed only
    // after its use.
    EXPECT_EQ(pclose(p), 0);
    unlink(path);
    return out;
}

const std::string KEY_HEX = "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";
const std::string IV_HEX = "000102030405060708090a0b0c0d0e0f";

TEST(Aes, DecryptsWhatTheCommandLineEncrypted) {
    struct Case { const char* name; std::string plain; };
    const Case cases[] = {
        {"empty text is one block of padding", ""},
        {"exactly one block gains a whole padding block", "0123456789abcdef"},
        {"configuration document", R"({"endpointAPI":"https://api.example.test/","pingIntervalSeconds":10})"},
        {"UTF-8 text", "Schach \xE2\x99\x9E \xC3\xA4\xC3\xB6\xC3\xBC, long enough to span several blocks of cipher"},
    };
    const auto key = FromHex(KEY_HEX), iv = FromHex(IV_HEX);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string cipher = OpensslEncrypt(c.plain, KEY_HEX, IV_HEX);
        ASSERT_FALSE(cipher.empty());
        auto plain = rt::Aes::DecryptBase64(cipher, key, iv);
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(*plain, c.plain);
        // Our own encryption is the same transformation.
        auto again = rt::Aes::EncryptCbc(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(c.plain.data()), c.plain.size()), key, iv);
        ASSERT_TRUE(again.has_value());
        // With key and IV fixed, CBC is deterministic, so equal text must give equal bytes,
        // padding included.
        EXPECT_EQ(rt::Base64::Encode(*again), cipher);
    }
}

TEST(Aes, FailuresAreValues) {
    const auto key = FromHex(KEY_HEX), iv = FromHex(IV_HEX);
    const std::string cipher = OpensslEncrypt("{\"a\":1}", KEY_HEX, IV_HEX);
    auto wrongKey = key;
    wrongKey[0] ^= 0x5a;
    auto bytes = *rt::Base64::Decode(cipher);
    // Seven bytes of text pad to one block of 16. Dropping one byte leaves 15, which still encode
    // to valid Base64, so this row reaches the block length check.
    bytes.pop_back();
    const std::string truncated = rt::Base64::Encode(bytes);
    struct Case { const char* name; std::string cipher; std::vector<uint8_t> key, iv; };
    const Case cases[] = {
        {"wrong key breaks the padding", cipher, wrongKey, iv},
        {"not Base64", "not base64 at all!", key, iv},
        {"Base64 cut short", cipher.substr(0, cipher.size() - 1), key, iv},
        {"cipher not whole blocks", truncated, key, iv},
        {"empty cipher", "", key, iv},
        {"short key", cipher, std::vector<uint8_t>(key.begin(), key.begin() + 16), iv},
        {"short iv", cipher, key, std::vector<uint8_t>(iv.begin(), iv.begin() + 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(rt::Aes::DecryptBase64(c.cipher, c.key, c.iv).has_value());
    }
}

TEST(Base64, KnownVectorsAndStrictness) {
    struct Case { std::string plain, encoded; };
    const Case vectors[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
                            {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
                            {std::string("\xff\xfe\x00", 3), "//4A"}};
    // The lengths cover each remainder modulo 3: one byte left over gives "==", two give "=", none
    // gives no padding.
    for (const auto& c : vectors) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(rt::Base64::Encode(c.plain), c.encoded);
        auto decoded = rt::Base64::Decode(c.encoded);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), c.plain);
    }
    auto wrapped = rt::Base64::Decode("Zm9v\r\nYmFy\n");
    ASSERT_TRUE(wrapped.has_value());
    EXPECT_EQ(std::string(wrapped->begin(), wrapped->end()), "foobar");

    // Among these, "Zm9" lacks its padding, "Zg==Zg==" goes on after it, and "Zm9v!A==" has a
    // valid length but a foreign character.
    for (const char* bad : {"Zm9", "Zm=v", "Z===", "Zg==Zg==", "Zm9v!A==", "=Zm9"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(rt::Base64::Decode(bad).has_value());
    }
}

}  // namespace
