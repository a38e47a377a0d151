// Public profiles of users: any user, and a participant of a game. Only what the server
// records need so far; photos, events and the signed-in account grow around it.
#pragma once

#include "core/Game.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct IMultiplayerUserDataPublic;

namespace Zandrovia {

class UserPublic {
public:
    UserPublic() = default;
    UserPublic(int32_t id, std::optional<std::string> displayName, int32_t pvpRandomRating,
               bool pvpRandomRatingIsProvisional, std::string countryCode, std::string photoURL);
    virtual ~UserPublic() = default;

    int32_t GetID() const { return id; }
    // The name, or the localised guest text when there is none.
    std::string GetDisplayName() const;
    const std::string& GetCountryCode() const { return countryCode; }
    int32_t GetPVPRandomRating() const { return pvpRandomRating; }
    bool isPVPRandomRatingProvisional() const { return pvpRandomRatingIsProvisional; }
    const std::string& GetPhotoURL() const { return photoURL; }

    int32_t id = 0;
    std::optional<std::string> displayName;
    int32_t pvpRandomRating = 0;
    bool pvpRandomRatingIsProvisional = false;
    std::string countryCode;
    std::string photoURL;
};

class PlayerUserPublic : public UserPublic {
public:
    PlayerUserPublic() = default;

    // None for none; the name goes through GetDisplayName, version 0, platform OTHER.
    static std::shared_ptr<PlayerUserPublic> NewFrom(const std::shared_ptr<UserPublic>& userPublic);
    static std::shared_ptr<PlayerUserPublic> NewFrom(const UserPublic& userPublic);
    // None for none or an empty seat (no userId).
    static std::shared_ptr<PlayerUserPublic> NewFromMultiplayerUserDataPublic(
        const std::optional<IMultiplayerUserDataPublic>& pnData);
    static std::shared_ptr<PlayerUserPublic> CreateOfflinePlayer(const std::string& displayName);

    Game::Platform GetAppPlatform() const { return appPlatform; }
    int32_t GetAppVersionCode() const { return appVersionCode; }

    int32_t appVersionCode = 0;
    Game::Platform appPlatform = Game::Platform::ANDROID_MOBILE;
};

}  // namespace Zandrovia
