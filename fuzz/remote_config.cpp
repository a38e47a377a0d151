// The remote configuration's reply: the first byte chooses between the reply as it arrives (an
// envelope with the encrypted document) and a document that the rest of the input is, encrypted
// with the configured key as the server would. A kept document is a JSON object, and the typed
// lookups over it keep their limits.
#include <string>

#include "FuzzCheck.h"
#include "core/RemoteConfig.h"
#include "runtime/crypto/Aes.h"
#include "runtime/crypto/Base64.h"

namespace {

std::vector<uint8_t> Hex(const char* hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; hex[i] && hex[i + 1]; i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex + i, 2), nullptr, 16)));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string reply = rest;
    if (data[0] & 1) {
        // The shipped key and IV, which the configuration uses when no deployment sets its own.
        const auto key = Hex("db549a8ae6881f02e8b7450d5c586f4f2889f4e41707cf81e7160661da616389");
        const auto iv = Hex("d0388cb25f567567566581f94706ebd9");
        const std::vector<uint8_t> plain(rest.begin(), rest.end());
        const auto sealed = rt::Aes::EncryptCbc(plain, key, iv);
        if (!sealed) return 0;
        reply = nlohmann::json{{"data", rt::Base64::Encode(*sealed)}}.dump();
    }
    RemoteConfig::Init();
    if (RemoteConfig::ApplyResponse(reply, true)) {
        FUZZ_CHECK(RemoteConfig::GetConfigJSON() && RemoteConfig::GetConfigJSON()->is_object());
        RemoteConfig::UpdateValues();
        FUZZ_CHECK(RemoteConfig::Get_pingIntervalSeconds() >= 1);
        FUZZ_CHECK(RemoteConfig::Get_gameStateUpdateIntervalInGame() >= 1);
        RemoteConfig::GetConfigArrayOfString("randomGamesEnabledTimerOptions", {});
    } else {
        FUZZ_CHECK(!RemoteConfig::GetConfigJSON());
    }
    return 0;
}
