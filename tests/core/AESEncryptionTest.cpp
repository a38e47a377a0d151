// Decrypting what the openssl tool encrypts, and every way the input can be wrong.
#include "core/AESEncryption.h"
#include "OpenSslCli.h"
#include "runtime/Debug.h"

#include <gtest/gtest.h>

namespace {

// The tool takes the hex text and Decrypt takes bytes; both come from these constants, so they
// cannot drift apart. 64 digits give a 32-byte key, 32 digits a 16-byte iv.
const std::string kKeyHex = "00112233445566778899aabbccddeeff0f1e2d3c4b5a69788796a5b4c3d2e1f0";
const std::string kIvHex = "a1b2c3d4e5f60718293a4b5c6d7e8f90";

// Reads two digits at a time, so "a1b2" gives 161 and 178. A single digit left at the end is
// ignored, and std::stoi throws on a pair that does not start with a hex digit.
std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

class AESEncryptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Debug::SetHook([this](rt::LogLevel level, const std::string& message, const std::string&) {
            if (level == rt::LogLevel::ERROR) errors.push_back(message);
        });
    }
    void TearDown() override { rt::Debug::SetHook(nullptr); }
    std::vector<std::string> errors;
    const std::vector<uint8_t> key = FromHex(kKeyHex);
    const std::vector<uint8_t> iv = FromHex(kIvHex);
};

TEST_F(AESEncryptionTest, DecryptsWhatTheToolEncrypts) {
    struct Case {
        const char* name;
        std::string plain;
        std::string expected;
    };
    // The UTF-16 texts contain zero bytes, so their lengths are passed explicitly; a plain literal
    // would end at the first zero. The pair D83D DE00 stands for 0x10000 + (0x3D << 10) + 0x200 =
    // 0x1F600, which takes four bytes in UTF-8.
    const Case cases[] = {
        {"json", R"({"enableRandomGames": false, "name": "Zürich ♞"})", R"({"enableRandomGames": false, "name": "Zürich ♞"})"},
        {"one full block", std::string(16, 'x'), std::string(16, 'x')},
        {"empty text", "", ""},
        {"utf-8 byte-order mark is dropped", "\xEF\xBB\xBF{}", "{}"},
        {"utf-16 little endian", std::string("\xFF\xFE{\0}\0\xE9\0", 8), "{}\xC3\xA9"},
        {"utf-16 big endian with a pair", std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6), "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string b64 = testutil::OpensslEncrypt(c.plain, kKeyHex, kIvHex);
        EXPECT_EQ(AESEncryption::Decrypt(b64, key, iv), c.expected);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(AESEncryptionTest, FailuresGiveEmptyTextAndOneErrorLine) {
    const std::string good = testutil::OpensslEncrypt(R"({"a": 1})", kKeyHex, kIvHex);
    auto otherKey = key;
    // One changed byte is enough; the key keeps its valid length, so the length check cannot be
    // what refuses it.
    otherKey[0] ^= 0xFF;
    struct Case {
        const char* name;
        std::string text;
        std::vector<uint8_t> key, iv;
    };
    // The case without whole blocks is valid base64: 12 characters carry 9 bytes, less than one
    // 16-byte AES block.
    const Case cases[] = {
        {"wrong key", good, otherKey, iv},
        {"short key", good, std::vector<uint8_t>(16, 1), iv},
        {"short iv", good, key, std::vector<uint8_t>(8, 1)},
        {"not base64", "@@@@", key, iv},
        {"missing padding", good.substr(0, good.size() - 1), key, iv},
        {"data after padding", "QQ==QUFB", key, iv},
        {"not whole blocks", "QUFBQUFBQUFB", key, iv},
        {"empty", "", key, iv},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The hook appends across cases, so the count below would include earlier failures.
        errors.clear();
        EXPECT_EQ(AESEncryption::Decrypt(c.text, c.key, c.iv), "");
        // Stops here when the list is empty, before errors[0] is read.
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 matches only at the start, so this checks the prefix and leaves
        // the reason after it open.
        EXPECT_EQ(errors[0].rfind("Cannot decrypt text: ", 0), 0u) << errors[0];
    }
}

}  // namespace
