// Public profiles of users: any user, a friend and a participant of a game. An empty
// countryCode or photoURL stands for none.
#pragma once

#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "runtime/Event.h"
#include "runtime/Task.h"
#include "runtime/ui/Texture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct IMultiplayerUserDataPublic;

namespace Zandrovia {

class UserPublic : public std::enable_shared_from_this<UserPublic> {
public:
    UserPublic() = default;
    UserPublic(int32_t id, std::optional<std::string> displayName, int32_t pvpRandomRating,
               bool pvpRandomRatingIsProvisional, std::string countryCode, std::string photoURL);
    virtual ~UserPublic() = default;

    // Raised on the main thread when an avatar download delivered a texture.
    static rt::Event<UserPublic&>& onUserPhotoLoaded();
    // Raised when a user's profile was refreshed or changed on the server.
    static rt::Event<UserPublic&>& onProfileUpdated();

    int32_t GetID() const { return id; }
    // The name, or the localised guest text when there is none.
    std::string GetDisplayName() const;
    const std::string& GetCountryCode() const { return countryCode; }
    int32_t GetPVPRandomRating() const { return pvpRandomRating; }
    bool isPVPRandomRatingProvisional() const { return pvpRandomRatingIsProvisional; }
    const std::string& GetPhotoURL() const { return photoURL; }
    // The downloaded avatar, or the app's guest avatar when there is no address or no texture.
    std::shared_ptr<rt::Texture2D> GetPhotoTexture() const;

    // Downloads the avatar unless there is no address, or one is loaded and textureUpdated is
    // false. A failed download drops the old texture. Always true. The object is kept alive
    // while the download runs when it is held by a shared_ptr.
    rt::Task<bool> LoadRemotePhoto(bool textureUpdated);

    int32_t id = 0;
    std::optional<std::string> displayName;
    int32_t pvpRandomRating = 0;
    bool pvpRandomRatingIsProvisional = false;
    std::string countryCode;
    std::string photoURL;
    std::shared_ptr<rt::Texture2D> photoTexture;
};

class FriendUserPublic : public UserPublic {
public:
    FriendUserPublic(int32_t id, std::optional<std::string> displayName, std::string countryCode,
                     std::string photoURL, double lastOnlineUnixTimestamp);

    ChessUtils::DateTime GetLastOnline() const { return lastOnline; }

    ChessUtils::DateTime lastOnline{};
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
