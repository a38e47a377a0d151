/*
 * Shows the registered user's profile and sends changes of name, country and photo, as well as
 * password reset, logout and account deletion. Button handlers start Run coroutines and detach
 * them; those that touch the dialog after a wait check a Handle to it first. PopulateProfileData
 * fills the form from the current user on opening and again when onProfileUpdated is raised while
 * the dialog is shown, which is how a server refresh or an uploaded photo reaches the widgets. The
 * countries list is loaded once and then reused, and the dropdown's value is an index into it.
 */
#include "dialogs/ProfileDialog.h"

#include "core/ChessUtils_Text.h"
#include "core/RemoteConfig.h"
#include "dialogs/SocialDialogs_Layout.h"
#include "net/APIv5.h"
#include "net/User.h"
#include "net/User_Requests.h"
#include "platform/SelectFileDialog.h"
#include "runtime/Async.h"
#include "runtime/Debug.h"
#include "runtime/Dispatcher.h"
#include "runtime/crypto/Base64.h"
#include "runtime/ui/Dropdown.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/UIFactory.h"
#include "ui/DialogWidgets.h"
#include "ui/DropdownCustom.h"
#include "ui/MessageDialog.h"
#include "ui/SceneMainMenu.h"
#include "ui/Snackbar.h"
#include "ui/Theme.h"

#include <nlohmann/json.hpp>

#include <cctype>

using Zandrovia::User;
using Zandrovia::UserPublic;

namespace {

std::string L(const std::string& key, const std::optional<std::string>& fallback) {
    return ChessUtils::GetLocalizedString(key, fallback);
}

constexpr float AVATAR_SIZE = 300;

// Compares without regard to case, so "de" equals "DE"; different lengths never match. The cast to
// unsigned char is needed because tolower is undefined for negative char values.
bool SameCountry(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// An anonymous user may count as logged in, so both conditions are tested. A null user is not
// registered.
bool IsRegisteredUser() {
    std::shared_ptr<User> user = User::GetCurrentUser();
    return user && user->IsLoggedIn() && !user->IsAnonymous();
}

// What the worker read of the chosen file.
struct ChosenFile {
    // May be empty even when the bytes were read; RunUpload then sends a generic type.
    std::optional<std::string> mimeType;
    // Set only when the file was read, decoded and within the limit. In the other cases error
    // holds the reason, so RunUpload can decide by this field alone.
    std::optional<std::string> bytes;
    std::string error;
};

}  // namespace

// Static entry point, for callers without a dialog pointer such as the message box in
// RunChangePassword. It picks the copy that belongs to the menu's current layout and does nothing
// without a menu or a dialog.
void ProfileDialog::Open() {
    SceneMainMenu* menu = SceneMainMenu::instance;
    if (!menu) return;
    if (ProfileDialog* d = menu->Current().profileDialog.Get()) d->_Open();
}

// Wires the buttons and the two user events. The listeners hold a Handle, so one that fires after
// the dialog is destroyed does nothing.
void ProfileDialog::Init() {
    FullScreenDialog::Init();
    // The address is displayed but cannot be edited here, and RunSave does not send it.
    if (rt::InputField* f = inputEmail.Get()) f->SetInteractable(false);
    rt::Handle<ProfileDialog> h(this);
    auto on = [h](const rt::Handle<rt::Button>& b, void (ProfileDialog::*fn)()) {
        if (rt::Button* button = b.Get())
            button->onClick.AddListener([h, fn] {
                if (h) (h.Get()->*fn)();
            });
    };
    on(btnChangeAvatar, &ProfileDialog::BtnChangeAvatar_Clicked);
    on(btnDeleteAvatar, &ProfileDialog::BtnDeleteAvatar_Clicked);
    on(btnSave, &ProfileDialog::BtnSave_Clicked);
    on(btnLogout, &ProfileDialog::BtnLogout_Clicked);
    on(btnChangePassword, &ProfileDialog::BtnChangePassword_Clicked);
    on(btnDeleteAccount, &ProfileDialog::BtnDeleteAccount_Clicked);
    // A hidden dialog ignores the event, since RunOpen fills the form again at the next opening.
    profileUpdated_ = UserPublic::onProfileUpdated().Subscribe([h](UserPublic&) {
        if (h && h->isShown) h->PopulateProfileData().Detach();
    });
    // The photo arrives after the profile that names it.
    photoLoaded_ = UserPublic::onUserPhotoLoaded().Subscribe([h](UserPublic& user) {
        // The event is not limited to the current user, so the ids are compared; without this
        // another player's photo could appear in the profile.
        if (!h || !h->isShown || user.GetID() != User::GetCurrentUser()->GetID()) return;
        if (rt::RawImage* a = h->avatar.Get()) {
            a->texture = user.GetPhotoTexture();
            // Without a texture the image is drawn in the disabled colour as a placeholder; with
            // one it must be untinted, or the photo would be coloured.
            a->color = a->texture ? Theme::UNTINTED : Theme::TEXT_DISABLED;
        }
    });
    // The button is hidden on TV and where no file chooser is available; deleting the photo stays
    // possible there.
    if (rt::Button* b = btnChangeAvatar.Get())
        b->GetSceneObject()->SetActive(SelectFileDialog::IsAvailable() && !Game::IsRunningOnTV());
}

// Ends both subscriptions before the base class cleans up, so the events stop calling into this
// dialog.
void ProfileDialog::OnDestroy() {
    profileUpdated_.Reset();
    photoLoaded_.Reset();
    FullScreenDialog::OnDestroy();
}

// Opens for a registered user only. Messages left from the last opening are cleared before the
// dialog is shown.
void ProfileDialog::_Open() {
    if (!IsRegisteredUser()) return;
    SocialDialogsLayout::RefreshTexts(GetSceneObject());
    SetLine(errorDisplayName, "", true);
    SetLine(txtStatus, "", false);
    RunOpen().Detach();
    RecalculateLayout();
    rt::Handle<ProfileDialog> h(this);
    Show(
        [h]() -> rt::Task<> {
            // Laid out once more when shown, because the pass above ran before the dialog was
            // displayed.
            if (h) h->RecalculateLayout();
            co_return;
        },
        nullptr, nullptr);
}

// Fills the form from the data already held, then asks the server for newer data, so the fields
// need not wait for the refresh request.
rt::Task<> ProfileDialog::RunOpen() {
    rt::Handle<ProfileDialog> self(this);
    co_await PopulateProfileData();
    if (!self) co_return;
    // A successful refresh raises the profile event, which fills the form again.
    User::GetCurrentUser()->RefreshProfileDataFromServer().Detach();
}

rt::Task<> ProfileDialog::PopulateProfileData() {
    std::shared_ptr<User> user = User::GetCurrentUser();
    if (rt::RawImage* a = avatar.Get()) {
        a->texture = user->GetPhotoTexture();
        a->color = a->texture ? Theme::UNTINTED : Theme::TEXT_DISABLED;
    }
    if (rt::InputField* f = inputEmail.Get()) f->SetText(user->GetEmail());
    if (rt::InputField* f = inputDisplayName.Get()) f->SetText(user->GetDisplayName());
    // Comes last because it may wait for the network; the photo, email and name are already in
    // place by then.
    co_await PopulateCountryDropdown();
}

// Fills the dropdown from the countries list, fetching that list first if it is still empty. A
// failed fetch leaves it empty, so the next call tries again.
rt::Task<> ProfileDialog::PopulateCountryDropdown() {
    rt::Handle<ProfileDialog> self(this);
    if (countries.empty()) {
        rt::Task<std::optional<APIv5::APIResponse_GetCountries>> fetch = APIv5::GetCountries();
        const auto reply = co_await std::move(fetch);
        if (!reply || !reply->success) co_return;
        // Another copy may have filled the list while this one waited.
        if (countries.empty())
            for (const auto& c : reply->countries) countries.push_back({c.iso2, c.name});
        // Checked after the reply is stored, not before: the list serves other copies of the
        // dialog too, so it is kept even if this one is gone.
        if (!self) co_return;
    }
    DropdownCustom* dd = ddCountry.Get();
    if (!dd) co_return;
    std::vector<rt::Dropdown::OptionData> options;
    // Stays 0 when the user has no country or it is not in the list, and then the first entry is
    // shown.
    int selected = 0;
    const std::string userCountry = User::GetCurrentUser()->GetCountryCode();
    // Adds one option for each country in the same order. RunSave relies on this when it uses the
    // dropdown's value as an index into countries, so sorting or filtering the options alone would
    // save the wrong country.
    for (size_t i = 0; i < countries.size(); ++i) {
        options.push_back({ChessUtils::ServerText(countries[i].name, ChessUtils::ServerTextKind::NAME),
                           Game::GetFlagForCountryCode(countries[i].iso2)});
        // ISO codes carry no case; the server stores the user's in lower case.
        if (!userCountry.empty() && SameCountry(countries[i].iso2, userCountry)) selected = static_cast<int>(i);
    }
    dd->ClearOptions();
    dd->AddOptions(options);
    // Set without notifying, so that filling the form is not taken for a choice by the user. The
    // caption is refreshed explicitly, since the options may have changed under the same index.
    dd->SetValueWithoutNotify(selected);
    dd->RefreshShownValue();
}

// Call this after showing or hiding a message line, because that changes the height of the form.
void ProfileDialog::RecalculateLayout() {
    if (rt::SceneObject* f = formContainer.Get()) {
        // Rebuilt twice, so that the second pass can work from the sizes the first one gave to
        // nested elements.
        rt::LayoutRebuilder::ForceRebuildLayoutImmediate(rt::RectOf(f));
        rt::LayoutRebuilder::ForceRebuildLayoutImmediate(rt::RectOf(f));
    }
    // The account buttons sit in a container of their own outside formContainer, so their parent
    // is rebuilt separately.
    for (auto* b : {&btnChangePassword, &btnLogout})
        if (rt::Button* button = b->Get())
            if (rt::SceneObject* p = button->GetSceneObject()->Parent())
                rt::LayoutRebuilder::ForceRebuildLayoutImmediate(rt::RectOf(p));
}

void ProfileDialog::BtnSave_Clicked() { RunSave().Detach(); }

// Clears the old messages, sends the name and country, and shows either the error for the name or
// a confirmation.
rt::Task<> ProfileDialog::RunSave() {
    SetLine(errorDisplayName, "", true);
    SetLine(txtStatus, "", false);
    RecalculateLayout();
    DropdownCustom* dd = ddCountry.Get();
    const int index = dd ? dd->value() : -1;
    // A missing dropdown gives -1. If the countries have not loaded, the size is 0 and even index
    // 0 is refused, so nothing is sent without a real country.
    if (index < 0 || index >= static_cast<int>(countries.size())) co_return;
    rt::Handle<ProfileDialog> self(this);
    // The last argument is the flag that RunDeleteAvatar sets to true; false leaves the photo as
    // it is.
    rt::Task<std::optional<User::ApiResponse_UpdateProfileData>> update = User::GetCurrentUser()->UpdateProfileData(
        inputDisplayName ? inputDisplayName->text() : std::string(), countries[index].iso2, std::nullopt, false);
    const auto reply = co_await std::move(update);
    if (!self) co_return;
    // Errors are looked at before success, so the confirmation does not appear together with one.
    // They are keyed by field name, and the one for displayName has a line in this form.
    if (reply && !reply->errors.empty()) {
        if (auto it = reply->errors.find("displayName"); it != reply->errors.end())
            self->SetLine(self->errorDisplayName,
                          ChessUtils::ServerText(it->second.msg, ChessUtils::ServerTextKind::MESSAGE, false), true);
    } else if (reply && reply->success) {
        self->SetLine(self->txtStatus, L("general.message.saveSuccess", "The changes have been saved."), false);
    }
    self->RecalculateLayout();
}

void ProfileDialog::BtnDeleteAvatar_Clicked() { RunDeleteAvatar().Detach(); }

// Passes no value for name and country, so text typed but not saved stays out of this request. It
// touches no widget, so it needs no Handle.
rt::Task<> ProfileDialog::RunDeleteAvatar() {
    rt::Task<std::optional<User::ApiResponse_UpdateProfileData>> update =
        User::GetCurrentUser()->UpdateProfileData(std::nullopt, std::nullopt, std::nullopt, true);
    co_await std::move(update);
}

void ProfileDialog::BtnChangeAvatar_Clicked() {
    if (!SelectFileDialog::IsAvailable()) return;
    SelectFileDialog::Init();
    // The chooser answers on the plug-in's thread.
    SelectFileDialog::StartFileChooserActiviy([](const std::string& uri) {
        // Moves the work to the dispatcher's thread, since the snackbar is UI. The uri is captured
        // by value because the reference may not outlive the callback.
        rt::Dispatcher::Enqueue([uri] { OnFileChosen(uri); });
    });
}

void ProfileDialog::OnFileChosen(const std::string& contentUri) {
    rt::Debug::Log("selected file: " + contentUri);
    // RunUpload hides this notice by the same "loading" key, so the two strings must stay equal.
    Snackbar::Show(L("general.message.uploading", "Uploading..."), std::nullopt, "loading", 0);
    RunUpload(contentUri).Detach();
}

// Reads the file on a worker, uploads it, then updates the current user from the reply. The uri is
// taken by value because the coroutine is detached and outlives its caller's argument.
rt::Task<> ProfileDialog::RunUpload(std::string contentUri) {
    rt::Task<ChosenFile> read = rt::RunOnWorker([contentUri]() {
        ChosenFile file;
        file.mimeType = SelectFileDialog::GetContentType(contentUri);
        std::optional<std::string> base64 = SelectFileDialog::GetContentData(contentUri);
        if (!base64) {
            file.error = "the chosen file cannot be read";
            return file;
        }
        // Judged by the length of its text: a picture over the limit is never decoded or sent.
        if (base64->size() / 4 * 3 > MAX_UPLOAD_BYTES + 2) {
            file.error = "the chosen file is larger than 10 MB";
            return file;
        }
        // The decoded size is exact, so this check settles the cases that the estimate lets
        // through.
        auto bytes = rt::Base64::Decode(*base64);
        if (!bytes) file.error = "the chosen file cannot be read";
        else if (bytes->size() > MAX_UPLOAD_BYTES) file.error = "the chosen file is larger than 10 MB";
        else file.bytes = std::string(bytes->begin(), bytes->end());
        return file;
    });
    ChosenFile file = co_await std::move(read);
    std::optional<rt::HttpResponse> response;
    // Without bytes nothing is sent and response stays empty, which the code below takes as the
    // sign to log file.error.
    if (file.bytes) {
        rt::Task<rt::HttpResponse> upload = Upload(file.mimeType.value_or("application/octet-stream"), std::move(*file.bytes));
        response = co_await std::move(upload);
    }
    // Hidden before the outcome is examined, so none of the early returns below leaves the notice
    // on the screen.
    Snackbar::Hide("loading");
    if (!response) {
        rt::Debug::LogError("Avatar upload: " + file.error);
        co_return;
    }
    if (!response->Succeeded()) {
        rt::Debug::LogError("Avatar upload: " + response->Describe());
        co_return;
    }
    // Parsed with exceptions off: a malformed body gives a discarded value, which is not an object
    // and so ends in the log branch.
    const nlohmann::json json = nlohmann::json::parse(response->body, nullptr, false);
    if (!json.is_object()) {
        rt::Debug::LogError("Avatar upload: " + response->Describe());
        co_return;
    }
    // A reply without a "success" field counts as refused. The server's own text is logged if it
    // is a string, otherwise the word "refused".
    if (!json.value("success", false)) {
        const auto e = json.find("error");
        rt::Debug::LogError("Avatar upload: " + (e != json.end() && e->is_string()
                                                     ? ChessUtils::ServerText(e->get<std::string>(),
                                                                              ChessUtils::ServerTextKind::MESSAGE, false)
                                                     : std::string("refused")));
        co_return;
    }
    const auto u = json.find("user");
    if (u == json.end() || !u->is_object()) co_return;
    IUserPersonalPublicData record;
    // The record is read completely before the user is touched, so one that cannot be read changes
    // nothing.
    if (!Zandrovia::detail::ReadUserRecord(*u, record)) co_return;
    std::shared_ptr<User> user = User::GetCurrentUser();
    co_await user->UpdateFromJSON(record);
    // Raised after the update has finished, so listeners see the new data. The subscription made
    // in Init then fills the form of a dialog that is shown.
    UserPublic::onProfileUpdated().Raise(*user);
}

// Sends the picture as one part of a multipart form. Both strings are taken by value, so the
// coroutine owns them while the request runs.
rt::Task<rt::HttpResponse> ProfileDialog::Upload(std::string mimeType, std::string byteArray) {
    rt::MultipartForm form;
    form.AddFile("file", "filename", mimeType, std::move(byteArray));
    rt::HttpRequest request;
    request.method = "POST";
    request.url = RemoteConfig::Get_endpointAPI() + "/profile/upload-avatar";
    for (const auto& [name, value] : User::GetRequestHeaders(std::nullopt)) request.headers.emplace_back(name, value);
    // Must come from the same form as the body, because it names the boundary that separates the
    // parts.
    request.headers.emplace_back("Content-Type", form.ContentType());
    request.body = form.Body();
    request.timeoutMs = uploadTimeoutMs;
    co_return co_await rt::HttpClient::SendAsync(std::move(request));
}

void ProfileDialog::BtnChangePassword_Clicked() { RunChangePassword().Detach(); }

// Sets no password here: it requests a reset for the account's own email address and reports the
// result. On failure the OK button opens the profile through the static Open, so no pointer to
// this dialog is kept.
rt::Task<> ProfileDialog::RunChangePassword() {
    rt::Task<User::Result> reset = User::ResetPassword(User::GetCurrentUser()->GetEmail());
    const User::Result result = co_await std::move(reset);
    if (result.first) {
        MessageDialog::ShowMessage(L("dialogs.signIn.forgotPassword.emailSent", std::nullopt));
    } else {
        // The error text is optional; an empty string takes its place when there is none.
        MessageDialog::ShowMessage(
            ChessUtils::ServerText(result.second.value_or(""), ChessUtils::ServerTextKind::MESSAGE),
            {L("general.answers.ok", std::nullopt)}, {[] { ProfileDialog::Open(); }});
    }
}

void ProfileDialog::BtnLogout_Clicked() { RunLogout().Detach(); }

rt::Task<> ProfileDialog::RunLogout() {
    rt::Handle<ProfileDialog> self(this);
    co_await User::LogoutRegisteredUser();
    // Hidden once the logout has finished, and only if the dialog still exists.
    if (self) co_await self->Hide();
}

void ProfileDialog::BtnDeleteAccount_Clicked() {
    rt::Handle<ProfileDialog> h(this);
    // Answers and callbacks are matched by position: the first, No, does nothing and the second,
    // Yes, starts the deletion. Reorder both lists together.
    MessageDialog::ShowMessage(L("message.deleteAccount.confirm",
                                 "This will permanently delete your account from our servers. This action cannot be "
                                 "undone. Are you sure?"),
                               {L("general.answers.no", std::nullopt), L("general.answers.yes", std::nullopt)},
                               {[] {},
                                [h] {
                                    if (h) h->RunDeleteAccount().Detach();
                                }});
}

// Requests the deletion, which the user completes through an emailed link, and then logs out on
// this device.
rt::Task<> ProfileDialog::RunDeleteAccount() {
    rt::Handle<ProfileDialog> self(this);
    std::shared_ptr<User> user = User::GetCurrentUser();
    rt::Task<bool> del = user->DeleteAccount(3);
    const bool ok = co_await std::move(del);
    // On failure the user stays logged in and the dialog stays open, so the deletion can be tried
    // again.
    if (!ok) {
        MessageDialog::ShowMessage(L("general.errors.unknownRetry",
                                     "An error occurred, please try again. If the problem persists, please contact us."));
        co_return;
    }
    MessageDialog::ShowMessage(L("message.deleteAccount.done",
                                 "For security reasons we've sent you an email with a confirmation link. Please click it "
                                 "to finalize the process."));
    // Runs whether or not the dialog still exists; the Handle is needed just for hiding it.
    co_await User::LogoutRegisteredUser();
    if (self) co_await self->Hide();
}

// Sets the text, colour and visibility together. An empty text deactivates the line, so it takes
// no room in the form, and this is also how the callers clear a message.
void ProfileDialog::SetLine(const rt::Handle<rt::Label>& line, const std::string& text, bool error) {
    rt::Label* l = line.Get();
    if (!l) return;
    l->SetText(text);
    l->color = error ? Theme::ERROR : Theme::TEXT_MUTED;
    l->GetSceneObject()->SetActive(!text.empty());
}

// Builds one copy for the given orientation and returns it; the listeners are added later by Init.
// In portrait a single column holds photo, form and account actions, in landscape the form has a
// column of its own.
ProfileDialog* ProfileDialog::Create(rt::SceneObject* layer, Game::DeviceOrientation orientation) {
    using namespace SocialDialogsLayout;
    const bool landscape = orientation == Game::DeviceOrientation::Landscape;
    rt::SceneObject* root =
        DialogWidgets::CreateStretched(layer, landscape ? "Landscape Profile Dialog" : "Portrait Profile Dialog");
    auto* d = root->AddComponent<ProfileDialog>();
    rt::Label* title = nullptr;
    rt::SceneObject* area = BuildFullScreen(d, root, &title);
    BindText(title, "dialogs.profile.title", "Profile");
    const float width = landscape ? Theme::DIALOG_WIDTH_PORTRAIT * 0.85f : Theme::CARD_WIDTH;
    // Landscape: photo and account actions on the left, the form on the right.
    rt::SceneObject* left = BuildColumn(area, "Account", 0, landscape ? 0.5f : 1, width);
    left->GetComponent<rt::VerticalLayoutGroup>()->spacing = Theme::SPACING_S;

    rt::SceneObject* photoRow = DialogWidgets::CreateRect(left, "Photo", {0, AVATAR_SIZE});
    // The column's layout group asks this element for the height, so the row keeps room for the
    // photo.
    photoRow->AddComponent<rt::LayoutElement>()->preferredHeight = AVATAR_SIZE;
    rt::SceneObject* pic = DialogWidgets::CreateRect(photoRow, "Avatar", {AVATAR_SIZE, AVATAR_SIZE});
    rt::RectTransform* pr = rt::RectOf(pic);
    pr->SetAnchors({0, 0.5f}, {0, 0.5f});
    pr->SetPivot({0, 0.5f});
    pr->SetAnchoredPosition({0, 0});
    d->avatar = pic->AddComponent<rt::RawImage>();
    d->avatar->color = Theme::TEXT_DISABLED;
    rt::SceneObject* photoButtons = DialogWidgets::CreateStretched(photoRow, "Photo Buttons");
    // The button area starts to the right of the photo: with AVATAR_SIZE at 300 and a spacing of
    // 20 its left edge is at 320.
    rt::RectOf(photoButtons)->SetOffsetMin({AVATAR_SIZE + Theme::SPACING_M, 0});
    auto* pv = photoButtons->AddComponent<rt::VerticalLayoutGroup>();
    pv->spacing = Theme::SPACING_S;
    pv->childAlignment = rt::TextAnchor::MIDDLE_CENTER;
    pv->childForceExpandHeight = false;
    d->btnChangeAvatar = BuildButton(photoButtons, "Btn Change Avatar", "dialogs.profile.btnChangeAvatar", "CHANGE PHOTO", false);
    d->btnDeleteAvatar = BuildButton(photoButtons, "Btn Delete Avatar", "dialogs.profile.btnDeleteAvatar", "DELETE PHOTO", false);

    // In portrait the form goes into the same column as the photo. It is created before the
    // account actions, which places it between the two.
    rt::SceneObject* formParent = landscape ? BuildColumn(area, "Form Column", 0.5f, 1, width) : left;
    rt::SceneObject* form = DialogWidgets::CreateRect(formParent, "Form Container", {0, 0});
    auto* fv = form->AddComponent<rt::VerticalLayoutGroup>();
    fv->spacing = Theme::SPACING_S;
    fv->childForceExpandHeight = false;
    d->formContainer = form;
    d->inputEmail = BuildInputField(form, "Input Email", rt::ContentType::EMAIL_ADDRESS);
    d->inputDisplayName = BuildInputField(form, "Input Display Name", rt::ContentType::STANDARD,
                                          L("forms.createAccount.displayName", "Display name"));
    // The placeholder is held under a more general type, so the cast finds the label to bind to
    // its text key.
    BindText(dynamic_cast<rt::Label*>(d->inputDisplayName->placeholder.Get()), "forms.createAccount.displayName",
             "Display name");
    d->errorDisplayName = BuildText(form, "Error Display Name", "", Theme::TEXT_BODY_SMALL);
    d->errorDisplayName->color = Theme::ERROR;
    d->errorDisplayName->GetSceneObject()->SetActive(false);

    rt::SceneObject* row = rt::UIFactory::CreateObject(form, "Dd Country", {0, Theme::BUTTON_HEIGHT});
    auto* re = row->AddComponent<rt::LayoutElement>();
    re->preferredHeight = re->minHeight = Theme::BUTTON_HEIGHT;
    auto* dd = row->AddComponent<DropdownCustom>();
    // Has to run before the styling below, which works on the image, caption and arrow that it
    // sets up.
    rt::UIFactory::DecorateDropdown(dd, {});
    row->GetComponent<rt::Image>()->color = Theme::UNTINTED;
    dd->colors.normalColor = Theme::BUTTON;
    dd->colors.highlightedColor = dd->colors.selectedColor = Theme::BUTTON_HIGHLIGHTED;
    dd->colors.pressedColor = Theme::BUTTON_PRESSED;
    dd->colors.disabledColor = Theme::BUTTON_DISABLED;
    if (dd->captionText) {
        dd->captionText->color = Theme::TEXT;
        dd->captionText->SetFontSize(Theme::TEXT_BODY);
        // Leaves room for the flag. With a button height of 100 and SPACING_M at 20, the flag
        // covers 20 to 100 and the text starts at 120.
        dd->captionText->GetRectTransform()->SetOffsetMin({Theme::SPACING_M + Theme::BUTTON_HEIGHT, 0});
    }
    if (rt::SceneObject* arrow = row->Find("Arrow"))
        if (auto* label = arrow->GetComponent<rt::Label>()) label->color = Theme::TEXT_MUTED;
    rt::SceneObject* flag = DialogWidgets::CreateRect(row, "Caption Flag", {0, 0});
    rt::RectTransform* fr = rt::RectOf(flag);
    fr->SetAnchors({0, 0.2f}, {0, 0.8f});
    fr->SetOffsetMin({Theme::SPACING_M, 0});
    fr->SetOffsetMax({Theme::SPACING_M + Theme::BUTTON_HEIGHT * 0.8f, 0});
    auto* flagImage = flag->AddComponent<rt::Image>();
    // Keeps the flag's proportions inside its box, since flags differ in shape.
    flagImage->preserveAspect = true;
    // Gives the dropdown a place to show the selected option's flag, which PopulateCountryDropdown
    // supplies with each name.
    dd->captionImage = flagImage;
    dd->itemHeight = Theme::BUTTON_HEIGHT * 0.8f;
    dd->itemFontSize = Theme::TEXT_BODY;
    // Six items tall at most, given the item height set above; change the 0.8 in both places.
    dd->listMaxHeight = Theme::BUTTON_HEIGHT * 0.8f * 6;
    dd->listColor = Theme::SURFACE_RAISED;
    dd->itemTextColor = Theme::TEXT;
    dd->itemHighlightColor = Theme::BUTTON_HIGHLIGHTED;
    DialogWidgets::AddFocusRing(dd);
    d->ddCountry = dd;

    d->btnSave = BuildButton(form, "Btn Save", "dialogs.profile.btnSave", "SAVE", true);
    d->txtStatus = BuildText(form, "Txt Status", "", Theme::TEXT_BODY_SMALL);
    // Hidden until SetLine gives it a text.
    d->txtStatus->GetSceneObject()->SetActive(false);

    // Stays in the left column in both orientations and is added last, so in portrait it comes
    // below the form.
    rt::SceneObject* actions = DialogWidgets::CreateRect(left, "Account Actions", {0, 0});
    auto* av = actions->AddComponent<rt::VerticalLayoutGroup>();
    av->spacing = Theme::SPACING_S;
    av->childForceExpandHeight = false;
    d->btnChangePassword =
        BuildButton(actions, "Btn Change Password", "dialogs.profile.btnChangePassword", "CHANGE PASSWORD", false);
    d->btnLogout = BuildButton(actions, "Btn Logout", "dialogs.profile.btnLogout", "LOG OUT", false);
    d->btnDeleteAccount =
        BuildButton(actions, "Btn Delete Account", "dialogs.profile.btnDeleteAccount", "DELETE ACCOUNT", false);
    return d;
}
