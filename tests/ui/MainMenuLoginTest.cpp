// The sign-in dialog over the local server: password replies, sign-up, the forgotten password,
// browser sign-in finished in the background, the QR code of a television, the developer switch
// and the one-time question about linking the guest account.
#include "SocialMenuFixture.h"

#include "core/ApplicationStateObserver.h"
#include "dialogs/LoginDialog.h"
#include "runtime/DeploymentSettings.h"
#include "runtime/ui/Graphic.h"
#include "ui/InputDialog.h"
#include "ui/SideMenuSceneMainMenu.h"
#include "ui/Theme.h"

#include <curl/curl.h>

namespace accounts_test {
namespace {

// The tests work both ends of the sign-in: they use the dialog's controls as a person would, and
// change or read the local server through server_.Control. Time moves on a manual clock, so the
// dialog's repeated checks happen when a test calls Ticks.
class MainMenuLoginTest : public SocialMenuFixture {
protected:
    void TearDown() override {
        // Environment variables belong to the whole process, so the ones set by the developer
        // tests would reach later tests. Unsetting one that was never set does no harm. The reload
        // then makes the settings drop the values they had read.
        for (const char* key : {"developerModeEmail", "developerModeAccessNumber"})
            unsetenv(rt::DeploymentSettings::EnvironmentName(key).c_str());
        rt::DeploymentSettings::Reload();
        SocialMenuFixture::TearDown();
    }
    LoginDialog* Login() { return Shown().loginDialog.Get(); }
    SideMenuSceneMainMenu* SideMenu() { return Shown().sideMenu.Get(); }
    // From the menu button and the side menu's sign-in entry, as a person opens it.
    void OpenLogin() {
        Click(Shown().btnSideMenu);
        SettleAnimations();
        ASSERT_TRUE(SideMenu()->isShown);
        Click(SideMenu()->btnLogin);
        SettleAnimations();
        ASSERT_TRUE(Login()->isShown);
    }
    // Neither field is emptied here, so a test that tries again in the same open dialog clears
    // both first.
    void SignInWith(const std::string& email, const std::string& password) {
        Type(Login()->signInForm_inputEmail, email);
        Type(Login()->signInForm_inputPassword, password);
        Click(Login()->signInForm_btnLoginWithPassword);
    }
    // A hidden label counts as no status, whatever text it still holds.
    std::string Status() { return Active(Login()->txtStatus) ? Login()->txtStatus->text() : ""; }
    // A reply the server gives the next time (once) to that path.
    void ScriptOnce(const std::string& path, const Json& body) {
        // With times at 1 the script is used up by the first matching request, and the next
        // request to that path gets the server's ordinary answer. The sign-up test depends on this
        // when it clicks the same button twice.
        server_.Control("POST", "/reply", {{"method", "POST"}, {"path", path}, {"body", body}, {"times", 1}});
    }
    // The 2-second timer's ticks on the manual clock.
    void Ticks(int n) {
        // Each round moves the clock by one full timer period, then leaves time for the request
        // sent on that tick to be answered before the next one.
        for (int i = 0; i < n; ++i) {
            Advance(2000);
            Replies(200);
        }
    }
    // A guest is also a current user, so the anonymous check is needed to tell a real sign-in from
    // a guest session.
    bool SignedInAs(const std::string& email) {
        auto u = User::GetCurrentUser();
        return u && u->IsLoggedIn() && !u->IsAnonymous() && u->GetEmail() == email;
    }
};

TEST_F(MainMenuLoginTest, PasswordRepliesGiveTheirStatusAndOnlySuccessClosesIntoTheSideMenu) {
    Registered("ana@example.test", "Ana", "right-pw");
    SeedAccount({{"email", "new@example.test"}, {"displayName", "Newby"}, {"password", "pw"}, {"confirmed", false}});
    LoadMenu();
    const std::string failed = "Login failed. Please check your email and password and try again.";
    struct Case {
        const char* what;
        std::string email, password;
        std::optional<int> scripted;  // a code the server is made to answer
        std::string status;
    } cases[] = {
        {"no such user (1000)", "nobody@example.test", "x", std::nullopt, failed},
        {"not confirmed (1001)", "new@example.test", "pw", std::nullopt,
         "This account has not been confirmed yet. Please check your email to finalize the registration."},
        {"database down (1002)", "ana@example.test", "right-pw", 1002, "Network error. Please check your connection."},
        {"wrong password (3000)", "ana@example.test", "wrong", std::nullopt, failed},
    };
    OpenLogin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scripted case uses the correct password. Without the scripted reply it would sign in
        // and close the dialog, so the network text can only come from code 1002.
        if (c.scripted) ScriptOnce("/api//profile/signin", {{"success", false}, {"code", *c.scripted}});
        Login()->signInForm_inputEmail->SetText("");
        Login()->signInForm_inputPassword->SetText("");
        SignInWith(c.email, c.password);
        // The button can be pressed again only once the reply has been handled. Reading the status
        // earlier could pick up the text of the previous case.
        ASSERT_TRUE(Until([&] { return Login()->signInForm_btnLoginWithPassword->interactable(); }));
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(Login()->txtStatus->color, Theme::ERROR);
        EXPECT_TRUE(Login()->isShown);
    }
    // The right password: no status, the dialog closes and the side menu opens.
    Login()->signInForm_inputPassword->SetText("");
    Login()->signInForm_inputEmail->SetText("");
    SignInWith("ana@example.test", "right-pw");
    ASSERT_TRUE(Until([&] { return !Login()->isShown && SideMenu()->isShown; }))
        << "status: " << Status();
    EXPECT_TRUE(SignedInAs("ana@example.test"));
    EXPECT_EQ(Status(), "");
    ExpectNotLogged("right-pw");
}

TEST_F(MainMenuLoginTest, AGuestAccountMadeWhileTheDialogIsOpenLeavesItOpen) {
    LoadMenu();
    OpenLogin();
    Type(Login()->signInForm_inputEmail, "ana@example.test");
    // The current user changes here while the dialog is open, but only to a guest. The dialog must
    // not take that for a finished sign-in, and the address already typed must survive.
    ASSERT_TRUE(WaitFrozen(User::CreateAnonymousUser()));
    ASSERT_TRUE(WaitFrozen(User::SignInWithToken(User::authTokenAnonymous)));
    Replies();
    EXPECT_TRUE(Login()->isShown);
    EXPECT_EQ(Login()->signInForm_inputEmail->text(), "ana@example.test");
}

TEST_F(MainMenuLoginTest, AStoppedServerShowsTheNetworkText) {
    LoadMenu();
    OpenLogin();
    // The server stops only after the dialog is open, so the sign-in request is the one that
    // fails. The wait below gets a larger limit because it ends on a failed request and not on a
    // reply.
    server_.Stop();
    SignInWith("ana@example.test", "pw-secret");
    ASSERT_TRUE(Until([&] { return Login()->signInForm_btnLoginWithPassword->interactable(); }, 15000));
    EXPECT_EQ(Status(), "Network error. Please check your connection.");
    ExpectNotLogged("pw-secret");
}

TEST_F(MainMenuLoginTest, SignUpSwitchesToSignInWithTheAddressOrShowsTheServersMessageAsText) {
    Registered("taken@example.test", "Taken");
    LoadMenu();
    OpenLogin();
    Click(Login()->signInForm_btnSignUp);
    EXPECT_EQ(Login()->dialogTitle->text(), "Create an account");
    EXPECT_FALSE(Active(Login()->signInForm));
    EXPECT_TRUE(Active(Login()->signUpForm_btnSignIn));
    // Refused: the server's own message, shown as it came (never as markup).
    ScriptOnce("/api//profile/signup",
               {{"success", false},
                {"errors", {{"displayName", {{"msg", "<b>Bad</b> \x01name"}, {"param", "displayName"}}}}}});
    Type(Login()->signUpForm_inputEmail, "fresh@example.test");
    Type(Login()->signUpForm_inputDisplayName, "Fresh");
    Click(Login()->signUpForm_btnSignUp);
    ASSERT_TRUE(Until([&] { return Login()->signUpForm_btnSignUp->interactable(); }));
    // The control byte 0x01 comes out as U+FFFD, which is EF BF BD in UTF-8, while the tags stay
    // as plain characters. A hex escape takes in every hex digit that follows, so these literals
    // work because the next letter is n, which is not one.
    EXPECT_EQ(Status(), "<b>Bad</b> \xEF\xBF\xBDname");
    EXPECT_FALSE(Login()->txtStatus->richText());
    EXPECT_EQ(Login()->txtStatus->color, Theme::ERROR);
    // Accepted: back on the sign-in form with the address filled in and the mail text.
    Click(Login()->signUpForm_btnSignUp);
    ASSERT_TRUE(Until([&] { return Active(Login()->signInForm); }));
    EXPECT_EQ(Login()->signInForm_inputEmail->text(), "fresh@example.test");
    EXPECT_EQ(Status(), "Please check your email to complete the registration.");
    EXPECT_EQ(Login()->txtStatus->color, Theme::TEXT_MUTED);
    EXPECT_EQ(Login()->dialogTitle->text(), "Login");
    // If no account matches, this yields a null value, which the is_object check below catches
    // before any field is read.
    const Json fresh = [&] {
        for (auto& a : Accounts())
            if (a["email"] == "fresh@example.test") return a;
        return Json();
    }();
    ASSERT_TRUE(fresh.is_object());
    EXPECT_EQ(fresh["confirmed"], false);
    // The whole list is compared, so this also shows that the refused attempt sent no mail.
    EXPECT_EQ(server_.Control("GET", "/accounts/mails"), (Json{{{"to", "fresh@example.test"}, {"kind", "confirm-sign-up"}}}));
}

TEST_F(MainMenuLoginTest, ForgottenPasswordPromptsMailsAndReopensOnCancelOrFailure) {
    Registered("ben@example.test", "Ben");
    LoadMenu();
    OpenLogin();
    Click(Login()->signInForm_btnForgotPassword);
    SettleAnimations();
    EXPECT_FALSE(Login()->isShown);
    InputDialog* prompt = Shown().inputDialog.Get();
    ASSERT_TRUE(prompt->isShown);
    // Cancelled: the sign-in dialog comes back.
    Click(prompt->btnCancel);
    ASSERT_TRUE(Until([&] { return Login()->isShown; }));

    Click(Login()->signInForm_btnForgotPassword);
    SettleAnimations();
    Type(prompt->inputField, "ben@example.test");
    Click(prompt->btnOK);
    ASSERT_TRUE(Until([&] { return TopMessage() != nullptr; }));
    EXPECT_EQ(TopMessageText(), "Please check your email and follow the instructions to reset your password.");
    EXPECT_FALSE(Login()->isShown);
    // Exactly one mail is expected: the prompt that was cancelled first must not have sent any.
    EXPECT_EQ(server_.Control("GET", "/accounts/mails"), (Json{{{"to", "ben@example.test"}, {"kind", "reset-password"}}}));
    ClickMessageButton(0);

    // An unknown address: the message, and OK reopens the sign-in dialog.
    OpenLogin();
    Click(Login()->signInForm_btnForgotPassword);
    SettleAnimations();
    Type(prompt->inputField, "nobody@example.test");
    Click(prompt->btnOK);
    ASSERT_TRUE(Until([&] { return TopMessage() != nullptr; }));
    // The sign-in dialog must stay closed while the message is up, and come back only when OK is
    // clicked.
    EXPECT_FALSE(Login()->isShown);
    ClickMessageButton(0);
    EXPECT_TRUE(Login()->isShown);
}

TEST_F(MainMenuLoginTest, BrowserSignInIsConfirmedOnTheTwoSecondTickAndDroppedOnClose) {
    Registered("cy@example.test", "Cy");
    LoadMenu();
    OpenLogin();
    ASSERT_TRUE(Active(Login()->btnLoginWithGoogle));
    ASSERT_TRUE(Active(Login()->btnLoginWithFacebook));
    // From the sign-up form the page is asked to create the account.
    Click(Login()->signInForm_btnSignUp);
    Click(Login()->btnLoginWithFacebook);
    const std::string url = AwaitOpened();
    const std::string prefix = Endpoint() + "../auth/facebook-inapp?t=";
    ASSERT_EQ(url.substr(0, prefix.size()), prefix) << url;
    ASSERT_TRUE(url.ends_with("&signup=1")) << url;
    // The 9 is the length of "&signup=1". Cutting the prefix from the front and these nine
    // characters from the end leaves just the token.
    const std::string t = url.substr(prefix.size(), url.size() - prefix.size() - 9);
    EXPECT_EQ(t.size(), 36u);
    EXPECT_EQ(Status(), "Waiting for the browser to sign in...");
    EXPECT_FALSE(Login()->btnLoginWithGoogle->interactable());
    // Closed before the browser finished: nothing more is asked.
    Click(Login()->btnClose);
    SettleAnimations();
    // The count is taken after the dialog has closed, since checks made while it was open are
    // allowed. Two full timer periods must then add none.
    const size_t verifies = Count("POST", "/auth/social-inapp/verify");
    Ticks(2);
    EXPECT_EQ(Count("POST", "/auth/social-inapp/verify"), verifies);

    // From the sign-in form: no sign-up flag; the page as the browser loads it records "t".
    OpenLogin();
    Click(Login()->btnLoginWithGoogle);
    std::string google;
    // The first address is still in the list, so the wait is for a second entry; the condition
    // also copies that entry out for the checks below.
    ASSERT_TRUE(AwaitFrozen([&] {
        auto all = Opened();
        return all.size() == 2 && !(google = all.back()).empty();
    }));
    const std::string gprefix = Endpoint() + "../auth/google-inapp?t=";
    ASSERT_EQ(google.substr(0, gprefix.size()), gprefix) << google;
    EXPECT_EQ(google.find("signup"), std::string::npos);
    const std::string token = google.substr(gprefix.size());
    // This tick comes before the server has the confirmation, so it shows that an unconfirmed
    // token leaves the dialog open. Only the tick after the confirmation may sign in.
    Ticks(1);
    EXPECT_TRUE(Login()->isShown) << "not confirmed yet";
    server_.Control("POST", "/accounts/social/confirm", {{"t", token}, {"email", "cy@example.test"}});
    Ticks(1);
    ASSERT_TRUE(Until([&] { return SignedInAs("cy@example.test") && !Login()->isShown; }));
    EXPECT_TRUE(SideMenu()->isShown);
    ExpectNotLogged(token);
    ExpectNotLogged(t);
}

TEST_F(MainMenuLoginTest, TheDeveloperAddressStoresTheSwitchAndSendsNothingButItsCaseVariantSignsIn) {
    setenv(rt::DeploymentSettings::EnvironmentName("developerModeEmail").c_str(), "dev@example.test", 1);
    setenv(rt::DeploymentSettings::EnvironmentName("developerModeAccessNumber").c_str(), "482913", 1);
    rt::DeploymentSettings::Reload();
    // This account's address differs from the developer address only in case, so the test fails if
    // the comparison ignores case.
    Registered("DEV@example.test", "Deva", "pw");
    LoadMenu();
    OpenLogin();
    const size_t before = Count("POST", "/api//profile/signin");
    SignInWith("dev@example.test", "anything");
    ASSERT_TRUE(Until([] { return TopMessage() != nullptr; }));
    EXPECT_EQ(TopMessageText(), "You are now a developer. Restart the game to activate it.");
    EXPECT_EQ(rt::PlayerPrefs::GetInt("dm", 0), 482913);
    EXPECT_NE(PrefsFileText().find("482913"), std::string::npos) << "saved at once";
    // A request sent by mistake needs time to reach the server, or the unchanged count below would
    // prove nothing.
    Replies();
    EXPECT_EQ(Count("POST", "/api//profile/signin"), before);
    ExpectNotLogged("dev@example.test");
    ExpectNotLogged("482913");
    ClickMessageButton(0);

    // The stored number is removed so that the zero at the end shows the second sign-in did not
    // write it again.
    rt::PlayerPrefs::DeleteKey("dm");
    Login()->signInForm_inputEmail->SetText("");
    Login()->signInForm_inputPassword->SetText("");
    SignInWith("DEV@example.test", "pw");
    ASSERT_TRUE(Until([&] { return SignedInAs("DEV@example.test") && !Login()->isShown; }));
    EXPECT_EQ(rt::PlayerPrefs::GetInt("dm", 0), 0);
}

TEST_F(MainMenuLoginTest, WithoutTheDeploymentAddressNoAddressIsTheDeveloperOne) {
    // Only the number is configured and the address is left unset. Signing in must then neither
    // store the number nor show the developer message.
    setenv(rt::DeploymentSettings::EnvironmentName("developerModeAccessNumber").c_str(), "482913", 1);
    rt::DeploymentSettings::Reload();
    LoadMenu();
    OpenLogin();
    SignInWith("", "");
    ASSERT_TRUE(Until([&] { return Login()->signInForm_btnLoginWithPassword->interactable(); }));
    EXPECT_EQ(rt::PlayerPrefs::GetInt("dm", 0), 0);
    EXPECT_EQ(TopMessage(), nullptr);
}

TEST_F(MainMenuLoginTest, TheLinkQuestionIsAskedOncePerAccount) {
    // The guest account has to exist before the registered sign-in, because the question is about
    // linking the two.
    ASSERT_TRUE(WaitFrozen(User::CreateAnonymousUser()));
    ASSERT_TRUE(WaitFrozen(User::SignInIfNeeded()));
    const int id = Registered("dee@example.test", "Dee", "pw")["id"];
    LoadMenu();
    OpenLogin();
    SignInWith("dee@example.test", "pw");
    ASSERT_TRUE(Until([] { return TopMessage() != nullptr; }));
    EXPECT_EQ(TopMessageText(),
              "Would you like to link your guest and registered accounts? This way you can browse and analyze your "
              "guest games while logged in.");
    // The account id is part of the key, so the record is kept per account: id 7 would give
    // cntAskedLinkAccount-7. It must be in the preferences file before the question is answered.
    EXPECT_NE(PrefsFileText().find("cntAskedLinkAccount-" + std::to_string(id)), std::string::npos);
    ClickMessageButton(1);  // yes
    ASSERT_TRUE(Until([] { return TopMessage() != nullptr; }));
    EXPECT_EQ(TopMessageText(), "Your guest account is now linked to this account.");
    // Both layouts have their own side menu, so the link button has to disappear from the hidden
    // one as well as from the one on screen.
    EXPECT_FALSE(Active(SceneMainMenu::instance->dialogsPortrait.sideMenu->btnLinkGuestAccount));
    EXPECT_FALSE(Active(SceneMainMenu::instance->dialogsLandscape.sideMenu->btnLinkGuestAccount));
    ClickMessageButton(0);

    // Signed out and in again: not asked again.
    ASSERT_TRUE(WaitFrozen(User::LogoutRegisteredUser()));
    SettleAnimations();
    // OpenLogin starts from the menu button, so a side menu that is still open is closed first.
    if (SideMenu()->isShown) {
        SideMenu()->OnBtnClose_Clicked().Detach();
        SettleAnimations();
    }
    OpenLogin();
    SignInWith("dee@example.test", "pw");
    ASSERT_TRUE(Until([&] { return !Login()->isShown; }));
    // A question that came late would be missed if the check ran as soon as the dialog closed, so
    // outstanding replies are given time first.
    Replies();
    EXPECT_EQ(TopMessage(), nullptr);
}

// On a television the dialog offers a QR code in place of the browser buttons. QrCodes returns the
// server's list of codes, and the tests use its size to see how many were issued.
class MainMenuLoginTvTest : public MainMenuLoginTest {
protected:
    rt::Vector2 ScreenSize() override { return {1920, 1080}; }
    bool Television() override { return true; }
    Json QrCodes() { return server_.Control("GET", "/accounts/qr"); }
};

TEST_F(MainMenuLoginTvTest, TheQRCodeIsReplacedOnExpiryAndItsConfirmationSignsIn) {
    Registered("eve@example.test", "Eve");
    LoadMenu();
    ASSERT_TRUE(Game::IsRunningOnTV());
    Login()->_Open();
    SettleAnimations();
    ASSERT_TRUE(Login()->isShown);
    EXPECT_FALSE(Active(Login()->btnLoginWithGoogle)) << "no browser on a television";
    EXPECT_FALSE(Active(Login()->btnLoginWithFacebook));
    // The nonce is set once the dialog has accepted a code, so waiting for it also covers the
    // request and the decoding of the picture.
    ASSERT_TRUE(Until([&] { return LoginDialog::signInQRCodeNonce.has_value(); }));
    EXPECT_TRUE(Active(Login()->signInForm_qrCodeImage));
    ASSERT_NE(Login()->signInForm_qrCodeImage->texture, nullptr);
    const std::string first = *LoginDialog::signInQRCodeNonce;
    ExpectNotLogged(first);

    // The server only marks the code as expired; the dialog finds out on its next tick and then
    // asks for another. The wait is therefore for a nonce that differs from the first, and the
    // server ends up with two codes.
    server_.Control("POST", "/accounts/qr/expire", {{"nonce", first}});
    Ticks(1);
    ASSERT_TRUE(Until([&] { return LoginDialog::signInQRCodeNonce && *LoginDialog::signInQRCodeNonce != first; }));
    const std::string second = *LoginDialog::signInQRCodeNonce;
    EXPECT_TRUE(Active(Login()->signInForm_qrCodeImage));
    EXPECT_EQ(QrCodes().size(), 2u);

    server_.Control("POST", "/accounts/qr/confirm", {{"nonce", second}, {"email", "eve@example.test"}});
    Ticks(1);
    ASSERT_TRUE(Until([&] { return SignedInAs("eve@example.test") && !Login()->isShown; }));
    EXPECT_FALSE(LoginDialog::signInQRCodeNonce.has_value());
    // Closed: no more codes are asked for.
    Ticks(2);
    // The count is still two, the first code and its replacement, so the closed dialog asked for
    // no third.
    EXPECT_EQ(QrCodes().size(), 2u);
}

TEST_F(MainMenuLoginTvTest, ABrokenOrLateCodeShowsNothing) {
    LoadMenu();
    struct Case {
        const char* what;
        std::string qrCode;
    } cases[] = {
        {"spaces inside the Base64", "data:image/png;base64,iVBO Rw0K"},
        {"not an image", "data:image/png;base64,aGVsbG8gd29ybGQ="},
        {"no comma", "data:image/png;base64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each reply claims success and carries a nonce; only the picture is bad. The nonce must
        // therefore stay unset when the picture cannot be used, not merely when the server reports
        // a failure.
        ScriptOnce("/api//profile/signin/qrcode/generate",
                   {{"success", true}, {"code", 0}, {"qrCode", c.qrCode}, {"qrCodeNonce", "n-1"}});
        // The log is cleared for each case so that the error found below cannot be left over from
        // the one before.
        ClearLogs();
        Login()->_Open();
        SettleAnimations();
        Replies(300);
        EXPECT_FALSE(LoginDialog::signInQRCodeNonce.has_value());
        EXPECT_FALSE(Active(Login()->signInForm_qrCodeImage));
        EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "exception in ShowNewQRCode(): "));
        // Closing lets the next pass open the dialog afresh, which is what makes it ask for a new
        // code.
        Login()->OnBtnClose_Clicked().Detach();
        SettleAnimations();
    }
    // A reply that comes after the dialog closed and opened again belongs to the earlier showing.
    server_.Control("POST", "/reply", {{"method", "POST"}, {"path", "/api//profile/signin/qrcode/generate"},
                                       {"body", {{"success", true}, {"code", 0}, {"qrCode", "x,AAAA"}, {"qrCodeNonce", "late"}}},
                                       {"delayMs", 400}, {"times", 1}});
    // The first opening takes the delayed reply. As that script applies once, the second opening
    // gets an ordinary code from the server.
    Login()->_Open();
    SettleAnimations();
    Login()->OnBtnClose_Clicked().Detach();
    SettleAnimations();
    Login()->_Open();
    SettleAnimations();
    ASSERT_TRUE(Until([&] { return LoginDialog::signInQRCodeNonce.has_value(); }));
    // The wait of 600 is longer than the 400 ms delay, so the late reply has arrived by the time
    // the nonce is checked. Checking sooner would pass even if that reply later replaced the newer
    // code.
    Replies(600);
    EXPECT_NE(*LoginDialog::signInQRCodeNonce, "late");
}

}  // namespace
}  // namespace accounts_test
