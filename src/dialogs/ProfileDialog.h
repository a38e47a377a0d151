// The signed-in registered user's profile: the photo (chosen and uploaded, or deleted), the
// read-only e-mail, display name and country, a password-reset mail, log-out and account
// deletion. Guests never see it; the list of countries is fetched once per process.
#pragma once

#include "core/Game.h"
#include "net/UserPublic.h"
#include "runtime/Event.h"
#include "runtime/Object.h"
#include "runtime/Task.h"
#include "runtime/net/HttpClient.h"
#include "ui/FullScreenDialog.h"

#include <cstddef>
#include <string>
#include <vector>

namespace rt {
class Button;
class InputField;
class Label;
class RawImage;
class SceneObject;
}  // namespace rt
class DropdownCustom;

class ProfileDialog : public FullScreenDialog {
public:
    struct CountryEntry {
        std::string iso2;
        std::string name;
    };
    // Server order; empty until the first successful fetch, never fetched again after it.
    static inline std::vector<CountryEntry> countries;

    // An upload that has not finished by then fails, so "Uploading..." always ends.
    static inline int uploadTimeoutMs = 60000;
    // Larger pictures are refused before anything is read into memory or sent.
    static constexpr size_t MAX_UPLOAD_BYTES = 10 * 1024 * 1024;

    static ProfileDialog* Create(rt::SceneObject* layer, Game::DeviceOrientation orientation);
    // The copy of the current orientation in the loaded main menu, for a registered user.
    static void Open();

    void Init() override;
    void OnDestroy() override;
    void _Open();
    rt::Task<> PopulateProfileData();
    rt::Task<> PopulateCountryDropdown();
    void RecalculateLayout();
    static rt::Task<rt::HttpResponse> Upload(std::string mimeType, std::string byteArray);

    void BtnChangeAvatar_Clicked();
    void BtnDeleteAvatar_Clicked();
    void BtnSave_Clicked();
    void BtnLogout_Clicked();
    void BtnChangePassword_Clicked();
    void BtnDeleteAccount_Clicked();

    rt::Handle<rt::RawImage> avatar;
    rt::Handle<rt::Button> btnDeleteAvatar;
    rt::Handle<rt::Button> btnChangeAvatar;
    rt::Handle<rt::SceneObject> formContainer;
    rt::Handle<rt::InputField> inputEmail;
    rt::Handle<rt::InputField> inputDisplayName;
    rt::Handle<rt::Label> errorDisplayName;
    rt::Handle<DropdownCustom> ddCountry;
    rt::Handle<rt::Button> btnSave;
    rt::Handle<rt::Label> txtStatus;
    rt::Handle<rt::Button> btnLogout;
    rt::Handle<rt::Button> btnChangePassword;
    rt::Handle<rt::Button> btnDeleteAccount;

private:
    rt::Task<> RunOpen();
    rt::Task<> RunSave();
    rt::Task<> RunDeleteAvatar();
    rt::Task<> RunLogout();
    rt::Task<> RunChangePassword();
    rt::Task<> RunDeleteAccount();
    static rt::Task<> RunUpload(std::string contentUri);
    static void OnFileChosen(const std::string& contentUri);
    void SetLine(const rt::Handle<rt::Label>& line, const std::string& text, bool error);

    rt::Subscription profileUpdated_;
    rt::Subscription photoLoaded_;
};
