// Sign-in, sign-up, linking, deletion and sign-out against the local server.
#include <gtest/gtest.h>

#include "AccountsFixture.h"
#include "dialogs/LoginDialog.h"

namespace accounts_test {
namespace {

// The tests here share process-wide state, such as the tokens and the current and guest users held
// as statics in User. A test that runs several sign-ins therefore calls User::ResetForTests
// between them, and one that redirects an endpoint sets it again.
class SignInTest : public AccountsFixture {};

// One long test, because each stage starts from the state the last one left: guest, sign-up,
// password sign-in, linking, restart, deletion request, sign-out. Moving a stage changes what the
// later checks mean.
TEST_F(SignInTest, OneWholeAccountLife) {
    std::vector<bool> logins;
    auto sub = User::onLoginSucceeded().Subscribe([&](bool signedUp) { logins.push_back(signedUp); });
    const std::string email = "ann@example.test", password = "Corr3ct horse!";

    // No tokens: a guest account is made and signed in; a guest never uploads the push token.
    PushNotifications::SetPushNotificationsToken("device-push-1");
    ASSERT_FALSE(User::HasAnonymousUserToken());
    ASSERT_TRUE(WaitFrozen(User::CreateAnonymousUser()));
    const std::string guestToken = User::authTokenAnonymous;
    EXPECT_EQ(rt::PlayerPrefs::GetString("uat_guest"), guestToken);
    ASSERT_TRUE(WaitFrozen(User::SignInIfNeeded()));
    auto guestSession = User::GetCurrentUser();
    EXPECT_TRUE(guestSession->IsLoggedIn() && guestSession->IsAnonymous());
    ASSERT_TRUE(User::GetGuestUser());
    EXPECT_NE(User::GetGuestUser(), guestSession) << "the guest user is an object of its own";
    const int guestId = User::GetGuestUser()->id;

    // Sign up, confirm by mail, sign in by password.
    const auto [signedUp, error] = WaitFrozen(User::SignUp(email, "Ann"));
    EXPECT_TRUE(signedUp);
    EXPECT_EQ(error, std::nullopt);
    EXPECT_EQ(server_.Control("POST", "/accounts/confirm", {{"email", email}, {"password", password}})["ok"], true);
    ASSERT_EQ(WaitFrozen(User::SignInWithPasswordAsync(email, password)), Code::OK);
    auto me = User::GetCurrentUser();
    EXPECT_TRUE(me->IsLoggedIn());
    EXPECT_FALSE(me->IsAnonymous());
    EXPECT_EQ(me->GetDisplayName(), "Ann");
    EXPECT_EQ(me->GetEmail(), email);
    EXPECT_FALSE(User::GetGuestUser()->IsLoggedIn()) << "the guest is signed out";
    EXPECT_EQ(rt::PlayerPrefs::GetString("uat"), User::authTokenRegisteredUser);
    EXPECT_FALSE(User::authTokenRegisteredUser.empty());
    // Two successes are recorded, the guest sign-in and the password sign-in. Both carry false
    // because neither created an account while signing in.
    EXPECT_EQ(logins, (std::vector<bool>{false, false}));
    EXPECT_EQ(rt::CrashReporter::GetUserMetadata("u"), std::to_string(me->id));

    // The upload runs on its own after the sign-in. The single entry on the server also shows that
    // the guest sign-in before it, made with the same push token set, uploaded nothing.
    ASSERT_TRUE(AwaitFrozen([&] { return me->IsPushNotificationsTokenSavedInServer(); }));
    auto uploads = server_.Control("GET", "/accounts/push-tokens");
    ASSERT_EQ(uploads.size(), 1u) << uploads.dump();
    EXPECT_EQ(uploads[0]["userId"], me->id);
    EXPECT_EQ(uploads[0]["token"], "device-push-1");
    EXPECT_EQ(uploads[0]["notificationsEnabled"], "");

    // Link the guest account.
    EXPECT_TRUE(me->CanLinkGuestAccount());
    // Linking has to show on both sides: the local guest object takes the registered id, and the
    // server's guest account does as well. The local value is what makes CanLinkGuestAccount turn
    // false.
    ASSERT_TRUE(WaitFrozen(User::LinkGuestAccount(5)));
    EXPECT_EQ(User::GetGuestUser()->GetLinkedRegisteredUserId(), me->id);
    EXPECT_EQ(Account(guestId)["linkedRegisteredUserId"], me->id);
    EXPECT_FALSE(me->CanLinkGuestAccount());

    // The stored preferences: private to the app, with the tokens and no password.
    const std::string prefs = PrefsFileText();
    struct stat st {};
    ASSERT_EQ(stat(rt::PlayerPrefs::FilePath().c_str(), &st), 0);
    // The mask leaves only the permission bits of st_mode. 0600 means that the owner alone may
    // read and write the file holding the tokens.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(prefs.find(User::authTokenRegisteredUser), std::string::npos);
    EXPECT_EQ(prefs.find(password), std::string::npos);

    // A new runtime on the same data directory: the guest signs in first, then the registered user.
    const std::string registeredToken = User::authTokenRegisteredUser;
    const int myId = me->id;
    me.reset();
    guestSession.reset();
    rt::RuntimeOptions options;
    options.clock = rt::ClockMode::MANUAL;
    options.dataDir = DataDir();
    options.locale = "en";
    // The order imitates a new process: the runtime stops, the static user state is cleared, a
    // runtime starts on the same data directory, and Init reads the stored tokens. Without the
    // reset the tokens would still be in memory and the checks below would not show that they came
    // from the preferences.
    rt::Runtime::Shutdown();
    User::ResetForTests();
    rt::Runtime::Reset(options);
    User::Init();
    // The server keeps running through the restart and its record goes on, so later checks count
    // from these values.
    const size_t signinsBefore = Requests("/api//profile/signin").size();
    const size_t uploadsBefore = Count("POST", "/api//profile/push-notifications-token");
    EXPECT_EQ(User::authTokenAnonymous, guestToken);
    EXPECT_EQ(User::authTokenRegisteredUser, registeredToken);
    ASSERT_TRUE(WaitFrozen(User::SignInIfNeeded()));
    auto signins = Requests("/api//profile/signin");
    ASSERT_EQ(signins.size(), signinsBefore + 2);
    EXPECT_EQ(signins[signinsBefore]["body"], "token=" + guestToken);
    EXPECT_EQ(signins[signinsBefore + 1]["body"], "token=" + registeredToken);
    EXPECT_EQ(User::GetCurrentUser()->id, myId);
    EXPECT_EQ(User::GetGuestUser()->id, guestId);
    ASSERT_TRUE(AwaitFrozen([] { return User::GetCurrentUser()->IsPushNotificationsTokenSavedInServer(); }));
    // Five seconds is when the later upload comes due. The token was already saved by then, so the
    // total rises by one only.
    Advance(5000);
    Settle();
    EXPECT_EQ(Count("POST", "/api//profile/push-notifications-token"), uploadsBefore + 1) << "once per sign-in";

    // Delete the account, then sign out: the guest is the current user again.
    EXPECT_TRUE(WaitFrozen(User::GetCurrentUser()->DeleteAccount(3)));
    EXPECT_EQ(Account(myId)["deletionRequested"], true);
    EXPECT_TRUE(WaitFrozen(User::LogoutRegisteredUser()));
    EXPECT_TRUE(User::authTokenRegisteredUser.empty());
    EXPECT_FALSE(rt::PlayerPrefs::HasKey("uat"));
    EXPECT_TRUE(User::GetCurrentUser()->IsAnonymous());
    EXPECT_EQ(User::GetCurrentUser()->id, guestId);

    for (const auto& e : Logged()) {
        // The tokens and the password are searched for in the logged messages of the whole run,
        // restart included, so a new log line that prints a request body would fail here.
        for (const std::string& secret : {guestToken, registeredToken, password})
            EXPECT_EQ(e.message.find(secret), std::string::npos) << e.message;
    }
}

TEST_F(SignInTest, DevelopmentConfigurationKeepsItsTokensUnderItsOwnKeys) {
    // The switch and the endpoint must be in place before User::Init, which picks the preference
    // keys to read. The token under "uat" is planted first, so an empty registered token proves
    // that the development key was read instead.
    RemoteConfig::SetUsesProdJSON(false);
    // The development endpoint is the same server here.
    setenv(rt::DeploymentSettings::EnvironmentName("endpointApiDev").c_str(), Endpoint().c_str(), 1);
    rt::DeploymentSettings::Reload();
    RemoteConfig::Init();
    rt::PlayerPrefs::SetString("uat", "production-token");
    User::Init();
    EXPECT_TRUE(User::authTokenRegisteredUser.empty()) << "production's token is not development's";
    ASSERT_TRUE(WaitFrozen(User::CreateAnonymousUser()));
    EXPECT_EQ(rt::PlayerPrefs::GetString("dev_uat_guest"), User::authTokenAnonymous);
    EXPECT_FALSE(rt::PlayerPrefs::HasKey("uat_guest"));
    SignIn("dev@example.test", "Dev");
    EXPECT_EQ(rt::PlayerPrefs::GetString("dev_uat"), User::authTokenRegisteredUser);
    EXPECT_EQ(rt::PlayerPrefs::GetString("uat"), "production-token");
    // Environment variables belong to the process, so this one would otherwise reach the tests
    // that follow.
    unsetenv(rt::DeploymentSettings::EnvironmentName("endpointApiDev").c_str());
}

// What becomes of a stored registered token when signing in with it meets each kind of answer.
TEST_F(SignInTest, RejectedTokensAreDroppedAndUnansweredOnesKept) {
    struct Case {
        const char* name;
        std::function<void(rt::test::TestServer&, const std::string& token, int id)> arrange;
        bool dropped;
    };
    // Builds an arrange step from a scripted answer. The path and the limit of one use are added
    // here, so a row states only what differs. The inner lambda keeps its own copy of the answer,
    // since it runs after this call has returned.
    auto reply = [](Json r) {
        return [r](rt::test::TestServer& s, const std::string&, int) {
            Json x = r;
            x["path"] = "/api/profile/signin";
            x["times"] = 1;
            s.Reply(x);
        };
    };
    // The dividing line is whether the server judged the token. An expired token, a deleted user
    // and code 2000 drop it; server errors, unreadable bodies, refusals without a code, stalls and
    // refused connections keep it, so that an outage does not sign people out.
    const Case cases[] = {
        {"TOKEN_EXPIRED", [](rt::test::TestServer& s, const std::string& t, int) { s.Control("POST", "/accounts/expire-token", {{"token", t}}); }, true},
        {"NO_SUCH_USER", [](rt::test::TestServer& s, const std::string&, int id) { s.Control("POST", "/accounts/delete", {{"userId", id}}); }, true},
        {"INVALID_TOKEN", reply({{"body", {{"success", false}, {"code", 2000}}}}), true},
        {"status 500", reply({{"status", 500}, {"body", {{"success", false}, {"code", 1000}}}}), false},
        {"a body that is no JSON", reply({{"body", "<html>down for maintenance</html>"}}), false},
        {"success false without a code", reply({{"body", {{"success", false}}}}), false},
        {"DB_TEMPORARY_DOWN", reply({{"body", {{"success", false}, {"code", 1002}}}}), false},
        {"one stall past the time-out", reply({{"delayMs", ChessUtils::REQUEST_TIMEOUT_MS + 1500}, {"body", {{"success", true}}}}), false},
        {"a refused connection", [](rt::test::TestServer&, const std::string&, int) {
             // Nothing is expected to listen on port 1, so the connection is refused at once.
             // PointEndpointsAt at the top of the loop puts the endpoint right again for a row
             // added after this one.
             setenv(rt::DeploymentSettings::EnvironmentName("endpointApiProd").c_str(), "https://127.0.0.1:1/api/", 1);
             rt::DeploymentSettings::Reload();
             RemoteConfig::Init();
         }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PointEndpointsAt(server_);
        User::ResetForTests();
        // The distance from the start of the table is the row number, which gives each row an
        // e-mail address and name of its own. The server keeps the accounts of earlier rows, so
        // repeated ones would clash.
        const Json account = Registered(std::string("t-") + std::to_string(&c - cases) + "@example.test",
                                        "Tess" + std::to_string(&c - cases));
        const std::string token = account["token"];
        // The token is placed in memory and in the preferences, because a rejection has to clear
        // both and a kept token has to remain in both.
        User::authTokenRegisteredUser = token;
        rt::PlayerPrefs::SetString("uat", token);
        c.arrange(server_, token, account["id"]);
        // The longer limit leaves room for the row that stalls past the request time-out.
        EXPECT_FALSE(WaitFrozen(User::SignInWithToken(token), 20000));
        EXPECT_FALSE(User::GetCurrentUser()->IsLoggedIn());
        EXPECT_EQ(User::authTokenRegisteredUser.empty(), c.dropped);
        EXPECT_EQ(rt::PlayerPrefs::HasKey("uat"), !c.dropped);
    }
}

TEST_F(SignInTest, AnExpiredGuestTokenIsReplacedAtTheNextTick) {
    // The guest is created on the server and its token stored by hand, so that it can be expired
    // before the app first uses it. The failed sign-in only drops the token; a replacement comes
    // from the separate CreateAnonymousUser call.
    const Json guest = SeedAccount({{"anonymous", true}});
    User::authTokenAnonymous = guest["token"];
    rt::PlayerPrefs::SetString("uat_guest", guest["token"]);
    server_.Control("POST", "/accounts/expire-token", {{"token", guest["token"]}});
    EXPECT_FALSE(WaitFrozen(User::SignInIfNeeded()));
    EXPECT_FALSE(User::HasAnonymousUserToken());
    EXPECT_FALSE(rt::PlayerPrefs::HasKey("uat_guest"));
    // What the 30-second tick does next.
    ASSERT_TRUE(WaitFrozen(User::CreateAnonymousUser()));
    EXPECT_TRUE(WaitFrozen(User::SignInIfNeeded()));
    EXPECT_NE(User::GetCurrentUser()->id, 0);
    EXPECT_NE(User::authTokenAnonymous, guest["token"].get<std::string>());
}

// Replies that say "success" but cannot be acted on change nothing.
TEST_F(SignInTest, SignInRepliesThatCannotBeActedOnAreNetworkErrors) {
    struct Case {
        const char* name;
        std::string body;
        Code code;
    };
    // Only a refusal with a real code passes that code on. Code 0 beside success false must not
    // reach the caller as OK, and a success is usable only if the user can be read and, for a
    // registered user, a token comes with it.
    const Case cases[] = {
        {"too short", "{}", Code::NETWORK_ERROR},
        {"not JSON", "<html>hello</html>", Code::NETWORK_ERROR},
        {"refusal without a code", R"({"success":false})", Code::NETWORK_ERROR},
        {"refusal that claims OK", R"({"success":false,"code":0})", Code::NETWORK_ERROR},
        {"refusal with its code", R"({"success":false,"code":3000})", Code::EMAIL_PASSWORD_FAILED},
        {"success without a user", R"({"success":true,"code":0,"token":"tok-1"})", Code::NETWORK_ERROR},
        {"success with a malformed user", R"({"success":true,"token":"tok-1","user":{"id":"seven"}})", Code::NETWORK_ERROR},
        {"registered user without a token", R"({"success":true,"code":0,"user":{"id":7,"anonymous":false}})",
         Code::NETWORK_ERROR},
    };
    int raised = 0;
    auto sub = User::onLoginSucceeded().Subscribe([&](bool) { ++raised; });
    // A recognizable token is stored beforehand, so a reply that overwrites or clears it would
    // show.
    User::authTokenRegisteredUser = "kept-token";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WaitFrozen(User::HandleSignInResponse(c.body)), c.code);
        EXPECT_FALSE(User::GetCurrentUser()->IsLoggedIn());
        EXPECT_EQ(User::GetCurrentUser()->id, 0);
        EXPECT_EQ(User::authTokenRegisteredUser, "kept-token");
    }
    EXPECT_EQ(raised, 0);
    // A guest reply needs no token: the guest token is only ever the one the app created.
    EXPECT_EQ(WaitFrozen(User::HandleSignInResponse(R"({"success":true,"user":{"id":9,"anonymous":true}})")), Code::OK);
    EXPECT_TRUE(User::GetCurrentUser()->IsAnonymous());
    EXPECT_EQ(User::authTokenRegisteredUser, "kept-token");
}

TEST_F(SignInTest, AGuestReplyAfterARegisteredSignInOnlyRenewsTheGuest) {
    Registered("reg@example.test", "Reggie");
    // The guest sign-in is answered late, after the password sign-in has finished.
    server_.Reply({{"method", "POST"}, {"path", "/api/profile/signin"}, {"times", 1}, {"delayMs", 600},
                   {"body", {{"success", true}, {"code", 0}, {"token", "guest-tok"}, {"user", {{"id", 99}, {"anonymous", true}}}}}});
    // The guest sign-in is started but not awaited. Waiting until the server has recorded it makes
    // sure that the request is under way before the password sign-in begins.
    User::authTokenAnonymous = "guest-tok";
    auto guest = User::SignInWithToken("guest-tok");
    ASSERT_TRUE(AwaitFrozen([&] { return Count("POST", "/api//profile/signin") == 1; }));
    ASSERT_EQ(WaitFrozen(User::SignInWithPasswordAsync("reg@example.test", "pw-0ne!")), Code::OK);
    const int registeredId = User::GetCurrentUser()->id;
    // The late reply counts as a success, but it only fills in the guest user. If it replaced the
    // current user, a slow guest answer would undo a registered sign-in. The guest is known but
    // not logged in, and so can be linked.
    EXPECT_TRUE(WaitFrozen(std::move(guest)));
    EXPECT_EQ(User::GetCurrentUser()->id, registeredId);
    EXPECT_FALSE(User::GetCurrentUser()->IsAnonymous());
    ASSERT_TRUE(User::GetGuestUser());
    EXPECT_EQ(User::GetGuestUser()->id, 99);
    EXPECT_FALSE(User::GetGuestUser()->IsLoggedIn());
    EXPECT_TRUE(User::GetCurrentUser()->CanLinkGuestAccount());
}

TEST_F(SignInTest, PushTokenUploadRules) {
    struct Case {
        const char* name;
        std::string pushToken;
        bool guest;
        bool uploaded;
    };
    // Either of two things blocks the upload: having no real push token, where "N/A" counts the
    // same as an empty string, or being a guest.
    const Case cases[] = {
        {"registered with a token", "device-push-2", false, true},
        {"no token yet", "N/A", false, false},
        {"an empty token", "", false, false},
        {"a guest", "device-push-3", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.Reset();
        User::ResetForTests();
        // The push token has to be set before the sign-in, because the sign-in is what starts the
        // upload.
        PushNotifications::pushNotificationsToken = c.pushToken;
        if (c.guest) {
            ASSERT_TRUE(WaitFrozen(User::CreateAnonymousUser()));
            ASSERT_TRUE(WaitFrozen(User::SignInIfNeeded()));
        } else {
            SignIn(std::string("p") + std::to_string(&c - cases) + "@example.test", "Pia" + std::to_string(&c - cases));
        }
        if (c.uploaded) {
            ASSERT_TRUE(AwaitFrozen([] { return User::GetCurrentUser()->IsPushNotificationsTokenSavedInServer(); }));
        }
        // In the rows without an upload there is no event to wait for, so settling gives an
        // unwanted request time to appear before the count. The direct call after it returns false
        // in the uploaded row too, where there is nothing left to send.
        Settle();
        EXPECT_EQ(WaitFrozen(User::GetCurrentUser()->SavePushNotificationsTokenInServer()), false)
            << "after a sign-in the token is either uploaded already or never";
        EXPECT_EQ(Count("POST", "/api//profile/push-notifications-token"), c.uploaded ? 1u : 0u);
        EXPECT_EQ(User::GetCurrentUser()->IsPushNotificationsTokenSavedInServer(), c.uploaded);
    }
}

// The upload 5 s after a registered sign-in waits on the runtime clock and runs on the main thread.
TEST_F(SignInTest, TheLaterPushUploadFollowsTheRuntimeClock) {
    const Json account = Registered("late@example.test", "Laten");
    User::authTokenRegisteredUser = account["token"];
    PushNotifications::pushNotificationsToken = "device-push-4";
    // The upload right after the sign-in fails, so the later one has something to do.
    server_.Reply({{"path", "/api/profile/push-notifications-token"}, {"times", 1}, {"status", 500}});
    ASSERT_TRUE(WaitFrozen(User::SignInIfNeeded()));
    // The failed first upload must have been handled before the clock moves; otherwise the later
    // upload could find the first still in progress.
    ASSERT_TRUE(AwaitFrozen([] { return Failures() == 1; }));
    // 4990 ms leaves the count at 1 and the next 10 ms reach 5000, which pins the delay to within
    // 10 ms. The wait after that is capped at 2500 ms of real time, so an upload that followed the
    // real clock would come too late.
    Advance(4990);
    Settle();
    EXPECT_EQ(Count("POST", "/api//profile/push-notifications-token"), 1u);
    Advance(10);
    // Well before 5 s of real time have passed.
    ASSERT_TRUE(AwaitFrozen([] { return User::GetCurrentUser()->IsPushNotificationsTokenSavedInServer(); }, 2500));
    EXPECT_EQ(Count("POST", "/api//profile/push-notifications-token"), 2u);
}

TEST_F(SignInTest, LinkingRetriesThreeSecondsApart) {
    SignIn("link@example.test", "Linus");
    User::authTokenAnonymous = "some-guest-token";
    server_.Reply({{"path", "/api/profile/link-guest-account"}, {"status", 500}});
    // The argument is the number of retries, so 5 gives six requests: the first and five more. The
    // scripted 500 has no use limit and answers each of them.
    auto link = User::LinkGuestAccount(5);
    for (int sent = 1; sent <= 6; ++sent) {
        SCOPED_TRACE(sent);
        // The app has handled the failed answer and is waiting.
        ASSERT_TRUE(AwaitFrozen([&] { return Failures() == sent; }));
        EXPECT_EQ(Count("POST", "/api//profile/link-guest-account"), static_cast<size_t>(sent));
        if (sent == 6) break;
        Advance(2990);
        Settle(50);
        EXPECT_EQ(Count("POST", "/api//profile/link-guest-account"), static_cast<size_t>(sent));
        Advance(10);
    }
    EXPECT_FALSE(WaitFrozen(std::move(link)));
    EXPECT_EQ(Requests("/api//profile/link-guest-account")[0]["body"], "guestUserToken=some-guest-token");
}

TEST_F(SignInTest, DeletingTheAccountRepeatsOnlyUnansweredRequestsAtOnce) {
    SignIn("del@example.test", "Della");
    auto me = User::GetCurrentUser();
    // Refused four times, back to back, without the clock moving.
    setenv(rt::DeploymentSettings::EnvironmentName("endpointApiProd").c_str(), "https://127.0.0.1:1/api/", 1);
    rt::DeploymentSettings::Reload();
    RemoteConfig::Init();
    // Failures are counted from here, so only those of this call matter. With 3 retries four
    // attempts fail, and since the test never advances the clock they cannot be waiting between
    // tries.
    const int before = Failures();
    EXPECT_FALSE(WaitFrozen(me->DeleteAccount(3)));
    EXPECT_EQ(Failures() - before, 4);
    PointEndpointsAt(server_);
    // A refusal that reached the server is not repeated.
    server_.Reply({{"path", "/api/profile/delete-account"}, {"body", {{"success", false}, {"code", "LATER"}}}});
    EXPECT_FALSE(WaitFrozen(me->DeleteAccount(3)));
    EXPECT_EQ(Count("POST", "/api//profile/delete-account"), 1u);
    // A guest has nothing to delete.
    server_.Reset();
    User::ResetForTests();
    ASSERT_TRUE(WaitFrozen(User::CreateAnonymousUser()));
    ASSERT_TRUE(WaitFrozen(User::SignInIfNeeded()));
    EXPECT_FALSE(WaitFrozen(User::GetCurrentUser()->DeleteAccount(3)));
    EXPECT_EQ(Count("POST", "/api//profile/delete-account"), 0u);
}

TEST_F(SignInTest, SignUpAndPasswordResetAnswers) {
    Registered("taken@example.test", "Taken");
    struct Case {
        const char* name;
        std::string email, displayName;
        bool ok;
        std::string message;
    };
    // When both fields are refused, the message for the e-mail address is the one returned. The
    // last row refuses the name alone to show that its message comes through when nothing ranks
    // above it.
    const Case cases[] = {
        {"accepted", "new@example.test", "Newton", true, ""},
        {"both fields refused: the e-mail's message", "taken@example.test", "Taken", false,
         "This e-mail address is already registered."},
        {"only the name refused", "other@example.test", "Taken", false, "This display name is already taken."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto [ok, message] = WaitFrozen(User::SignUp(c.email, c.displayName));
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(message.value_or(""), c.message);
    }
    // The body is form-encoded, so the @ sign is sent as %40. Index 0 is the first row's request,
    // and the next check relies on that row too: the account exists but was never confirmed.
    EXPECT_EQ(Requests("/api//profile/signup")[0]["body"], "email=new%40example.test&displayName=Newton");
    EXPECT_EQ(WaitFrozen(User::SignInWithPasswordAsync("new@example.test", "anything")), Code::USER_NOT_CONFIRMED);

    EXPECT_EQ(WaitFrozen(User::ResetPassword("taken@example.test")), (User::Result{true, std::nullopt}));
    // An unknown address gets a general text that does not say whether the account exists, while a
    // failed request gets the network text. Callers receive text ready to show, not a code.
    EXPECT_EQ(WaitFrozen(User::ResetPassword("nobody@example.test")), (User::Result{false, "Something went wrong. Please try again."}));
    server_.Reply({{"path", "/api/profile/reset-password/send-email"}, {"status", 503}});
    EXPECT_EQ(WaitFrozen(User::ResetPassword("taken@example.test")),
              (User::Result{false, "Network error. Please check your connection."}));
}

TEST_F(SignInTest, LoginCodeIsTheServersValueAsJsonText) {
    EXPECT_EQ(WaitFrozen(User::GetCurrentUser()->GetLoginCode()), std::nullopt) << "signed out the server refuses";
    const int id = SignIn("code@example.test", "Cody");
    // The result is the JSON value written out as text. A number gives its bare digits, six
    // characters here, while the string ab12 at the end keeps its quotes, so a caller cannot take
    // the quotes as absent.
    auto code = WaitFrozen(User::GetCurrentUser()->GetLoginCode());
    ASSERT_TRUE(code);
    EXPECT_EQ(code->size(), 6u) << *code;
    // The code signs in once.
    User::ResetForTests();
    EXPECT_EQ(WaitFrozen(User::SignInWithCodeAsync(*code)), Code::OK);
    EXPECT_EQ(User::GetCurrentUser()->id, id);
    EXPECT_EQ(WaitFrozen(User::SignInWithCodeAsync(*code)), Code::INVALID_TOKEN);
    server_.Reply({{"path", "/api/profile/login-code"}, {"body", {{"success", true}, {"loginCode", "ab12"}}}});
    EXPECT_EQ(WaitFrozen(User::GetCurrentUser()->GetLoginCode()), "\"ab12\"");
}

class ProviderSignInTest : public AccountsFixture {};

TEST_F(ProviderSignInTest, GoogleTokensTheServerIssuedSignIn) {
    std::vector<bool> logins;
    auto sub = User::onLoginSucceeded().Subscribe([&](bool signedUp) { logins.push_back(signedUp); });
    const std::string idToken = server_.Control("POST", "/accounts/google-token", {{"email", "gina@example.test"}, {"displayName", "Gina"}})["idToken"];
    // substr(7) cuts off the seven characters of "google-", so the altered token has the usual
    // beginning but is not one the server issued.
    EXPECT_FALSE(WaitFrozen(User::SignInWithGoogleAuthToken("google-forged-" + idToken.substr(7))));
    EXPECT_FALSE(User::GetCurrentUser()->IsLoggedIn());
    EXPECT_TRUE(WaitFrozen(User::SignInWithGoogleAuthToken(idToken)));
    EXPECT_EQ(User::GetCurrentUser()->GetDisplayName(), "Gina");
    // The event carries true because this sign-in also created the account. The refused token
    // before it raised nothing, so the list has one entry.
    EXPECT_EQ(logins, std::vector<bool>{true}) << "the first Google sign-in made the account";
}

TEST_F(ProviderSignInTest, BrowserSignInIsConfirmedByItsOneTimeValue) {
    const int id = Registered("sofia@example.test", "Sofia")["id"];
    const std::string t = ChessUtils::GenerateUUID();
    EXPECT_FALSE(WaitFrozen(User::VerifyInAppSocialSignIn())) << "nothing pending";
    EXPECT_EQ(Count("POST", "/auth/social-inapp/verify"), 0u);
    // This static marks a browser sign-in as pending. While it is empty the check returns false
    // without sending anything; once set, each call asks the server about that value.
    User::socialSignInTokenAwaitingVerification = t;
    // The browser opened the provider's page; the sign-in there is not finished.
    EXPECT_EQ(RawRequest("GET", "/../auth/google-inapp?t=" + t).status, 200);
    // An unfinished sign-in is no failure: the call returns false but keeps the value, so a later
    // call can ask again. Clearing it on the first false would lose a sign-in the user completes a
    // moment later.
    for (int tick = 0; tick < 2; ++tick) {
        EXPECT_FALSE(WaitFrozen(User::VerifyInAppSocialSignIn()));
        EXPECT_EQ(User::socialSignInTokenAwaitingVerification, t) << "polled again at the next tick";
    }
    // Confirmed, but the reply carries no token: still waiting.
    server_.Reply({{"path", "/auth/social-inapp/verify"}, {"times", 1}, {"body", {{"success", true}}}});
    EXPECT_FALSE(WaitFrozen(User::VerifyInAppSocialSignIn()));
    EXPECT_EQ(User::socialSignInTokenAwaitingVerification, t);
    EXPECT_EQ(Count("POST", "/api//profile/signin"), 0u);

    server_.Control("POST", "/accounts/social/confirm", {{"t", t}, {"userId", id}});
    EXPECT_TRUE(WaitFrozen(User::VerifyInAppSocialSignIn()));
    // The value is cleared only once a token has come back and the sign-in with it has succeeded,
    // so it cannot be used twice.
    EXPECT_EQ(User::socialSignInTokenAwaitingVerification, std::nullopt);
    EXPECT_EQ(User::GetCurrentUser()->id, id);
    EXPECT_EQ(Requests("/auth/social-inapp/verify")[0]["body"], "t=" + t);
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "SignIn | SignedInWithSocial"));
}

TEST_F(ProviderSignInTest, QRCodeSignIn) {
    const int id = Registered("tv@example.test", "Tivo")["id"];
    int expired = 0;
    auto sub = LoginDialog::onQRCodeExpired().Subscribe([&] { ++expired; });
    auto code = WaitFrozen(User::GenerateQRCode());
    ASSERT_TRUE(code);
    EXPECT_EQ(code->qrCode.rfind("data:image/png;base64,", 0), 0u);
    const std::string nonce = code->qrCodeNonce;
    // The nonce is held by the login dialog while its code is on screen. VerifyQRCode clears it
    // when the code has been used or has expired, so the test watches this member to see what a
    // check decided.
    LoginDialog::signInQRCodeNonce = nonce;

    // True means that the server's answer could be read, not that anyone is signed in. The same
    // value comes back for unscanned, confirmed, used and expired codes, so callers must look at
    // the state and not at the result.
    EXPECT_TRUE(WaitFrozen(User::VerifyQRCode(nonce))) << "not scanned yet: read, nothing changes";
    EXPECT_EQ(LoginDialog::signInQRCodeNonce, nonce);
    // An OK without a token leaves the code on screen.
    server_.Reply({{"path", "/api/profile/signin/qrcode/verify"}, {"times", 1}, {"body", {{"success", true}, {"code", 0}}}});
    EXPECT_TRUE(WaitFrozen(User::VerifyQRCode(nonce)));
    EXPECT_EQ(LoginDialog::signInQRCodeNonce, nonce);
    // A sign-in would be started in the background, so the count of zero is taken only after
    // settling.
    Settle();
    EXPECT_EQ(Count("POST", "/api//profile/signin"), 0u);

    server_.Control("POST", "/accounts/qr/confirm", {{"nonce", nonce}, {"userId", id}});
    EXPECT_TRUE(WaitFrozen(User::VerifyQRCode(nonce)));
    // The nonce is gone as soon as the confirmation is read, while the sign-in it starts is still
    // running. That is why the user id is awaited and not checked straight away.
    EXPECT_EQ(LoginDialog::signInQRCodeNonce, std::nullopt);
    ASSERT_TRUE(AwaitFrozen([&] { return User::GetCurrentUser()->id == id; }));
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "SignIn | SignedInWithQRCode"));
    // Used once: a second check is CODE_ALREADY_LINKED and changes nothing.
    LoginDialog::signInQRCodeNonce = nonce;
    EXPECT_TRUE(WaitFrozen(User::VerifyQRCode(nonce)));
    EXPECT_EQ(LoginDialog::signInQRCodeNonce, nonce);
    // A code that was already used leaves the nonce and the expiry event alone; only real expiry,
    // shown next with a second code, clears the nonce and raises the event.
    EXPECT_EQ(expired, 0);

    auto second = WaitFrozen(User::GenerateQRCode());
    ASSERT_TRUE(second);
    LoginDialog::signInQRCodeNonce = second->qrCodeNonce;
    server_.Control("POST", "/accounts/qr/expire", {{"nonce", second->qrCodeNonce}});
    EXPECT_TRUE(WaitFrozen(User::VerifyQRCode(second->qrCodeNonce)));
    EXPECT_EQ(LoginDialog::signInQRCodeNonce, std::nullopt);
    EXPECT_EQ(expired, 1);
    // The nonce is static and outlives the test. It is cleared here so that no nonce is carried
    // over even when a check above has failed.
    LoginDialog::signInQRCodeNonce.reset();
}

}  // namespace
}  // namespace accounts_test
