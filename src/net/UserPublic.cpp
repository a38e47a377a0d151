// Public profiles of users.
#include "net/UserPublic.h"

#include "core/ChessUtils_Text.h"
#include "core/GameRecords.h"
#include "net/ChessUtils_Transport.h"

namespace Zandrovia {

UserPublic::UserPublic(int32_t id_, std::optional<std::string> displayName_, int32_t pvpRandomRating_,
                       bool pvpRandomRatingIsProvisional_, std::string countryCode_, std::string photoURL_)
    : id(id_),
      displayName(std::move(displayName_)),
      pvpRandomRating(pvpRandomRating_),
      pvpRandomRatingIsProvisional(pvpRandomRatingIsProvisional_),
      countryCode(std::move(countryCode_)),
      photoURL(std::move(photoURL_)) {}

// Handlers receive a plain reference, which gives them no ownership of the user.
rt::Event<UserPublic&>& UserPublic::onUserPhotoLoaded() {
    static rt::Event<UserPublic&> event;
    return event;
}

rt::Event<UserPublic&>& UserPublic::onProfileUpdated() {
    static rt::Event<UserPublic&> event;
    return event;
}

std::string UserPublic::GetDisplayName() const {
    // Only a missing name gets the guest text; an empty string is returned as it is.
    if (displayName) return *displayName;
    return ChessUtils::GetLocalizedString("general.user.guest", std::nullopt);
}

std::shared_ptr<rt::Texture2D> UserPublic::GetPhotoTexture() const {
    // The address is tested as well as the texture because clearing photoURL leaves the old
    // photoTexture in place, and that must no longer be shown.
    if (photoURL.empty() || !photoTexture) return Game::anonymousUserAvatarTexture;
    return photoTexture;
}

rt::Task<bool> UserPublic::LoadRemotePhoto(bool textureUpdated) {
    if (photoURL.empty() || (photoTexture && !textureUpdated)) co_return true;
    // Sign-out may drop the last owner while the download runs.
    auto keepAlive = weak_from_this().lock();
    auto texture = co_await ChessUtils::GetTexture2DFromURL(photoURL);
    // Until this point the previous texture stays visible. A null result is stored too, but raises
    // no event, so listeners hear only of avatars that arrived.
    photoTexture = texture;
    if (texture) onUserPhotoLoaded().Raise(*this);
    co_return true;
}

// The rating passed on is a fixed 0, not provisional, since a friend is built without one; do not
// read it as a real rating.
FriendUserPublic::FriendUserPublic(int32_t id_, std::optional<std::string> displayName_, std::string countryCode_,
                                   std::string photoURL_, double lastOnlineUnixTimestamp)
    : UserPublic(id_, std::move(displayName_), 0, false, std::move(countryCode_), std::move(photoURL_)),
      lastOnline(ChessUtils::UnixTimestampToDateTime(lastOnlineUnixTimestamp)) {}

std::shared_ptr<PlayerUserPublic> PlayerUserPublic::NewFrom(const std::shared_ptr<UserPublic>& userPublic) {
    if (!userPublic) return nullptr;
    return NewFrom(*userPublic);
}

// Makes a separate snapshot that does not follow later changes to u. A nameless user's guest text
// becomes a fixed name here, in the language of that moment. photoTexture is not copied, so the
// guest avatar shows until LoadRemotePhoto is called on the copy.
std::shared_ptr<PlayerUserPublic> PlayerUserPublic::NewFrom(const UserPublic& u) {
    auto p = std::make_shared<PlayerUserPublic>();
    p->id = u.id;
    p->displayName = u.GetDisplayName();
    p->countryCode = u.countryCode;
    p->photoURL = u.photoURL;
    p->pvpRandomRating = u.pvpRandomRating;
    p->pvpRandomRatingIsProvisional = u.pvpRandomRatingIsProvisional;
    p->appVersionCode = 0;
    p->appPlatform = Game::Platform::OTHER;
    return p;
}

std::shared_ptr<PlayerUserPublic> PlayerUserPublic::NewFromMultiplayerUserDataPublic(
    const std::optional<IMultiplayerUserDataPublic>& pnData) {
    // Both tests must precede the reads below, which dereference pnData and userId. The name is
    // then taken as it comes, without NewFrom's guest text.
    if (!pnData || !pnData->userId) return nullptr;
    auto p = std::make_shared<PlayerUserPublic>();
    p->id = *pnData->userId;
    p->displayName = pnData->userDisplayName;
    p->countryCode = pnData->userCountryCode;
    p->photoURL = pnData->userPhotoURL;
    p->pvpRandomRating = pnData->pvpRandomRating;
    p->pvpRandomRatingIsProvisional = pnData->pvpRandomRatingIsProvisional;
    p->appVersionCode = pnData->appVersionCode;
    p->appPlatform = pnData->platform;
    return p;
}

// Everything but the name keeps its default: id 0, no photo, rating 0, version 0 and platform
// ANDROID_MOBILE, where NewFrom sets OTHER.
std::shared_ptr<PlayerUserPublic> PlayerUserPublic::CreateOfflinePlayer(const std::string& name) {
    auto p = std::make_shared<PlayerUserPublic>();
    p->displayName = name;
    return p;
}

}  // namespace Zandrovia
