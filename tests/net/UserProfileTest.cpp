// Request headers, the account model, the profile, friends and pending notifications.
#include <gtest/gtest.h>

#include <filesystem>

#include "AccountsFixture.h"
#include "platform/AndroidVersion.h"
#include "runtime/Localization.h"

namespace accounts_test {
namespace {

namespace fs = std::filesystem;
using Zandrovia::FriendUserPublic;
using Zandrovia::PlayerUserPublic;
using Zandrovia::UserPublic;

// With string tables of its own, so the locale header can be watched from "not ready" to "de".
class HeadersTest : public AccountsFixture {
protected:
    // The runtime gets an asset folder made for this test: the real en.json plus a de.json with
    // one entry. That entry is what makes the guest name come out as "Gast" at the end of the
    // locale test. assets_ is set here because TearDown needs the path again.
    rt::RuntimeOptions Options() override {
        assets_ = rt::test::MakeTempDir("chessapp-assets");
        fs::create_directories(fs::path(assets_) / "l10n");
        fs::copy_file(fs::path(CHESSAPP_SOURCE_DIR) / "assets/l10n/en.json", fs::path(assets_) / "l10n/en.json");
        std::ofstream(fs::path(assets_) / "l10n/de.json") << R"({"general.user.guest": "Gast"})";
        rt::RuntimeOptions options;
        options.assetsDir = assets_;
        options.locale = "en";
        return options;
    }
    // The base fixture is torn down first, while its asset folder still exists. The error_code
    // overload keeps a failed removal from throwing out of the teardown.
    void TearDown() override {
        AccountsFixture::TearDown();
        std::error_code ec;
        fs::remove_all(assets_, ec);
    }
    // The headers the server saw on one request made with GetRequestHeaders.
    Json SentHeaders(const std::optional<std::string>& token = std::nullopt) {
        // Clearing the server's record first makes the count below cover this one request. If not
        // exactly one request was recorded, the result is an empty Json and not a guess at which
        // one was meant.
        server_.Reset();
        WaitFrozen(ChessUtils::SendGetRequestAsync(server_.BaseUrl() + "/echo", User::GetRequestHeaders(token)));
        auto r = server_.Requests();
        return r.size() == 1 ? r[0] : Json();
    }
    std::string assets_;
};

// The tokens are written straight into the static members, so no sign-in takes part. The rows fix
// the precedence: an explicit token, then the registered one, then the guest one. With "reg-t" and
// "guest-t" stored and "game-t" passed in, the server sees "Bearer game-t"; with nothing at all it
// sees the word with nothing behind it.
TEST_F(HeadersTest, AuthorizationFollowsTheStoredTokens) {
    struct Case {
        const char* name;
        std::string registered, guest;
        std::optional<std::string> explicitToken;
        std::string seen;
    };
    const Case cases[] = {
        {"no token: the bearer word alone", "", "", std::nullopt, "Bearer"},
        {"guest only", "", "guest-t", std::nullopt, "Bearer guest-t"},
        {"both: the registered one", "reg-t", "guest-t", std::nullopt, "Bearer reg-t"},
        {"an explicit token wins", "reg-t", "guest-t", "game-t", "Bearer game-t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both statics are assigned on each pass, empty strings included, so a row never inherits
        // a token from the row before it.
        User::authTokenRegisteredUser = c.registered;
        User::authTokenAnonymous = c.guest;
        EXPECT_EQ(RecordedHeader(SentHeaders(c.explicitToken), "Authorization"), c.seen);
    }
}

TEST_F(HeadersTest, DeviceHeadersAndTheLocaleOnceTheTableIsReady) {
    PushNotifications::pushNotificationsToken = "push-xyz";
    PushNotifications::cloudMessagingProviderOwn = PushNotifications::CloudMessagingProviders::FIREBASE;
    Game::APP_VERSION_CODE = 321;
    AndroidVersion::SDK_INT = 33;
    Game::SetPlatform(Game::Platform::ANDROID_TV);
    // The headers are read from global state while the request is built, so the request has to be
    // made between setting these values and putting the platform, provider and version numbers
    // back. The recorded copy is checked afterwards. Restoring comes before the checks because the
    // statics outlive this test.
    auto sent = SentHeaders();
    Game::SetPlatform(Game::Platform::ANDROID_MOBILE);
    PushNotifications::cloudMessagingProviderOwn = PushNotifications::CloudMessagingProviders::NONE;
    Game::APP_VERSION_CODE = 0;
    AndroidVersion::SDK_INT = 0;
    // Header values are text, so numbers are expected in decimal form: version code 321 arrives as
    // "321" and API level 33 as "33".
    const std::pair<const char*, std::string> expected[] = {
        {"x-pn-token", "push-xyz"},       {"x-pn-provider", "1"},
        {"x-pn-platform", "1"},           {"x-app-version-code", "321"},
        {"x-device-uid", Game::DEVICE_UNIQUE_IDENTIFIER()}, {"x-android-api-level", "33"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(RecordedHeader(sent, name), value) << name;
    EXPECT_EQ(RecordedHeader(sent, "x-app-selected-locale"), std::nullopt) << "the table is not loaded yet";

    // One frame is enough to finish loading the string table. Until then the locale header is left
    // out altogether, which is why the check above expects nullopt and not an empty string.
    Frames(1);
    EXPECT_EQ(RecordedHeader(SentHeaders(), "x-app-selected-locale"), "en");
    // Selecting another locale makes the table unready again until the next frame. In between the
    // header names neither "en" nor "de", so the server is not told of a language the app cannot
    // show yet.
    rt::Localization::SelectLocale("de");
    EXPECT_EQ(RecordedHeader(SentHeaders(), "x-app-selected-locale"), std::nullopt) << "switching: not ready";
    Frames(1);
    EXPECT_EQ(RecordedHeader(SentHeaders(), "x-app-selected-locale"), "de");
    EXPECT_EQ(User::GetCurrentUser()->GetDisplayName(), "Gast");
}

class ModelTest : public AccountsFixture {};

// Two subjects share this test: how participant objects are built from a plain user, and when a
// guest account may be linked. LoadStrings has to come first, because a user without a name is
// shown with the localized guest text, here "Guest".
TEST_F(ModelTest, ParticipantsAndLinkingRules) {
    LoadStrings();
    UserPublic nameless(5, std::nullopt, 1500, true, "nl", "");
    // A plain user carries no platform or app version, so the participant made from it gets OTHER
    // and 0. The empty shared_ptr further down takes the pointer overload, which hands back null
    // for null.
    auto p = PlayerUserPublic::NewFrom(nameless);
    EXPECT_EQ(p->GetDisplayName(), "Guest");
    EXPECT_EQ(p->GetAppPlatform(), Game::Platform::OTHER);
    EXPECT_EQ(p->GetAppVersionCode(), 0);
    EXPECT_EQ(PlayerUserPublic::NewFrom(std::shared_ptr<UserPublic>()), nullptr);
    // The last-online time comes as seconds with a fraction. 1700000000.5 must become
    // 1700000000500 ms; cutting it to whole seconds would lose the last 500.
    FriendUserPublic f(3, "Fay", "de", "", 1700000000.5);
    EXPECT_EQ(f.GetLastOnline().time_since_epoch(), std::chrono::milliseconds(1700000000500));

    struct Case {
        const char* name;
        bool anonymous, guestExists;
        int guestLinkedTo;
        bool can;
    };
    // The first row meets the three conditions: the current user is registered, a guest user
    // exists, and its linked id is 0. Each other row breaks exactly one of them, so a failure
    // points at the condition that is no longer checked. The 12 stands for a nonzero id.
    const Case cases[] = {
        {"registered with an unlinked guest", false, true, 0, true},
        {"a guest itself", true, true, 0, false},
        {"no guest user", false, false, 0, false},
        {"the guest is linked already", false, true, 12, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset drops the guest user left by the row before. Without it the "no guest user"
        // row would still find the guest made for "a guest itself".
        User::ResetForTests();
        User::GetCurrentUser()->anonymous = c.anonymous;
        if (c.guestExists) {
            User::guestUser = std::make_shared<User>();
            User::guestUser->linkedRegisteredUserId = c.guestLinkedTo;
        }
        EXPECT_EQ(User::GetCurrentUser()->CanLinkGuestAccount(), c.can);
    }
}

class ProfileTest : public AccountsFixture {};

TEST_F(ProfileTest, ALocaleOnlyUpdateSendsExactlyTwoMembers) {
    // A signed-out update ends with nullopt, which tells "no answer" apart from a reply whose
    // success is false.
    EXPECT_EQ(WaitFrozen(User::GetCurrentUser()->UpdateProfileData(std::nullopt, std::nullopt, "de", false)), std::nullopt);
    // Recorded requests are matched by the address as sent, double slash included, while the paths
    // given to server_.Reply have a single one. Keep the spelling in step with the checks that
    // expect a request, or a count of zero can pass for the wrong reason.
    EXPECT_EQ(Count("PUT", "/api//profile/data"), 0u) << "signed out nothing is sent";
    const int id = SignIn("lena@example.test", "Lena");
    int updated = 0;
    // Only events for the signed-in id add to the counter, so the final count of 1 shows both that
    // the event was raised once and that it carried this user.
    auto sub = UserPublic::onProfileUpdated().Subscribe([&](UserPublic& u) { updated += u.GetID() == id; });
    auto reply = WaitFrozen(User::GetCurrentUser()->UpdateProfileData(std::nullopt, std::nullopt, "de", false));
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->success);
    auto sent = Requests("/api//profile/data");
    ASSERT_EQ(sent.size(), 1u);
    // Comparing the whole text fixes the member order as well as the content. The two nullopt
    // arguments are left out instead of being sent as null, while deletePhoto is sent even when
    // false.
    EXPECT_EQ(sent[0]["body"], R"({"preferredLocale":"de","deletePhoto":false})");
    EXPECT_EQ(RecordedHeader(sent[0], "Content-type"), "application/json");
    EXPECT_EQ(Account(id)["preferredLocale"], "de");
    EXPECT_EQ(updated, 1);
}

// A refusal by the server is still a reply: the optional has a value, success is false, and errors
// holds one entry per refused field. The local user may change only after a success, so name,
// country and event count are checked against their starting values.
TEST_F(ProfileTest, ARejectedNameReturnsTheFieldErrorsAndChangesNothing) {
    SignIn("nina@example.test", "Nina");
    Registered("other@example.test", "Otto");
    auto me = User::GetCurrentUser();
    int updated = 0;
    auto sub = UserPublic::onProfileUpdated().Subscribe([&](UserPublic&) { ++updated; });
    struct Case {
        const char* name;
        std::optional<std::string> displayName, countryCode;
        std::vector<std::string> fields;
    };
    // Otto's account exists only to make the first row's name taken. The expected fields are
    // compared in the order in which errors is iterated, so a new row has to list them that way,
    // as countryCode before displayName here.
    const Case cases[] = {
        {"taken", "Otto", std::nullopt, {"displayName"}},
        {"too short, and an unknown country", "N", "xyz", {"countryCode", "displayName"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto reply = WaitFrozen(me->UpdateProfileData(c.displayName, c.countryCode, std::nullopt, false));
        ASSERT_TRUE(reply);
        EXPECT_FALSE(reply->success);
        std::vector<std::string> fields;
        for (const auto& [field, e] : reply->errors) {
            fields.push_back(field);
            EXPECT_EQ(e.param, field);
            EXPECT_FALSE(e.msg.empty());
        }
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(me->GetDisplayName(), "Nina");
        EXPECT_EQ(me->GetCountryCode(), "");
    }
    // This check covers both refused rows and has to stay ahead of the update below, since a
    // successful update raises the event.
    EXPECT_EQ(updated, 0);
    // The country code is sent as "FR" and held as "fr" afterwards, so code that compares country
    // codes should expect lower case.
    auto ok = WaitFrozen(me->UpdateProfileData("Nina B", "FR", std::nullopt, false));
    ASSERT_TRUE(ok && ok->success);
    EXPECT_EQ(me->GetDisplayName(), "Nina B");
    EXPECT_EQ(me->GetCountryCode(), "fr");
}

// Downloads are tied to the photo address, not to the refresh. A refresh with an unchanged address
// downloads nothing, a changed address downloads again even though a picture is loaded, and an
// empty address brings back the shared guest avatar.
TEST_F(ProfileTest, ANewPhotoAddressDownloadsTheAvatarOnce) {
    const int id = SignIn("pia@example.test", "Pia");
    auto me = User::GetCurrentUser();
    std::vector<int> loaded;
    auto sub = UserPublic::onUserPhotoLoaded().Subscribe([&](UserPublic& u) { loaded.push_back(u.GetID()); });
    server_.Control("POST", "/accounts/photo", {{"userId", id}});
    ASSERT_TRUE(WaitFrozen(me->RefreshProfileDataFromServer()));
    EXPECT_FALSE(me->GetPhotoURL().empty());
    // The refresh finishes without waiting for the picture, so the address is known before the
    // texture is. The event is what tells that the texture can be read.
    ASSERT_TRUE(AwaitFrozen([&] { return !loaded.empty(); }));
    EXPECT_EQ(loaded, std::vector<int>{id});
    ASSERT_TRUE(me->GetPhotoTexture());
    EXPECT_EQ(me->GetPhotoTexture()->width(), 8);
    // The same address again: the loaded picture stays.
    ASSERT_TRUE(WaitFrozen(me->RefreshProfileDataFromServer()));
    // A needless second download would start in the background. Settling gives it time to reach
    // the server before the count is taken.
    Settle();
    EXPECT_EQ(Requests("/avatars/").size(), 1u);
    // Another one: downloaded although a picture is loaded.
    server_.Control("POST", "/accounts/photo", {{"userId", id}});
    ASSERT_TRUE(WaitFrozen(me->RefreshProfileDataFromServer()));
    ASSERT_TRUE(AwaitFrozen([&] { return loaded.size() == 2; }));
    EXPECT_EQ(Requests("/avatars/").size(), 2u);
    // Deleting it falls back to the guest avatar.
    ASSERT_TRUE(WaitFrozen(me->UpdateProfileData(std::nullopt, std::nullopt, std::nullopt, true)));
    EXPECT_EQ(me->GetPhotoURL(), "");
    EXPECT_EQ(me->GetPhotoTexture(), Game::anonymousUserAvatarTexture);
}

class FriendsTest : public AccountsFixture {
protected:
    // The base fixture is set up first, then the wall clock and the notification sink are
    // replaced. The clock lambda reads now_ at each call, so adding to now_ takes effect at once
    // and the 2 s spacing between fetches can be tested without real waiting.
    void SetUp() override {
        AccountsFixture::SetUp();
        ChessUtils::SetWallClock([this] { return now_; });
        Zandrovia::detail::notificationSinkForTests = [this](const std::map<std::string, std::string>& m) { received_.push_back(m); };
    }
    ChessUtils::DateTime now_ = ChessUtils::UnixTimestampToDateTime(1800000000);
    std::vector<std::map<std::string, std::string>> received_;
};

// Bob acts through RawRequest with his own token, which leaves the app's static sign-in state with
// Amy. His name holds a space and a slash on purpose: it has to survive the notification, the
// accept call and the address of the delete request.
TEST_F(FriendsTest, AFriendRequestArrivesAsAPendingNotificationAndIsAccepted) {
    SignIn("amy@example.test", "Amy");
    const Json bob = Registered("bob@example.test", "Bo b/x");
    // Bob's request to Amy, sent from his own device.
    auto sent = RawRequest("POST", "/profile/friend-requests/send", bob["token"], "emailOrDisplayName=Amy");
    ASSERT_EQ(sent.body["success"], true) << sent.body.dump();

    // The app's next reply carries the header, and one fetch follows.
    now_ += std::chrono::seconds(3);
    ASSERT_TRUE(WaitFrozen(User::GetCurrentUser()->RefreshProfileDataFromServer()));
    // The fetch is started by the handling of the profile reply and is not part of the awaited
    // call, so the test waits for the sink. The count that follows shows that one header led to
    // one fetch.
    ASSERT_TRUE(AwaitFrozen([&] { return received_.size() == 1; }));
    EXPECT_EQ(Count("GET", "/api//profile/unprocessed-notifications"), 1u);
    const auto& n = received_[0];
    EXPECT_EQ(n.size(), 3u);
    EXPECT_EQ(n.at("type"), "friend-request");
    EXPECT_EQ(n.at("senderDisplayName"), "Bo b/x");
    EXPECT_EQ(n.at("uuid").size(), 36u);
    // Within 2 s of the last fetch nothing is sent.
    now_ += std::chrono::seconds(1);
    EXPECT_FALSE(WaitFrozen(User::GetCurrentUser()->ProcessUnprocessedNotifications()));
    EXPECT_EQ(Count("GET", "/api//profile/unprocessed-notifications"), 1u);

    EXPECT_EQ(WaitFrozen(User::AcceptFriendRequest("Bo b/x")), (User::Result{true, std::nullopt}));
    auto friends = WaitFrozen(User::GetFriendsAsync());
    ASSERT_TRUE(friends);
    ASSERT_EQ(friends->size(), 1u);
    EXPECT_EQ((*friends)[0]->GetDisplayName(), "Bo b/x");
    EXPECT_EQ((*friends)[0]->GetID(), bob["id"]);
    EXPECT_GT((*friends)[0]->GetLastOnline().time_since_epoch().count(), 0);

    EXPECT_TRUE(WaitFrozen(User::DeleteFriendAsync((*friends)[0])));
    // Friends are deleted by name in the path. The space must become %20 and the slash %2F; a bare
    // slash would split the name into two path segments.
    EXPECT_EQ(Requests("/api//profile/friends/").back()["url"], "/api//profile/friends/Bo%20b%2Fx");
    EXPECT_EQ(WaitFrozen(User::GetFriendsAsync())->size(), 0u);
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "friends | delete-success"));
}

// Values of different JSON types are flattened to strings: 7 becomes "7", true becomes "True",
// false becomes "False", and a null member is dropped.
TEST_F(FriendsTest, PendingNotificationsBecomeTextMaps) {
    const int id = SignIn("max@example.test", "Max");
    server_.Control("POST", "/accounts/notify",
                    {{"userId", id},
                     {"notification", {{"type", "game-invite"}, {"gameCode1", "123"}, {"count", 7}, {"gameUpdated", true},
                                       {"muted", false}, {"nothing", nullptr}}}});
    EXPECT_FALSE(WaitFrozen(User::GetCurrentUser()->ProcessUnprocessedNotifications())) << "the user is not 2 s old";
    // The spacing also counts from the creation of the user object. At 0 s the call above is
    // refused, and at exactly 2 s it goes through, so the limit itself is allowed.
    now_ += std::chrono::seconds(2);
    EXPECT_TRUE(WaitFrozen(User::GetCurrentUser()->ProcessUnprocessedNotifications()));
    ASSERT_EQ(received_.size(), 1u);
    // The uuid is not part of the notification given to the server and cannot be predicted, so it
    // is copied from the received map. The comparison still shows that no further member slipped
    // in.
    const std::map<std::string, std::string> expected{{"type", "game-invite"}, {"gameCode1", "123"}, {"count", "7"},
                                                      {"gameUpdated", "True"}, {"muted", "False"}, {"uuid", received_[0].at("uuid")}};
    EXPECT_EQ(received_[0], expected);
    // Signed out nothing is fetched.
    User::ResetForTests();
    // Ten seconds rule out the 2 s spacing as the cause of the false below, which leaves being
    // signed out.
    now_ += std::chrono::seconds(10);
    EXPECT_FALSE(WaitFrozen(User::GetCurrentUser()->ProcessUnprocessedNotifications()));
}

TEST_F(FriendsTest, ErrorPairs) {
    const int me = SignIn("eve@example.test", "Eve");
    const Json zed = Registered("zed@example.test", "Zed");
    struct Case {
        const char* name;
        // Rows hold functions, not tasks, so no request is made while the table is built. The rows
        // then run in table order, which matters: "sent twice" is refused only because "sent" ran
        // before it.
        std::function<rt::Task<User::Result>()> call;
        User::Result result;
    };
    auto strangerZed = std::make_shared<UserPublic>(zed["id"].get<int>(), "Zed", 0, false, "", "");
    const Case cases[] = {
        {"no such user", [] { return User::SendFriendRequestAsync("nobody"); }, {false, "USER_NOT_FOUND"}},
        {"oneself", [] { return User::SendFriendRequestAsync("eve@example.test"); }, {false, "CANNOT_ADD_YOURSELF"}},
        {"sent", [] { return User::SendFriendRequestAsync("Zed"); }, {true, std::nullopt}},
        {"sent twice", [] { return User::SendFriendRequestAsync("zed@example.test"); }, {false, "REQUEST_ALREADY_SENT"}},
        {"no request to accept", [] { return User::AcceptFriendRequest("Zed"); }, {false, "NO_SUCH_REQUEST"}},
        {"no request to decline", [] { return User::DeclineFriendRequest("Zed"); }, {false, "NO_SUCH_REQUEST"}},
        {"inviting someone who is no friend", [=] { return User::InviteFriendToGame(strangerZed, "111", "222"); },
         {false, "NOT_FRIENDS"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WaitFrozen(c.call()), c.result);
    }
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "game-invite | send error: NOT_FRIENDS"));

    // Answers the server gives without a code, or none at all.
    server_.Reply({{"path", "/api/profile/friend-requests/send"}, {"times", 1}, {"body", {{"success", false}}}});
    EXPECT_EQ(WaitFrozen(User::SendFriendRequestAsync("Zed")), (User::Result{false, std::nullopt}));
    server_.Reply({{"path", "/api/profile/friend-requests/send"}, {"times", 1}, {"status", 502}});
    EXPECT_EQ(WaitFrozen(User::SendFriendRequestAsync("Zed")), (User::Result{false, "NETWORK"}));

    // Friends: an invitation goes out, and is declined (and muted) from the other side.
    server_.Control("POST", "/accounts/friends", {{"a", me}, {"b", zed["id"]}});
    EXPECT_EQ(WaitFrozen(User::InviteFriendToGame(strangerZed, "111", "222")), (User::Result{true, std::nullopt}));
    EXPECT_EQ(Requests("/api//profile/invite-friend-game").back()["body"], "friendUserId=" + std::to_string(zed["id"].get<int>()) + "&gameCode1=111&gameCode2=222");
    auto declined = RawRequest("POST", "/profile/decline-game-invitation", zed["token"], "gameCode1=111&gameCode2=222&cntMinutesToMute=30");
    EXPECT_EQ(declined.body["success"], true);
    // Other game codes are used, yet the invitation is refused: declining with 30 minutes mutes
    // the sender, not just the one game.
    EXPECT_EQ(WaitFrozen(User::InviteFriendToGame(strangerZed, "333", "444")), (User::Result{false, "INVITATIONS_MUTED"}));

    // Signed out: requests are refused here; a decline still goes out.
    User::ResetForTests();
    // The record is cleared so that the zero below covers only these three refusals. The decline
    // has to come after that check, because it does reach the server.
    server_.Reset();
    EXPECT_EQ(WaitFrozen(User::SendFriendRequestAsync("Zed")), (User::Result{false, "NOT_LOGGED_IN"}));
    EXPECT_EQ(WaitFrozen(User::InviteFriendToGame(strangerZed, "1", "2")), (User::Result{false, "NOT_LOGGED_IN"}));
    EXPECT_EQ(WaitFrozen(User::GetFriendsAsync()), std::nullopt);
    EXPECT_EQ(server_.Requests().size(), 0u);
    EXPECT_EQ(WaitFrozen(User::DeclineGameInvitation("111", "222", 0)).first, false);
    EXPECT_EQ(Count("POST", "/api//profile/decline-game-invitation"), 1u);
}

TEST_F(FriendsTest, AFriendWithoutANameIsNotUnfriendedByTheGuestText) {
    LoadStrings();  // the guest text is "Guest"
    const int me = SignIn("uma@example.test", "Uma");
    const Json guestNamed = Registered("g@example.test", "Guest");
    server_.Control("POST", "/accounts/friends", {{"a", me}, {"b", guestNamed["id"]}});
    // Friends are deleted by name, and a nameless friend is displayed as "Guest". If the display
    // text were used for the address, deleting user 77 would remove the other friend who really
    // has that name. The call must therefore refuse before sending anything.
    auto nameless = std::make_shared<FriendUserPublic>(77, std::nullopt, "", "", 0);
    EXPECT_FALSE(WaitFrozen(User::DeleteFriendAsync(nameless)));
    EXPECT_FALSE(WaitFrozen(User::DeleteFriendAsync(nullptr)));
    EXPECT_EQ(Requests("/api//profile/friends/").size(), 0u);
    EXPECT_EQ(WaitFrozen(User::GetFriendsAsync())->size(), 1u) << "the friend named Guest stays";
}

}  // namespace
}  // namespace accounts_test
