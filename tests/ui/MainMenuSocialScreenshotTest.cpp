// The sign-in, profile, host, join and terms dialogs as a person sees them, with hostile server
// and typed texts: software renders with the real font in both orientations (and the television's
// QR form), kept as PNGs under test-output/social/. Every listed control lies on screen, no two
// overlap, and status lines are drawn in their colour.
#include "SocialMenuFixture.h"

#include "core/GameData.h"
#include "core/GameData_Fields.h"
#include "dialogs/HostGameDialog.h"
#include "dialogs/JoinGameDialog.h"
#include "dialogs/LoginDialog.h"
#include "dialogs/ProfileDialog.h"
#include "dialogs/TermsDialog.h"
#include "runtime/render/FontCache.h"
#include "runtime/render/SdlRenderer.h"
#include "runtime/render/SdlTextMeasure.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Toggle.h"
#include "ui/DropdownCustom.h"
#include "ui/GameConfigButtons.h"
#include "ui/Theme.h"

#include <cmath>
#include <filesystem>

namespace accounts_test {
namespace {

// Draws the social dialogs in software, saves each picture and measures the controls in it. A test
// brings a dialog into a chosen state through scripted server replies, replaced server calls or a
// direct call of a handler, lets the animations settle and hands Check() the controls to examine.
// Check() lays out and draws the UI, drops hidden controls and compares the rest by their
// rectangles from ScreenRect(). Portrait and landscape come from the Shot parameter, while the
// television test uses the same base fixture with a fixed size. The replaced calls are static, so
// TearDown() has to clear them for later tests.
struct Shot {
    const char* name;
    rt::Vector2 size;
};
// GoogleTest finds this overload by argument lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const Shot& s, std::ostream* out) { *out << s.name; }

// Brings the layout up to date first, so a text changed just before is measured at its new size.
// Taking the smallest and largest of the four corners makes their order irrelevant: (10,40),
// (10,20), (50,20), (50,40) give x 10, y 20, width 40, height 20.
rt::Rect ScreenRect(rt::SceneObject* o) {
    rt::UISystem::UpdateLayout();
    rt::Vector2 c[4];
    rt::RectOf(o)->GetScreenCorners(c);
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}
// Half a pixel of slack absorbs rounding in the layout: against a screen starting at 0, a control
// at -0.4 is inside and one at -0.6 is not.
bool Inside(const rt::Rect& inner, const rt::Rect& outer) {
    const float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.xMax() <= outer.xMax() + e &&
           inner.yMax() <= outer.yMax() + e;
}
// Rectangles must share more than half a pixel in both directions to count. If one ends at x 100,
// a neighbour starting at 100 is clear of it, while one starting at 99 overlaps if their heights
// also meet.
bool Overlap(const rt::Rect& a, const rt::Rect& b) {
    const float e = 0.5f;
    return a.x < b.xMax() - e && b.x < a.xMax() - e && a.y < b.yMax() - e && b.y < a.yMax() - e;
}
// Compares the three colour channels one by one and leaves alpha out.
bool Near(rt::Color a, rt::Color b, float tolerance) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
}
int CountPixels(const rt::SdlRenderer& r, rt::Rect area, rt::Color color, float tolerance = 0.05f) {
    int n = 0;
    // The bounds are clamped to the picture, so no pixel outside it is read even when the area
    // sticks out. Fractions are cut off: an area from 10.7 to 20.2 covers the rows 10 to 19.
    for (int y = std::max(0, static_cast<int>(area.y)); y < std::min(r.height(), static_cast<int>(area.yMax())); ++y)
        for (int x = std::max(0, static_cast<int>(area.x)); x < std::min(r.width(), static_cast<int>(area.xMax())); ++x)
            if (Near(r.ReadPixel(x, y), color, tolerance)) ++n;
    return n;
}

// If the tags were obeyed, the name would turn red and grow to size 200. The text also has a
// two-byte UTF-8 letter, a <b> that is never closed and the control character BEL at its end.
const std::string HOSTILE = "<color=#ff0000><size=200>Zo\xC3\xAB</size></color> <b>\x07";

class SocialScreenshotFixture : public SocialMenuFixture {
protected:
    void SetUp() override {
        SocialMenuFixture::SetUp();
        ASSERT_NE(rt::FontCache::Get(16, false, false), nullptr) << "the UI font is missing";
        // From here on texts are measured through SDL, so the rectangles that Check() compares
        // rest on the sizes of the real font.
        rt::TextMeasure::SetCurrent(std::make_shared<rt::SdlTextMeasure>());
    }
    void TearDown() override {
        // These hooks and the text measure are static and would outlive the fixture, so they are
        // cleared before the base tears down.
        HostGameDialog::ServerCallsForTests() = {};
        JoinGameDialog::JoinFunctionForTests() = nullptr;
        rt::TextMeasure::SetCurrent(nullptr);
        SocialMenuFixture::TearDown();
    }
    // Renders, keeps the picture and checks the controls: on screen, apart from each other, and
    // the status line drawn in its colour (when one is given).
    void Check(const std::string& what, std::vector<rt::SceneObject*> controls, rt::Label* status = nullptr) {
        rt::UISystem::UpdateLayout();
        auto renderer = rt::SdlRenderer::CreateSoftware(static_cast<int>(ScreenSize().x), static_cast<int>(ScreenSize().y));
        ASSERT_NE(renderer, nullptr);
        rt::UISystem::Render(*renderer, Theme::BACKGROUND);
        const std::filesystem::path dir = std::filesystem::path(CHESSAPP_BINARY_DIR) / "test-output" / "social";
        std::filesystem::create_directories(dir);
        // Saved before the controls are checked, so a failing layout leaves a picture to look at.
        // The name comes from `what` alone, so two calls with the same name would overwrite each
        // other.
        ASSERT_TRUE(renderer->SavePNG((dir / (what + ".png")).string()));
        const rt::Rect screen{0, 0, ScreenSize().x, ScreenSize().y};
        // Null and hidden controls drop out here, so a caller may list a control that the current
        // form does not show. The list is a copy, and the caller's own stays whole.
        std::erase_if(controls, [](rt::SceneObject* o) { return !o || !o->ActiveInHierarchy(); });
        for (size_t i = 0; i < controls.size(); ++i) {
            SCOPED_TRACE(what + ": " + controls[i]->Name());
            const rt::Rect r = ScreenRect(controls[i]);
            // A control squeezed to almost nothing would pass the checks for position and overlap,
            // so its size is checked too.
            EXPECT_GT(r.width, 10);
            EXPECT_GT(r.height, 10);
            EXPECT_TRUE(Inside(r, screen));
            // Texts come from the table that has loaded by now: never its placeholder or a key.
            for (rt::Label* l : controls[i]->GetComponentsInChildren<rt::Label>())
                EXPECT_TRUE(l->text() != "-" && l->text().rfind("dialogs.", 0) != 0 && l->text().rfind("forms.", 0) != 0)
                    << l->GetSceneObject()->Name() << ": " << l->text();
            // Starting at i + 1 compares each pair once; the profile's twelve controls, all shown,
            // make 66 pairs. A control and its own child must not both be listed, since they would
            // count as overlapping.
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(Overlap(r, ScreenRect(controls[j]))) << "overlaps " << controls[j]->Name();
        }
        if (status) {
            // A hidden status line is a failure here, whereas a hidden control is merely left out.
            ASSERT_TRUE(status->GetSceneObject()->ActiveInHierarchy()) << what;
            // The label's colour at this moment is the one looked for. Smoothed letter edges blend
            // with the background, so the check asks for a modest number of matching pixels and
            // not for full coverage.
            EXPECT_GT(CountPixels(*renderer, ScreenRect(status->GetSceneObject()), status->color), 20)
                << what << ": the status line in its colour";
        }
    }
    // Passes null through, so a missing component reaches Check() as a null entry and is dropped
    // there.
    static rt::SceneObject* O(rt::Component* c) { return c ? c->GetSceneObject() : nullptr; }
};

class MainMenuSocialScreenshotTest : public SocialScreenshotFixture, public ::testing::WithParamInterface<Shot> {
protected:
    rt::Vector2 ScreenSize() override { return GetParam().size; }
    // Adds the orientation, as in "login-signin-portrait", so that the two runs keep separate
    // pictures.
    std::string Name(const char* what) { return std::string(what) + "-" + GetParam().name; }
};

TEST_P(MainMenuSocialScreenshotTest, SignInAndSignUpForms) {
    LoadMenu();
    LoginDialog* d = Shown().loginDialog.Get();
    d->_Open();
    SettleAnimations();
    d->signInForm_inputEmail->SetText(HOSTILE + "@example.test");
    d->signInForm_inputPassword->SetText("secret");
    // Feeds the failure straight to the dialog, so the red status line appears without a request
    // to the server.
    d->HandleLoginResponse(LoginDialog::Code::EMAIL_PASSWORD_FAILED);
    SettleAnimations();
    const std::vector<rt::SceneObject*> common{O(d->btnClose.Get()), O(d->dialogTitle.Get()), O(d->txtStatus.Get()),
                                               O(d->btnLoginWithGoogle.Get()), O(d->btnLoginWithFacebook.Get())};
    std::vector<rt::SceneObject*> in = common;
    // The element type is spelled out because inputs and buttons are different pointer types, from
    // which a bare braced list cannot deduce a common one.
    for (rt::Component* c : std::initializer_list<rt::Component*>{
             d->signInForm_inputEmail.Get(), d->signInForm_inputPassword.Get(), d->signInForm_btnLoginWithPassword.Get(),
             d->signInForm_btnForgotPassword.Get(), d->signInForm_btnSignUp.Get()})
        in.push_back(O(c));
    Check(Name("login-signin"), in, d->txtStatus.Get());
    EXPECT_EQ(d->txtStatus->color, Theme::ERROR);

    d->ShowSignUpForm();
    d->signUpForm_inputDisplayName->SetText(HOSTILE);
    SettleAnimations();
    ASSERT_TRUE(d->isShown) << "the form switch keeps the dialog";
    std::vector<rt::SceneObject*> up = common;
    for (rt::Component* c : std::initializer_list<rt::Component*>{
             d->signUpForm_inputEmail.Get(), d->signUpForm_inputDisplayName.Get(), d->signUpForm_btnShowTerms.Get(),
             d->signUpForm_btnSignUp.Get(), d->signUpForm_btnSignIn.Get()})
        up.push_back(O(c));
    // No status is passed, so the colour is not checked; txtStatus is still in the common list and
    // is measured if it is visible.
    Check(Name("login-signup"), up);
}

TEST_P(MainMenuSocialScreenshotTest, ProfileWithAHostileNameAndItsError) {
    SeedAccount({{"email", "hostile@example.test"}, {"displayName", HOSTILE}, {"password", "pw"}, {"countryCode", "no"}});
    // Signs in before the menu loads, so the profile dialog opens for this account.
    ASSERT_EQ(WaitFrozen(User::SignInWithPasswordAsync("hostile@example.test", "pw")), Code::OK);
    LoadMenu();
    ProfileDialog* d = Shown().profileDialog.Get();
    d->_Open();
    // The country list is filled some time after opening; saving waits until it is there.
    ASSERT_TRUE(Until([&] { return !d->ddCountry->options.empty(); }));
    // Set up before the click, so that the save meets it: one PUT is refused, with the hostile
    // text inside the error message. The name field and the error line below it then both show
    // such text.
    server_.Control("POST", "/reply",
                    {{"method", "PUT"}, {"path", "/api//profile/data"}, {"times", 1},
                     {"body", {{"success", false}, {"errors", {{"displayName", {{"msg", HOSTILE + " is not allowed."}}}}}}}});
    Click(d->btnSave);
    ASSERT_TRUE(Until([&] { return Active(d->errorDisplayName); }));
    Check(Name("profile"),
          {O(d->btnClose.Get()), O(d->avatar.Get()), O(d->btnDeleteAvatar.Get()), O(d->btnChangeAvatar.Get()),
           O(d->inputEmail.Get()), O(d->inputDisplayName.Get()), O(d->errorDisplayName.Get()), O(d->ddCountry.Get()),
           O(d->btnSave.Get()), O(d->btnChangePassword.Get()), O(d->btnLogout.Get()), O(d->btnDeleteAccount.Get())},
          d->errorDisplayName.Get());
}

TEST_P(MainMenuSocialScreenshotTest, HostWithItsCodeAndSettings) {
    auto& c = HostGameDialog::ServerCallsForTests();
    // The replacements return tasks that are already complete, so the dialog goes through its
    // steps without a server.
    c.connect = [] { return rt::Task<bool>::FromResult(true); };
    // Besides returning 0, this fills in the game data that the dialog reads: the code "123456" is
    // expected on screen as "123 456".
    c.host = [] {
        GameData::fields().gameUUID = "g-shot";
        GameData::fields().gameCode1 = "123456";
        GameData::fields().state = GameStates::AWAITING_JOIN;
        return rt::Task<int>::FromResult(0);
    };
    c.cancel = [](std::string) { return rt::Task<bool>::FromResult(true); };
    // One generic lambda takes any arguments, so it fits all five setters although their
    // parameters differ.
    auto ok = [](auto&&...) { return rt::Task<bool>::FromResult(true); };
    c.setTimer = ok;
    c.setProperties = ok;
    c.setGameType = ok;
    c.setHostColor = ok;
    c.toggleSpectators = ok;
    LoadMenu();
    HostGameDialog* d = Shown().hostGameDialog.Get();
    d->Open();
    SettleAnimations();
    ASSERT_EQ(d->txtGameCode->text(), "123 456");
    std::vector<rt::SceneObject*> controls{O(d->btnClose.Get()), O(d->label1.Get()), O(d->txtGameCode.Get()),
                                           O(d->btnInvite.Get()), O(d->cbAllowSpectators.Get()),
                                           O(d->ddInitialTimer.Get()), O(d->ddIncrementTimer.Get())};
    // Adds each choice button by itself, so the buttons within a row are also checked against each
    // other.
    for (const auto& row : d->gameConfigButtons->ChoiceRows())
        for (rt::Selectable* s : row) controls.push_back(s->GetSceneObject());
    Check(Name("host"), controls);
    // On screen is not enough for this dialog: its controls must also stay within its background.
    // This loop uses the unfiltered list, so hidden entries are measured as well, and none may be
    // null.
    for (rt::SceneObject* o : controls) EXPECT_TRUE(Inside(ScreenRect(o), ScreenRect(d->GetBackground()))) << o->Name();
}

TEST_P(MainMenuSocialScreenshotTest, JoinWithAnErrorAndTheTerms) {
    JoinGameDialog::JoinFunctionForTests() = [](std::string) {
        return rt::Task<JoinGameDialog::JoinResult>::FromResult(JoinGameDialog::JoinResult{
            GameData::NetworkAPI::RESPONSE_CODE_GAMEDATA_JOIN::INVALID_GAME, std::nullopt});
    };
    LoadMenu();
    JoinGameDialog* j = Shown().joinGameDialog.Get();
    j->Open();
    SettleAnimations();
    // Typing the six digits is the only step before the status text is expected, so the dialog has
    // to send the join by itself.
    Type(j->inputGameCode, "123456");
    SettleAnimations();
    ASSERT_EQ(j->txtStatus->text(), "The entered game code is wrong.");
    Check(Name("join"), {O(j->btnClose.Get()), O(j->inputGameCode.Get()), O(j->txtStatus.Get())}, j->txtStatus.Get());
    // The returned task is not awaited but left to run while the animations settle. The join
    // dialog is closed here so that it does not share the picture with the terms.
    j->OnBtnClose_Clicked().Detach();
    SettleAnimations();

    // Stored as not accepted first, so that the next call has a reason to open the dialog; the
    // assert below confirms that it did.
    rt::PlayerPrefs::SetInt("acceptedTerms", 0);
    TermsDialog::OpenIfNotAccepted();
    SettleAnimations();
    TermsDialog* t = Shown().termsDialog.Get();
    ASSERT_TRUE(t->isShown);
    Check(Name("terms"), {O(t->btnShowTerms.Get()), O(t->btnShowPrivacyPolicy.Get()), O(t->btnAccept.Get())});
}

// The lambda's result becomes part of the test's name, so a Shot's name must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Orientations, MainMenuSocialScreenshotTest,
                         ::testing::Values(Shot{"portrait", {1080, 1920}}, Shot{"landscape", {1920, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

class MainMenuSocialTvScreenshotTest : public SocialScreenshotFixture {
protected:
    rt::Vector2 ScreenSize() override { return {1920, 1080}; }
    bool Television() override { return true; }
};

TEST_F(MainMenuSocialTvScreenshotTest, TheSignInFormWithItsQRCode) {
    LoadMenu();
    LoginDialog* d = Shown().loginDialog.Get();
    d->_Open();
    // The nonce arrives some time after opening, and a picture taken earlier could lack the code.
    ASSERT_TRUE(Until([&] { return LoginDialog::signInQRCodeNonce.has_value(); }));
    SettleAnimations();
    EXPECT_FALSE(Active(d->btnLoginWithGoogle));
    // The Google button is hidden on a television, so it is left out of the list, and the QR image
    // must find room beside the whole password form.
    Check("login-tv-qr",
          {O(d->btnClose.Get()), O(d->dialogTitle.Get()), O(d->signInForm_inputEmail.Get()),
           O(d->signInForm_inputPassword.Get()), O(d->signInForm_btnLoginWithPassword.Get()),
           O(d->signInForm_btnForgotPassword.Get()), O(d->signInForm_btnSignUp.Get()),
           O(d->signInForm_qrCodeImage.Get())});
}

}  // namespace
}  // namespace accounts_test
