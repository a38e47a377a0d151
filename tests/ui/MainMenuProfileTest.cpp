// The profile dialog over the local server: what a guest gets, the form filled from the server,
// saving with the server's field errors, the photo upload through the file chooser, and the
// account actions (password mail, log-out, deletion).
#include "SocialMenuFixture.h"

#include "dialogs/ProfileDialog.h"
#include "platform/Plugins.h"
#include "platform/SelectFileDialog.h"
#include "runtime/crypto/Base64.h"
#include "runtime/platform/JavaBridge.h"
#include "runtime/ui/Graphic.h"
#include "ui/DropdownCustom.h"
#include "ui/SideMenuSceneMainMenu.h"
#include "ui/Snackbar.h"
#include "ui/Theme.h"

#include <mutex>

namespace accounts_test {
namespace {

// The file chooser's stand-in: it "chooses" one file at once and hands out the bytes it holds.
class ChooserFake : public plugins::SelectFileDialogMain {
public:
    // Answers inside the call itself, so the choice is already made when the click handler goes
    // on. The address is a mere token: the read below ignores it and returns whatever bytes holds
    // at that time.
    void StartFileChooserActiviy(rt::JavaContext, std::shared_ptr<plugins::IFileChooserCallback> callback) override {
        ++starts;
        callback->onFileSelected("content://pictures/7");
    }
    // Hands the content out as Base64 text, so the dialog has to decode it before sending. The
    // upload test checks this by comparing the received size with that of the raw picture.
    std::optional<std::string> GetContentData(rt::JavaContext, const std::string&) override {
        std::lock_guard lock(mutex);
        ++reads;
        return rt::Base64::Encode(std::string_view(bytes));
    }
    // Comes back in the upload test as the content type of the part the server received.
    std::optional<std::string> GetContentType(rt::JavaContext, const std::string&) override { return "image/png"; }
    std::mutex mutex;
    std::string bytes;
    int starts = 0;
    int reads = 0;
};

// A small real picture.
std::string Png() {
    auto decoded = rt::Base64::Decode(
        "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAFklEQVR4nGP8z8DAwMDAxMDAwMDAAAANHQEDasKb6QAAAABJRU5ErkJggg==");
    // A failed decode gives an empty string, not an exception. The photo test recognises this
    // picture by its width of 2.
    return decoded ? std::string(decoded->begin(), decoded->end()) : std::string();
}

class MainMenuProfileTest : public SocialMenuFixture {
protected:
    void SetUp() override {
        SocialMenuFixture::SetUp();
        // The country list is static and kept between openings. Left over from an earlier test, it
        // would suppress the fetch that the tests count or make fail.
        ProfileDialog::countries.clear();
        SelectFileDialog::ResetState();
        chooser->bytes = Png();
        // The fixture keeps its own reference to the registered fake, so a test can still change
        // the bytes after the menu has been loaded.
        rt::JavaBridge::Register<plugins::SelectFileDialogMain>(plugins::SELECT_FILE_CLASS, chooser);
    }
    void TearDown() override {
        ProfileDialog::countries.clear();
        // Static as well, and shortened to 300 by the stalled-upload test, so it is set back to a
        // minute here.
        ProfileDialog::uploadTimeoutMs = 60000;
        SelectFileDialog::ResetState();
        SocialMenuFixture::TearDown();
    }
    ProfileDialog* Profile() { return Shown().profileDialog.Get(); }
    SideMenuSceneMainMenu* SideMenu() { return Shown().sideMenu.Get(); }
    // Signed in with a country and a photo, then the menu.
    int SignedInMenu(const std::string& countryCode = "no") {
        // The account is created on the local server and signed in before LoadMenu(), so the menu
        // starts with a registered user. The id is returned because the server uses it in the
        // photo's address.
        const Json account = SeedAccount({{"email", "fay@example.test"},
                                          {"displayName", "Fay"},
                                          {"password", "pw"},
                                          {"countryCode", countryCode},
                                          {"photo", true}});
        // Checked with EXPECT because ASSERT returns without a value and so cannot be used in a
        // function that returns an int.
        EXPECT_EQ(WaitFrozen(User::SignInWithPasswordAsync("fay@example.test", "pw")), Code::OK);
        // Copied now so that the upload test can compare it with the bearer token the server
        // received.
        token_ = User::authTokenRegisteredUser;
        LoadMenu();
        return account["id"];
    }
    // Goes the way a person does, through the side menu, and returns once the country list is
    // filled. A test in which that list fails to arrive must therefore open the dialog by hand. A
    // failed assertion leaves this helper but not the test that called it.
    void OpenProfile() {
        Click(Shown().btnSideMenu);
        SettleAnimations();
        Click(SideMenu()->btnProfile);
        SettleAnimations();
        ASSERT_TRUE(Profile()->isShown);
        ASSERT_TRUE(Until([&] { return !Profile()->ddCountry->options.empty(); }));
    }
    // A hidden label reads as empty, so comparing with "" means that no message is visible,
    // whatever text the label still holds.
    std::string Line(const rt::Handle<rt::Label>& l) { return Active(l) ? l->text() : ""; }
    std::string Snack() {
        Snackbar* s = Shown().snackbar.Get();
        return s && s->IsVisible() && s->GetText() ? s->GetText()->text() : "";
    }
    // Walks through all logged requests and keeps the last PUT. Without one it returns a null
    // value, which does not equal any of the expected objects.
    Json LastProfilePut() {
        Json last;
        for (auto& r : Requests("/api//profile/data"))
            if (r["method"] == "PUT") last = Json::parse(r["body"].get<std::string>());
        return last;
    }
    Json Uploads() { return server_.Control("GET", "/accounts/uploads"); }

    std::shared_ptr<ChooserFake> chooser = std::make_shared<ChooserFake>();
    std::string token_;
};

TEST_F(MainMenuProfileTest, AGuestGetsNothing) {
    ASSERT_TRUE(WaitFrozen(User::CreateAnonymousUser()));
    ASSERT_TRUE(WaitFrozen(User::SignInIfNeeded()));
    LoadMenu();
    // The static Open() is the one that turns guests away. The missing country request shows that
    // it stops before anything is loaded.
    ProfileDialog::Open();
    SettleAnimations();
    EXPECT_FALSE(Profile()->isShown);
    EXPECT_EQ(Count("GET", "/api//countries"), 0u);
}

TEST_F(MainMenuProfileTest, TheFormIsFilledCountriesAreFetchedOnceAndSaveSendsNameAndCode) {
    // The seeded code is in lower case and still has to select Norway. Saving sends the list's own
    // form, "BR" in capitals.
    SignedInMenu("no");
    OpenProfile();
    EXPECT_EQ(Profile()->inputEmail->text(), "fay@example.test");
    EXPECT_FALSE(Profile()->inputEmail->interactable());
    EXPECT_EQ(Profile()->inputDisplayName->text(), "Fay");
    ASSERT_EQ(Profile()->ddCountry->options.size(), 6u);
    EXPECT_EQ(Profile()->ddCountry->options[Profile()->ddCountry->value()].text, "Norway");
    // Emptied first, so the result is exactly "Fay B" and does not depend on what typing does to
    // text already there.
    Profile()->inputDisplayName->SetText("");
    Type(Profile()->inputDisplayName, "Fay B");
    Profile()->ddCountry->SetValue(1);  // Brazil
    Click(Profile()->btnSave);
    ASSERT_TRUE(Until([&] { return Line(Profile()->txtStatus) != ""; }));
    EXPECT_EQ(Line(Profile()->txtStatus), "The changes have been saved.");
    EXPECT_EQ(Line(Profile()->errorDisplayName), "");
    // The whole object is compared, so an additional field, such as the read-only email, would
    // fail the test.
    EXPECT_EQ(LastProfilePut(), (Json{{"displayName", "Fay B"}, {"countryCode", "BR"}, {"deletePhoto", false}}));

    Click(Profile()->btnClose);
    SettleAnimations();
    // The second opening must show the saved country while using the list already loaded. The
    // count below covers both openings and has to stay at one.
    OpenProfile();
    EXPECT_EQ(Profile()->ddCountry->options[Profile()->ddCountry->value()].text, "Brazil");
    EXPECT_EQ(Line(Profile()->txtStatus), "") << "opening clears the messages";
    size_t fetches = 0;
    for (auto& r : Requests())
        if (r["url"].get<std::string>().find("countries") != std::string::npos) ++fetches;
    EXPECT_EQ(fetches, 1u);
}

TEST_F(MainMenuProfileTest, SaveRepliesShowTheNameErrorLiterallyAndNeverBesideTheSuccessText) {
    // No country has the code "zz", so the first entry is selected and its code, "AT", is what the
    // saves at the end have sent.
    SignedInMenu("zz");
    OpenProfile();
    EXPECT_EQ(Profile()->ddCountry->value(), 0) << "an unknown country selects the first";
    // Holds markup and a control character. The markup must appear as plain text, and the byte 07
    // must turn into the replacement character U+FFFD, written as EF BF BD in the expected text.
    const std::string hostile = "<color=#00ff00>Name</color> taken\x07";
    struct Case {
        const char* what;
        Json reply;
        std::string error, status;
    } cases[] = {
        {"name error", {{"success", false}, {"errors", {{"displayName", {{"msg", hostile}, {"param", "displayName"}}}}}},
         "<color=#00ff00>Name</color> taken\xEF\xBF\xBD", ""},
        {"another field's error", {{"success", true}, {"errors", {{"countryCode", {{"msg", "Unknown country."}}}}}}, "", ""},
        {"no reply body", "not json", "", ""},
    };
    // The order of the rows matters: the first leaves an error on screen, and the second expects
    // an empty line, so a save also has to clear what the one before showed. The second row
    // reports success together with an error for another field, and that must hold back the
    // success text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scripted reply is used once and has to be in place before the click that triggers
        // the request.
        server_.Control("POST", "/reply",
                        {{"method", "PUT"}, {"path", "/api//profile/data"}, {"body", c.reply}, {"times", 1}});
        Click(Profile()->btnSave);
        // Waits a fixed time, because two of the rows expect nothing to appear and so offer no
        // change to wait for.
        Replies(300);
        EXPECT_EQ(Line(Profile()->errorDisplayName), c.error);
        EXPECT_EQ(Line(Profile()->txtStatus), c.status);
    }
    // With rich text off the label draws the tags as characters, which is why the colour markup in
    // the error has no effect.
    EXPECT_FALSE(Profile()->errorDisplayName->richText());
    EXPECT_EQ(LastProfilePut()["countryCode"], "AT");
}

TEST_F(MainMenuProfileTest, WithoutTheCountryListSaveClearsTheLinesAndSendsNothing) {
    // Scripted before the menu exists, so the fetch made by opening the profile already meets the
    // 503.
    server_.Control("POST", "/reply", {{"method", "GET"}, {"path", "/api//countries"}, {"status", 503}, {"body", ""}});
    SignedInMenu();
    // Opened step by step, because OpenProfile() asserts that the country list gets filled and
    // here it stays empty.
    Click(Shown().btnSideMenu);
    SettleAnimations();
    Click(SideMenu()->btnProfile);
    Replies(400);
    ASSERT_TRUE(Profile()->isShown);
    EXPECT_TRUE(Profile()->ddCountry->options.empty());
    // With no options there is no selected country and so no code to send, and the save must stop
    // before making a request.
    Click(Profile()->btnSave);
    Replies();
    EXPECT_EQ(Count("PUT", "/api//profile/data"), 0u);
}

TEST_F(MainMenuProfileTest, ThePhotoIsUploadedAsOnePartWithTheBearerAndShownAfterwards) {
    const int id = SignedInMenu();
    OpenProfile();
    ASSERT_TRUE(Active(Profile()->btnChangeAvatar));
    Click(Profile()->btnChangeAvatar);
    ASSERT_TRUE(Until([&] { return Uploads().size() == 1; }));
    const Json upload = Uploads()[0];
    EXPECT_EQ(upload["authorization"], "Bearer " + token_);
    ASSERT_EQ(upload["parts"].size(), 1u) << upload.dump();
    EXPECT_EQ(upload["parts"][0]["name"], "file");
    // A fixed name, not one taken from the address of the chosen picture.
    EXPECT_EQ(upload["parts"][0]["filename"], "filename");
    EXPECT_EQ(upload["parts"][0]["contentType"], "image/png");
    EXPECT_EQ(upload["parts"][0]["size"], Png().size());
    // The "Uploading..." message has to go away by itself once the upload is done.
    ASSERT_TRUE(Until([&] { return Snack().empty(); }));
    // The new photo is the uploaded picture, as the server now serves it.
    ASSERT_TRUE(Until([&] {
        // Both conditions must hold together: the downloaded texture is the 2-pixel picture, and
        // the address has moved on to the second photo, for example "7-2.png" for id 7. The
        // texture is tested first because it may not have been loaded yet.
        auto t = Profile()->avatar->texture;
        return t && t->width() == 2 && User::GetCurrentUser()->GetPhotoURL().find(std::to_string(id) + "-2.png") !=
                                           std::string::npos;
    }));
}

TEST_F(MainMenuProfileTest, AStalledUploadEndsAndAnOversizedPictureIsNeverSent) {
    SignedInMenu();
    OpenProfile();
    // The three times work together: the dialog gives up after 300, the test waits up to 4000 and
    // the server answers after 5000. A message gone within 4000 can thus not be due to the reply.
    ProfileDialog::uploadTimeoutMs = 300;
    server_.Control("POST", "/reply",
                    {{"method", "POST"}, {"path", "/api//profile/upload-avatar"}, {"delayMs", 5000}, {"times", 1},
                     {"body", {{"success", true}}}});
    Click(Profile()->btnChangeAvatar);
    EXPECT_EQ(Snack(), "Uploading...");
    ASSERT_TRUE(Until([&] { return Snack().empty(); }, 4000)) << "the time-out ends the upload";
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "Avatar upload: "));

    // Emptied so that the next log check sees just what the second attempt writes.
    ClearLogs();
    // One byte over the limit, the smallest size that has to be refused.
    chooser->bytes = std::string(ProfileDialog::MAX_UPLOAD_BYTES + 1, 'x');
    // The stalled attempt may already be in the count, so the check compares with this value and
    // not with zero.
    const size_t before = Count("POST", "/api//profile/upload-avatar");
    Click(Profile()->btnChangeAvatar);
    ASSERT_TRUE(Until([&] { return Snack().empty(); }));
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "larger than 10 MB"));
    // Leaves time for a request sent by mistake to reach the server before the counts are
    // compared.
    Replies();
    EXPECT_EQ(Count("POST", "/api//profile/upload-avatar"), before);
}

TEST_F(MainMenuProfileTest, DeletingThePhotoSendsOnlyTheFlag) {
    SignedInMenu();
    OpenProfile();
    Click(Profile()->btnDeleteAvatar);
    // The address is emptied on the signed-in user, so waiting for it shows that the change has
    // reached the client and not just the server.
    ASSERT_TRUE(Until([&] { return User::GetCurrentUser()->GetPhotoURL().empty(); }));
    // Name and country are absent, so deleting the photo does not save edits still open in the
    // form.
    EXPECT_EQ(LastProfilePut(), (Json{{"deletePhoto", true}}));
}

TEST_F(MainMenuProfileTest, AccountDeletionFailsWithTheRetryTextOrMailsLogsOutAndCloses) {
    SignedInMenu();
    OpenProfile();
    // No: nothing is sent.
    Click(Profile()->btnDeleteAccount);
    ASSERT_TRUE(Until([] { return TopMessage() != nullptr; }));
    EXPECT_EQ(TopMessageText(),
              "This will permanently delete your account from our servers. This action cannot be undone. Are you sure?");
    // Button 0 is the refusal and button 1 the consent.
    ClickMessageButton(0);
    EXPECT_EQ(Count("POST", "/api//profile/delete-account"), 0u);
    // Yes, refused three times.
    server_.Control("POST", "/reply", {{"method", "POST"}, {"path", "/api//profile/delete-account"}, {"status", 503},
                                       {"body", ""}, {"times", 4}});
    Click(Profile()->btnDeleteAccount);
    ClickMessageButton(1);
    // A longer limit than elsewhere, since the failure text appears after the retries are over.
    ASSERT_TRUE(Until([] { return TopMessage() != nullptr; }, 15000));
    EXPECT_EQ(TopMessageText(), "Something went wrong. Please try again in a moment.");
    // A failed deletion must leave everything as it was: the dialog open and the user signed in.
    EXPECT_TRUE(Profile()->isShown);
    EXPECT_TRUE(User::GetCurrentUser()->IsLoggedIn());
    ClickMessageButton(0);
}

TEST_F(MainMenuProfileTest, ASuccessfulDeletionMailsLogsOutAndCloses) {
    SignedInMenu();
    OpenProfile();
    Click(Profile()->btnDeleteAccount);
    ClickMessageButton(1);
    ASSERT_TRUE(Until([] { return TopMessage() != nullptr; }));
    EXPECT_EQ(TopMessageText(), "For security reasons we've sent you an email with a confirmation link. Please click it "
                                "to finalize the process.");
    // The message has not been dismissed at this point, so the dialog must close without waiting
    // for it.
    ASSERT_TRUE(Until([&] { return !Profile()->isShown; }));
    // Passes with nobody signed in and also with a guest, because a log-out may be followed by a
    // new guest account. A registered user still signed in fails.
    EXPECT_FALSE(User::GetCurrentUser()->IsLoggedIn() && !User::GetCurrentUser()->IsAnonymous());
    // The account is still listed by the server and merely marked, as the deletion is completed
    // through the link in the mail. A missing mark counts as false.
    bool requested = false;
    for (auto& a : Accounts())
        if (a["email"] == "fay@example.test") requested = a.value("deletionRequested", false);
    EXPECT_TRUE(requested);
}

TEST_F(MainMenuProfileTest, LogOutClosesAndThePasswordMailIsConfirmed) {
    SignedInMenu();
    OpenProfile();
    Click(Profile()->btnChangePassword);
    ASSERT_TRUE(Until([] { return TopMessage() != nullptr; }));
    EXPECT_EQ(TopMessageText(), "Please check your email and follow the instructions to reset your password.");
    ClickMessageButton(0);
    Click(Profile()->btnLogout);
    ASSERT_TRUE(Until([&] { return !Profile()->isShown; }));
    // The dialog closing is not enough: the stored token must be gone too, or the account could
    // still be used.
    EXPECT_TRUE(User::authTokenRegisteredUser.empty());
}

// Inherits the helpers and the chooser but does not repeat the parent's tests, since gtest ties a
// test to the fixture named in its TEST_F.
class MainMenuProfileTvTest : public MainMenuProfileTest {
protected:
    bool Television() override { return true; }
    rt::Vector2 ScreenSize() override { return {1920, 1080}; }
};

TEST_F(MainMenuProfileTvTest, ATelevisionHasNoPhotoChoiceButCanDeleteThePhoto) {
    SignedInMenu();
    // Calls the dialog's own _Open(), so neither the side menu nor the country list plays a part.
    // The seeded account has a photo, which gives the delete button something to act on.
    Profile()->_Open();
    SettleAnimations();
    ASSERT_TRUE(Profile()->isShown);
    EXPECT_FALSE(Active(Profile()->btnChangeAvatar));
    EXPECT_TRUE(Active(Profile()->btnDeleteAvatar));
}

}  // namespace
}  // namespace accounts_test
