/*
 * Runs the sign-in dialog, in which each way in starts a request and the outcome comes back by one
 * of two routes. Failures return to the coroutine or callback that started the request, which
 * frees the buttons and shows a status. Success is announced through User::onLoginSucceeded, and
 * the handler for that event closes the dialog. Create builds the widgets, Init must follow before
 * the buttons respond, and _Open resets the state for each showing. The pending browser token and
 * QR nonce are static, so both orientation copies share them.
 */
#include "dialogs/LoginDialog.h"

#include "core/ApplicationStateObserver.h"
#include "core/ChessUtils_Text.h"
#include "core/RemoteConfig.h"
#include "core/Settings.h"
#include "dialogs/ProfileDialog.h"
#include "dialogs/SocialDialogs_Layout.h"
#include "platform/Analytics.h"
#include "platform/SignInWithGoogle.h"
#include "runtime/Debug.h"
#include "runtime/Dispatcher.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/crypto/Base64.h"
#include "runtime/net/ImageDecode.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "ui/DialogWidgets.h"
#include "ui/InputDialog.h"
#include "ui/MainMenuDialogs.h"
#include "ui/MessageDialog.h"
#include "ui/SceneMainMenu.h"
#include "ui/SideMenuSceneMainMenu.h"
#include "ui/Theme.h"
#include "ui/UIInteractionsShared.h"

using Zandrovia::User;

namespace {

std::string L(const std::string& key, const std::optional<std::string>& fallback) {
    return ChessUtils::GetLocalizedString(key, fallback);
}

// The plug-in's "cancelled" and "success" statuses end a sign-in attempt without an error.
constexpr int GOOGLE_STATUS_SUCCESS = 0;
constexpr int GOOGLE_STATUS_CANCELED = 16;
constexpr float QR_CODE_SIZE = 480;

// Accepts null, so callers can pass Get() of a handle directly even when the widget does not
// exist.
void SetActive(rt::Component* c, bool on) {
    if (c) c->GetSceneObject()->SetActive(on);
}

void SetInteractable(const rt::Handle<rt::Button>& b, bool on) {
    if (rt::Button* button = b.Get()) button->SetInteractable(on);
}

// Asks for the state in the hierarchy, not the button's own flag, so a button inside a hidden form
// counts as inactive and is not given the focus.
bool IsActive(const rt::Handle<rt::Button>& b) { return b && b->GetSceneObject()->ActiveInHierarchy(); }

// Moves the focus only for players who navigate with arrow keys; for others the selection stays as
// it is.
void SelectInArrowKeyMode(const rt::Handle<rt::Button>& b) {
    if (Game::WasArrowKeyPressed() && IsActive(b)) b->Select();
}

void ClearField(const rt::Handle<rt::InputField>& f) {
    if (rt::InputField* field = f.Get()) field->SetText("");
}

std::string FieldText(const rt::Handle<rt::InputField>& f) { return f ? f->text() : std::string(); }

// The PNG bytes of a "data:image/png;base64,..." address: strict Base64 after the first comma,
// and a PNG header, or none with the reason.
std::optional<std::string> QRCodeBytes(const std::string& dataUri, std::string& why) {
    const size_t comma = dataUri.find(',');
    if (comma == std::string::npos) {
        why = "no comma in the data address";
        return std::nullopt;
    }
    // A view into dataUri, not a copy, so it may be used only while the caller's string lives. An
    // address that ends at the comma gives an empty view.
    const std::string_view text = std::string_view(dataUri).substr(comma + 1);
    // The decoder skips spaces and line breaks; a code from the server has none.
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=')) {
            why = "not Base64";
            return std::nullopt;
        }
    auto bytes = rt::Base64::Decode(text);
    if (!bytes) {
        why = "not Base64";
        return std::nullopt;
    }
    std::string png(bytes->begin(), bytes->end());
    // Needs the eight signature bytes and readable image dimensions. This covers the header only:
    // pixel data can still fail to decode later, which RunQRCode logs with a different message.
    if (png.size() < 8 || png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0 || !rt::ReadImageSize(png)) {
        why = "not a PNG image";
        return std::nullopt;
    }
    return png;
}

}  // namespace

void LoginDialog::Open() {
    SceneMainMenu* menu = SceneMainMenu::instance;
    if (!menu) return;
    if (LoginDialog* d = menu->Current().loginDialog.Get()) d->_Open();
}

void LoginDialog::Init() {
    FullScreenDialog::Init();
    // The listeners hold this handle instead of a raw pointer, so a click or event that arrives
    // after the dialog is destroyed does nothing.
    rt::Handle<LoginDialog> h(this);
    auto on = [h](const rt::Handle<rt::Button>& b, std::function<void(LoginDialog*)> fn) {
        if (rt::Button* button = b.Get())
            button->onClick.AddListener([h, fn] {
                if (h) fn(h.Get());
            });
    };
    on(signInForm_btnLoginWithPassword, [](LoginDialog* d) { d->BtnLoginWithPassword_Clicked(); });
    on(signInForm_btnSignUp, [](LoginDialog* d) { d->ShowSignUpForm(); });
    on(signInForm_btnForgotPassword, [](LoginDialog* d) { d->BtnForgotPassword_Clicked(); });
    if (rt::Button* b = signUpForm_btnShowTerms.Get())
        b->onClick.AddListener([] { UIInteractionsShared::BtnShowTerms_Clicked(); });
    on(signUpForm_btnSignUp, [](LoginDialog* d) { d->BtnSignUp_Clicked(); });
    on(signUpForm_btnSignIn, [](LoginDialog* d) { d->ShowSignInForm(); });
    on(btnLoginWithFacebook, [](LoginDialog* d) { d->BtnSocialLogin_Clicked(SocialLoginType::FACEBOOK); });
    on(btnLoginWithGoogle, [](LoginDialog* d) { d->BtnSocialLogin_Clicked(SocialLoginType::GOOGLE); });
    // Both orientation copies subscribe to these two events, so a handler may run on a copy that
    // is not on screen and has to check isShown before it acts on the dialog.
    qrExpired_ = onQRCodeExpired().Subscribe([h] {
        if (h) h->OnQRCodeExpired();
    });
    loginSucceeded_ = User::onLoginSucceeded().Subscribe([h](bool signedUp) {
        if (h) h->OnLoginSucceeded(signedUp);
    });
    // The 2-second timer asks the server about the QR code on screen.
    ApplicationStateObserver::Ui().signInQRCodeNonce = [] { return signInQRCodeNonce; };
    if (rt::InputField* f = signInForm_inputEmail.Get()) f->SetContentType(rt::ContentType::EMAIL_ADDRESS);
    if (rt::InputField* f = signUpForm_inputEmail.Get()) f->SetContentType(rt::ContentType::EMAIL_ADDRESS);
    if (rt::InputField* f = signInForm_inputPassword.Get()) f->SetContentType(rt::ContentType::PASSWORD);
}

void LoginDialog::OnDestroy() {
    // The subscriptions go before the base class cleans up, so neither event can reach the dialog
    // while it is being torn down.
    qrExpired_.Reset();
    loginSucceeded_.Reset();
    FullScreenDialog::OnDestroy();
}

// Starts every showing from scratch. Typed text, the old QR image and its nonce are cleared before
// Show, so nothing entered earlier reappears and the timer does not go on asking about a code that
// is no longer visible.
void LoginDialog::_Open() {
    SocialDialogsLayout::RefreshTexts(GetSceneObject());
    HideStatus();
    ClearField(signInForm_inputEmail);
    ClearField(signInForm_inputPassword);
    ClearField(signUpForm_inputEmail);
    ClearField(signUpForm_inputDisplayName);
    SetActive(signInForm_qrCodeImage.Get(), false);
    signInQRCodeNonce.reset();
    const bool browser = Game::DeviceHasWebBrowser();
    // Google needs its remote switch and either the plug-in or a browser, while Facebook has only
    // the browser route. A device with the plug-in but no browser therefore shows Google and hides
    // Facebook.
    SetActive(btnLoginWithGoogle.Get(),
              RemoteConfig::Get_enableSocialLoginGoogle() && (SignInWithGoogle::IsAvailable() || browser));
    SetActive(btnLoginWithFacebook.Get(), RemoteConfig::Get_enableSocialLoginFacebook() && browser);
    ShowSignInForm();
    // The number is taken before Show and compared in the first callback. If opening 3 is followed
    // by opening 4 before that callback runs, it finds showing_ at 4 and leaves the QR request to
    // the newer opening.
    const int showing = ++showing_;
    rt::Handle<LoginDialog> h(this);
    Show(
        [h, showing]() -> rt::Task<> {
            if (!h) co_return;
            if (rt::Button* b = h->signInForm_btnForgotPassword.Get())
                if (auto* parent = b->GetSceneObject()->Parent())
                    rt::LayoutRebuilder::ForceRebuildLayoutImmediate(rt::RectOf(parent));
            if (Game::IsRunningOnTV() && h->showing_ == showing) h->ShowNewQRCode();
        },
        []() -> rt::Task<> {
            // Both background checks end with the dialog.
            User::socialSignInTokenAwaitingVerification.reset();
            signInQRCodeNonce.reset();
            co_return;
        },
        nullptr);
}

void LoginDialog::ShowSignInForm() {
    if (rt::Label* t = dialogTitle.Get()) t->SetText(L("forms.signIn.title", "Login"));
    HideStatus();
    if (rt::SceneObject* f = signInForm.Get()) f->SetActive(true);
    if (rt::SceneObject* f = signUpForm.Get()) f->SetActive(false);
    // The two switch buttons sit outside the forms, so hiding a form does not hide them. They are
    // toggled by hand so that just the one leading to the other form is visible.
    SetActive(signInForm_btnSignUp.Get(), true);
    SetActive(signUpForm_btnSignIn.Get(), false);
    // A browser sign-in leaves the buttons disabled while it waits. Opening the dialog again
    // passes through here, which makes them usable for a new attempt.
    MakeFormsInteractable(true);
    SelectInArrowKeyMode(btnLoginWithGoogle);
}

void LoginDialog::ShowSignUpForm() {
    if (rt::Label* t = dialogTitle.Get()) t->SetText(L("forms.createAccount.title", "Create an account"));
    HideStatus();
    if (rt::SceneObject* f = signUpForm.Get()) f->SetActive(true);
    if (rt::SceneObject* f = signInForm.Get()) f->SetActive(false);
    SetActive(signInForm_btnSignUp.Get(), false);
    SetActive(signUpForm_btnSignIn.Get(), true);
    SelectInArrowKeyMode(signUpForm_btnSignUp);
}

// Covers the buttons that start a request or change the form. The terms button and the input
// fields are left out, so the terms can still be read during a request. The password and sign-up
// handlers also read this flag to refuse a second request.
void LoginDialog::MakeFormsInteractable(bool interactable) {
    for (auto* b : {&btnLoginWithFacebook, &btnLoginWithGoogle, &signInForm_btnLoginWithPassword, &signInForm_btnSignUp,
                    &signInForm_btnForgotPassword, &signUpForm_btnSignUp, &signUpForm_btnSignIn})
        SetInteractable(*b, interactable);
}

// Returns true when the address was handled here, in which case the caller sends no sign-in
// request. An empty configured address or a number of 0 turns the switch off, and the e-mail then
// goes through the normal sign-in.
bool LoginDialog::SwitchToDeveloperMode(const std::string& email) {
    const std::string address = Settings::DEVELOPER_MODE_EMAIL();
    const int number = Settings::DEVELOPER_MODE_ACCESS_NUMBER();
    if (address.empty() || number == 0 || email != address) return false;
    rt::PlayerPrefs::SetInt("dm", number);
    rt::PlayerPrefs::Save();
    MessageDialog::ShowMessage(
        L("dialogs.login.youreDeveloperNow", "You are now a developer. Restart the game to activate it."));
    return true;
}

void LoginDialog::BtnLoginWithPassword_Clicked() {
    // The flag is tested here as well as by the button, because this method is public and can be
    // called without a click. A disabled button means another attempt has already begun.
    if (!signInForm_btnLoginWithPassword || !signInForm_btnLoginWithPassword->interactable()) return;
    const std::string email = FieldText(signInForm_inputEmail);
    // The address and the password are never logged.
    if (SwitchToDeveloperMode(email)) return;
    HideStatus();
    MakeFormsInteractable(false);
    // The fields are read before the coroutine starts and passed by value, so editing them during
    // the request does not change what is sent.
    RunPasswordSignIn(email, FieldText(signInForm_inputPassword)).Detach();
}

rt::Task<> LoginDialog::RunPasswordSignIn(std::string email, std::string password) {
    // The dialog may be destroyed while the request runs. After the wait, members are reached only
    // through this handle, once it has been checked.
    rt::Handle<LoginDialog> self(this);
    rt::Task<Code> request = User::SignInWithPasswordAsync(std::move(email), std::move(password));
    const Code code = co_await std::move(request);
    if (!self) co_return;
    self->MakeFormsInteractable(true);
    SelectInArrowKeyMode(self->signInForm_btnLoginWithPassword);
    self->HandleLoginResponse(code);
}

void LoginDialog::HandleLoginResponse(Code loginResult) {
    switch (loginResult) {
        // Nothing is closed here. A successful sign-in also raises the login event, and
        // OnLoginSucceeded does the closing for every way in.
        case Code::OK: HideStatus(); return;
        case Code::USER_NOT_CONFIRMED:
            SetStatus(L("forms.signIn.status.signInFailed.USER_NOT_CONFIRMED",
                        "This account has not been confirmed yet. Please check your email to finalize the registration."),
                      true);
            return;
        // An unavailable database is reported with the network text, so the user is not told that
        // the password was wrong.
        case Code::DB_TEMPORARY_DOWN:
        case Code::NETWORK_ERROR: SetStatus(L("general.errors.network", ""), true); return;
        default:
            SetStatus(L("forms.signIn.status.signInFailed",
                        "Login failed. Please check your email and password and try again."),
                      true);
            return;
    }
}

void LoginDialog::BtnSignUp_Clicked() {
    if (!signUpForm_btnSignUp || !signUpForm_btnSignUp->interactable()) return;
    HideStatus();
    MakeFormsInteractable(false);
    RunSignUp(FieldText(signUpForm_inputEmail), FieldText(signUpForm_inputDisplayName)).Detach();
}

rt::Task<> LoginDialog::RunSignUp(std::string email, std::string displayName) {
    rt::Handle<LoginDialog> self(this);
    // The address is copied while the name is moved, because the address is needed again after the
    // wait to fill the sign-in form.
    rt::Task<User::Result> request = User::SignUp(email, std::move(displayName));
    const User::Result result = co_await std::move(request);
    if (!self) co_return;
    self->MakeFormsInteractable(true);
    SelectInArrowKeyMode(self->signUpForm_btnSignUp);
    if (result.first) {
        if (rt::InputField* f = self->signInForm_inputEmail.Get()) f->SetText(email);
        // ShowSignInForm clears the status, so the confirmation text has to be set after it; in
        // the reverse order the user would never see it.
        self->ShowSignInForm();
        self->SetStatus(L("forms.createAccount.status.confirmEmail",
                          "Please check your email to complete the registration."),
                        false);
    } else {
        self->SetStatus(
            ChessUtils::ServerText(result.second.value_or(""), ChessUtils::ServerTextKind::MESSAGE, false), true);
    }
}

void LoginDialog::BtnForgotPassword_Clicked() { RunForgotPassword().Detach(); }

rt::Task<> LoginDialog::RunForgotPassword() {
    // The dialog closes before the prompt opens. From here on the coroutine uses no member of the
    // dialog, only static calls, so it needs no handle to itself.
    co_await OnBtnClose_Clicked();
    rt::Task<InputDialog::Result> prompt = InputDialog::Open(
        L("dialogs.signIn.forgotPassword.typeEmail",
          "Type in your email below and we will send you instructions about how to change your password:"),
        std::nullopt, rt::ContentType::EMAIL_ADDRESS);
    const InputDialog::Result email = co_await std::move(prompt);
    // Cancelling and confirming an empty field are treated alike: both lead back to the login
    // dialog, which opens with its fields cleared.
    if (!email || email->empty()) {
        LoginDialog::Open();
        co_return;
    }
    rt::Task<User::Result> request = User::ResetPassword(*email);
    const User::Result result = co_await std::move(request);
    if (result.first) {
        MessageDialog::ShowMessage(L("dialogs.signIn.forgotPassword.emailSent",
                                     "Please check your email and follow the instructions to reset your password."));
    } else {
        // After a failure the OK button reopens the login dialog, so the user can try again. After
        // a success the message stands alone.
        MessageDialog::ShowMessage(
            ChessUtils::ServerText(result.second.value_or(""), ChessUtils::ServerTextKind::MESSAGE),
            {L("general.answers.ok", std::nullopt)}, {[] { LoginDialog::Open(); }});
    }
}

void LoginDialog::BtnSocialLogin_Clicked(SocialLoginType socialLoginType) {
    const bool native = socialLoginType == SocialLoginType::GOOGLE && SignInWithGoogle::IsAvailable();
    // Refused before any button is disabled, so the dialog stays usable after the message.
    if (!Game::DeviceHasWebBrowser() && !native) {
        MessageDialog::ShowMessage(
            L("forms.socialSignIn.notSupportedOnPlatform", "Social login is not supported on this platform."));
        return;
    }
    MakeFormsInteractable(false);
    HideStatus();
    Analytics::LogEvent("LoginDialog", std::string("btnSocialLoginClicked-") +
                                           (socialLoginType == SocialLoginType::GOOGLE ? "GOOGLE" : "FACEBOOK"));
    rt::Handle<LoginDialog> h(this);
    if (native) {
        // The plug-in answers on its own thread.
        SignInWithGoogle::StartSignInActivity(
            [h](const std::string& idToken) {
                // The token is copied into the queued function, because the reference is only good
                // for the duration of the plug-in's call. The handle is checked inside the queued
                // function, when the dialog may already be gone.
                rt::Dispatcher::Enqueue([h, idToken] {
                    if (h) h->RunNativeGoogleToken(idToken).Detach();
                });
            },
            [h](int statusCode, const std::string& errorMessage) {
                rt::Dispatcher::Enqueue([h, statusCode, errorMessage] {
                    if (!h) return;
                    // The buttons are freed before the status is examined, so a cancelled attempt
                    // also leaves a working form, just without an error text.
                    h->MakeFormsInteractable(true);
                    if (statusCode == GOOGLE_STATUS_CANCELED || statusCode == GOOGLE_STATUS_SUCCESS) return;
                    h->SetStatus(L("general.errors.unknown", std::nullopt), true);
                    rt::Debug::LogError(errorMessage);
                });
            });
        return;
    }
    SetStatus(L("forms.socialSignIn.status.waitingForBrowser", "Waiting for the browser to sign in..."), false);
    const std::string token = ChessUtils::GenerateUUID();
    // The token is stored before the browser starts, so the background check already knows it when
    // the user finishes on the page.
    User::socialSignInTokenAwaitingVerification = token;
    // The pages lie beside the "api" folder of the endpoint. The address carries the one-time
    // token, so it is never logged.
    std::string url = RemoteConfig::Get_endpointAPI() +
                      (socialLoginType == SocialLoginType::FACEBOOK ? "../auth/facebook-inapp" : "../auth/google-inapp") +
                      "?t=" + token;
    // The query already begins with "?t=", so this parameter is joined with "&". It is sent only
    // when the attempt was started from the sign-up form.
    if (IsSignUpFormShown()) url += "&signup=1";
    WebView::LaunchURL(url);
}

rt::Task<> LoginDialog::RunNativeGoogleToken(std::string idToken) {
    rt::Handle<LoginDialog> self(this);
    rt::Task<bool> request = User::SignInWithGoogleAuthToken(std::move(idToken));
    const bool ok = co_await std::move(request);
    if (!self) co_return;
    self->MakeFormsInteractable(true);
    if (!ok) self->SetStatus(L("general.errors.unknown", std::nullopt), true);
}

// Hides the old code and clears its nonce before asking for another, so the timer has nothing to
// poll in between. Raising qrRequest_ makes earlier requests stale: with 4 and 5 both under way,
// the reply to 4 finds the counter at 5 and is dropped, whichever arrives first.
void LoginDialog::ShowNewQRCode() {
    SetActive(signInForm_qrCodeImage.Get(), false);
    signInQRCodeNonce.reset();
    RunQRCode(showing_, ++qrRequest_).Detach();
}

rt::Task<> LoginDialog::RunQRCode(int showing, int request) {
    rt::Handle<LoginDialog> self(this);
    rt::Task<std::optional<User::ApiResponse_QRCodeGenerate>> generate = User::GenerateQRCode();
    const auto reply = co_await std::move(generate);
    // Dropped when the dialog closed, was opened again or asked for a newer code meanwhile.
    if (!self || !self->isShown || self->showing_ != showing || self->qrRequest_ != request) co_return;
    // A failed or incomplete reply leaves the image hidden and the nonce unset, so no polling
    // starts.
    if (!reply || !reply->success || reply->qrCode.empty() || reply->qrCodeNonce.empty()) co_return;
    std::string why;
    std::optional<std::string> png = QRCodeBytes(reply->qrCode, why);
    // The texture is null both when the bytes were refused and when decoding failed; whether png
    // is set tells the two apart for the log.
    std::shared_ptr<rt::Texture2D> texture = png ? rt::DecodeImage(*png) : nullptr;
    if (!texture) {
        rt::Debug::LogError("exception in ShowNewQRCode(): " + (png ? std::string("the image cannot be decoded") : why));
        co_return;
    }
    if (rt::RawImage* image = self->signInForm_qrCodeImage.Get()) {
        image->texture = texture;
        image->GetSceneObject()->SetActive(true);
    }
    // Set last, after every check has passed, so a code that could not be decoded is never polled.
    signInQRCodeNonce = reply->qrCodeNonce;
}

void LoginDialog::OnQRCodeExpired() {
    // The event reaches both orientation copies, and only the one on screen asks for a
    // replacement.
    if (isShown) ShowNewQRCode();
}

void LoginDialog::OnLoginSucceeded(bool signedUp) { RunLoginSucceeded(signedUp).Detach(); }

rt::Task<> LoginDialog::RunLoginSucceeded(bool signedUp) {
    rt::Handle<LoginDialog> self(this);
    // A guest account made in the background is not the sign-in this dialog is waiting for:
    // closing on it would throw away what the user is typing.
    auto user = User::GetCurrentUser();
    if (!user || user->IsAnonymous()) co_return;
    // The copy that is not shown skips this block but still goes on to the guest question. The
    // shown one finishes closing before the next screen opens: the profile after a sign-up, the
    // menu after an ordinary sign-in.
    if (isShown) {
        co_await OnBtnClose_Clicked();
        if (signedUp) ProfileDialog::Open();
        else if (SceneMainMenu* menu = SceneMainMenu::instance) menu->BtnMenu_OnClick();
    }
    co_await AskToLinkGuestAccount();
}

rt::Task<> LoginDialog::AskToLinkGuestAccount() {
    std::shared_ptr<User> user = User::GetCurrentUser();
    if (!user || !user->CanLinkGuestAccount()) co_return;
    // Both copies hear the sign-in: the stored mark lets only the first one ask.
    const std::string key = "cntAskedLinkAccount-" + std::to_string(user->id);
    if (rt::PlayerPrefs::GetInt(key, 0) != 0) co_return;
    // The mark is set before the question appears, so answering no also counts as asked. The key
    // holds the user id, for example "cntAskedLinkAccount-42" for id 42, so a different account on
    // the same device gets its own question.
    rt::PlayerPrefs::SetInt(key, 1);
    rt::Dispatcher::Enqueue([] { rt::PlayerPrefs::Save(); });
    MessageDialog::ShowMessage(L("forms.signIn.question.linkGuestAccount",
                                 "Would you like to link your guest and registered accounts? This way you can browse "
                                 "and analyze your guest games while logged in."),
                               {L("general.answers.no", std::nullopt), L("general.answers.yes", std::nullopt)},
                               {[] {}, [] {
                                    // This coroutine lambda must stay without captures. Captures
                                    // live in the lambda object, which is destroyed at the end of
                                    // this statement while the coroutine may still be waiting.
                                    // Values it needs should be passed as parameters, which are
                                    // copied into the coroutine's own frame.
                                    [] () -> rt::Task<> {
                                        rt::Task<bool> link = User::LinkGuestAccount(5);
                                        const bool ok = co_await std::move(link);
                                        if (ok) {
                                            // The menu is looked up after the wait, because the
                                            // scene may have changed meanwhile. The button is
                                            // hidden in both orientations, so turning the device
                                            // does not bring it back.
                                            if (SceneMainMenu* menu = SceneMainMenu::instance)
                                                for (auto* l : {&menu->dialogsPortrait, &menu->dialogsLandscape})
                                                    if (l->sideMenu)
                                                        if (rt::Button* b = l->sideMenu->btnLinkGuestAccount.Get())
                                                            b->GetSceneObject()->SetActive(false);
                                            MessageDialog::ShowMessage(L("message.linkGuestAccount.done", std::nullopt));
                                        } else {
                                            MessageDialog::ShowMessage(L("general.errors.unknown", std::nullopt));
                                        }
                                    }().Detach();
                                }});
}

void LoginDialog::SetStatus(const std::string& text, bool error) {
    rt::Label* status = txtStatus.Get();
    if (!status) return;
    status->SetText(text);
    status->color = error ? Theme::ERROR : Theme::TEXT_MUTED;
    // An empty text hides the label instead of leaving a blank line.
    status->GetSceneObject()->SetActive(!text.empty());
}

void LoginDialog::HideStatus() {
    if (rt::Label* status = txtStatus.Get()) {
        status->SetText("");
        status->GetSceneObject()->SetActive(false);
    }
}

// Reads the form's own flag, which ShowSignInForm and ShowSignUpForm set, so the answer does not
// depend on whether the dialog around it is visible.
bool LoginDialog::IsSignUpFormShown() const { return signUpForm && signUpForm->ActiveSelf(); }

LoginDialog* LoginDialog::Create(rt::SceneObject* layer, Game::DeviceOrientation orientation) {
    using namespace SocialDialogsLayout;
    const bool landscape = orientation == Game::DeviceOrientation::Landscape;
    rt::SceneObject* root =
        DialogWidgets::CreateStretched(layer, landscape ? "Landscape Login Dialog" : "Portrait Login Dialog");
    auto* d = root->AddComponent<LoginDialog>();
    rt::Label* title = nullptr;
    rt::SceneObject* area = BuildFullScreen(d, root, &title);
    d->dialogTitle = title;
    // Landscape: the forms on the left, the other ways in and the status on the right.
    const float width = landscape ? Theme::DIALOG_WIDTH_PORTRAIT * 0.85f : Theme::CARD_WIDTH;
    rt::SceneObject* left = BuildColumn(area, "Forms", 0, landscape ? 0.5f : 1, width);
    // In portrait this is the same column as the forms, so the order of creation below is also the
    // order in the column: forms, switch buttons, Google and Facebook, QR code, status.
    rt::SceneObject* right = landscape ? BuildColumn(area, "Other Ways", 0.5f, 1, width) : left;

    auto form = [](rt::SceneObject* parent, const char* name) {
        rt::SceneObject* f = DialogWidgets::CreateRect(parent, name, {0, 0});
        auto* v = f->AddComponent<rt::VerticalLayoutGroup>();
        v->spacing = Theme::SPACING_M;
        v->childForceExpandHeight = false;
        return f;
    };
    auto button = [](rt::SceneObject* parent, const char* name, const char* key, const char* fallback, bool primary) {
        return BuildButton(parent, name, key, fallback, primary);
    };
    auto field = [](rt::SceneObject* parent, const char* name, rt::ContentType type, const char* key,
                    const char* fallback) {
        rt::InputField* f = BuildInputField(parent, name, type, L(key, fallback));
        BindText(dynamic_cast<rt::Label*>(f->placeholder.Get()), key, fallback);
        return f;
    };

    rt::SceneObject* in = form(left, "Sign In Form");
    d->signInForm = in;
    d->signInForm_inputEmail = field(in, "Input Email", rt::ContentType::EMAIL_ADDRESS, "forms.signIn.email", "E-mail");
    d->signInForm_inputPassword = field(in, "Input Password", rt::ContentType::PASSWORD, "forms.signIn.password", "Password");
    d->signInForm_btnLoginWithPassword =
        button(in, "Btn Login With Password", "forms.signIn.btnSignIn", "SIGN IN", true);
    d->signInForm_btnForgotPassword =
        button(in, "Btn Forgot Password", "forms.signIn.btnForgotPassword", "FORGOT PASSWORD?", false);

    rt::SceneObject* up = form(left, "Sign Up Form");
    d->signUpForm = up;
    d->signUpForm_inputEmail =
        field(up, "Input Email", rt::ContentType::EMAIL_ADDRESS, "forms.signIn.email", "E-mail");
    d->signUpForm_inputDisplayName = field(up, "Input Display Name", rt::ContentType::STANDARD, "forms.createAccount.displayName", "Display name");
    d->signUpForm_btnShowTerms =
        button(up, "Btn Show Terms", "forms.createAccount.btnShowTerms", "TERMS OF USE", false);
    d->signUpForm_btnSignUp =
        button(up, "Btn Sign Up", "forms.createAccount.btnSignUp", "CREATE ACCOUNT", true);

    // The switch between the forms sits under both.
    d->signInForm_btnSignUp =
        button(left, "Btn Show Sign Up", "forms.signIn.btnSignUp", "CREATE AN ACCOUNT", false);
    d->signUpForm_btnSignIn =
        button(left, "Btn Show Sign In", "forms.createAccount.btnSignIn", "I HAVE AN ACCOUNT", false);

    d->btnLoginWithGoogle =
        button(right, "Btn Login With Google", "forms.socialSignIn.btnGoogle", "SIGN IN WITH GOOGLE", false);
    d->btnLoginWithFacebook =
        button(right, "Btn Login With Facebook", "forms.socialSignIn.btnFacebook", "SIGN IN WITH FACEBOOK", false);
    rt::SceneObject* qr = DialogWidgets::CreateRect(right, "QR Code Image", {QR_CODE_SIZE, QR_CODE_SIZE});
    auto* qe = qr->AddComponent<rt::LayoutElement>();
    // The minimum equals the preferred size in both directions, so a crowded column cannot squeeze
    // the code out of its square shape.
    qe->preferredWidth = qe->minWidth = QR_CODE_SIZE;
    qe->preferredHeight = qe->minHeight = QR_CODE_SIZE;
    auto* image = qr->AddComponent<rt::RawImage>();
    image->color = Theme::UNTINTED;
    d->signInForm_qrCodeImage = image;
    // Hidden until RunQRCode has a texture for it; in a showing that requests no code it stays
    // hidden.
    qr->SetActive(false);
    rt::Label* status = BuildText(right, "Txt Status", "", Theme::TEXT_BODY);
    d->txtStatus = status;
    status->GetSceneObject()->SetActive(false);
    return d;
}
