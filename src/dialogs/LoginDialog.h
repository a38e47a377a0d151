// Signing in to a registered account or creating one: e-mail and password, the sign-up form, the
// forgotten-password prompt, Google and Facebook through the native plug-in or the browser, and a
// QR code on a television. Browser and QR sign-ins end in the background (the 2-second timer asks
// the server while a token or nonce is pending); every successful sign-in closes the shown copy.
#pragma once

#include "core/Game.h"
#include "net/User.h"
#include "runtime/Event.h"
#include "runtime/Object.h"
#include "runtime/Task.h"
#include "ui/FullScreenDialog.h"

#include <optional>
#include <string>

namespace rt {
class Button;
class InputField;
class Label;
class RawImage;
class SceneObject;
}  // namespace rt

class LoginDialog : public FullScreenDialog {
public:
    enum class SocialLoginType { GOOGLE = 0, FACEBOOK = 1 };
    using Code = Zandrovia::User::RESPONSE_CODE_USER_SIGNIN;

    // The nonce of the QR code on screen, polled every 2 seconds while set.
    static inline std::optional<std::string> signInQRCodeNonce;
    // Raised when the server reports the QR code on screen expired.
    static rt::Event<>& onQRCodeExpired() {
        static rt::Event<> event;
        return event;
    }

    // Builds one orientation's copy under a layer (not yet initialised).
    static LoginDialog* Create(rt::SceneObject* layer, Game::DeviceOrientation orientation);
    // The copy of the current orientation in the loaded main menu; nothing elsewhere.
    static void Open();

    void Init() override;
    void OnDestroy() override;
    void _Open();
    void ShowSignInForm();
    void ShowSignUpForm();
    void MakeFormsInteractable(bool interactable);
    void BtnLoginWithPassword_Clicked();
    void HandleLoginResponse(Code loginResult);
    void BtnSignUp_Clicked();
    void BtnForgotPassword_Clicked();
    void BtnSocialLogin_Clicked(SocialLoginType socialLoginType);
    void ShowNewQRCode();
    void OnQRCodeExpired();
    void OnLoginSucceeded(bool signedUp);

    rt::Handle<rt::SceneObject> signInForm;
    rt::Handle<rt::InputField> signInForm_inputEmail;
    rt::Handle<rt::InputField> signInForm_inputPassword;
    rt::Handle<rt::Button> signInForm_btnLoginWithPassword;
    rt::Handle<rt::Button> signInForm_btnSignUp;
    rt::Handle<rt::Button> signInForm_btnForgotPassword;
    rt::Handle<rt::RawImage> signInForm_qrCodeImage;
    rt::Handle<rt::SceneObject> signUpForm;
    rt::Handle<rt::InputField> signUpForm_inputEmail;
    rt::Handle<rt::InputField> signUpForm_inputDisplayName;
    rt::Handle<rt::Button> signUpForm_btnShowTerms;
    rt::Handle<rt::Button> signUpForm_btnSignUp;
    rt::Handle<rt::Button> signUpForm_btnSignIn;
    rt::Handle<rt::Label> txtStatus;
    rt::Handle<rt::Label> dialogTitle;
    rt::Handle<rt::Button> btnLoginWithFacebook;
    rt::Handle<rt::Button> btnLoginWithGoogle;

private:
    rt::Task<> RunPasswordSignIn(std::string email, std::string password);
    rt::Task<> RunSignUp(std::string email, std::string displayName);
    rt::Task<> RunForgotPassword();
    rt::Task<> RunQRCode(int showing, int request);
    rt::Task<> RunNativeGoogleToken(std::string idToken);
    rt::Task<> RunLoginSucceeded(bool signedUp);
    static rt::Task<> AskToLinkGuestAccount();
    void SetStatus(const std::string& text, bool error);
    void HideStatus();
    bool IsSignUpFormShown() const;
    bool SwitchToDeveloperMode(const std::string& email);

    rt::Subscription qrExpired_;
    rt::Subscription loginSucceeded_;
    // Each opening and each QR request is numbered: a reply for an earlier one is dropped.
    int showing_ = 0;
    int qrRequest_ = 0;
};
