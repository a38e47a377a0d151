// The terms dialog on main-menu entry: shown until accepted once, closed only by Accept.
#include "MainMenuFixture.h"
#include "dialogs/TermsDialog.h"
#include "runtime/PlayerPrefs.h"
#include "ui/MessageDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace mmtest {
namespace {

// Each test starts with the acceptance key deleted, loads the menu with LoadMenu and looks at the
// dialog through Shown(). The checks cover both the screen and the stored preference, since the
// dialog's next appearance depends on the stored value.
class MainMenuTermsTest : public MainMenuFixture {
protected:
    void SetUp() override {
        MainMenuFixture::SetUp();
        rt::PlayerPrefs::DeleteKey(TermsDialog::PREF_ACCEPTED_TERMS);  // a fresh installation
    }
    TermsDialog* Terms() { return Shown().termsDialog.Get(); }
    // Terms() looks the dialog up on each call, so after a second LoadMenu this reads the new
    // menu's dialog and not a stale pointer. A null dialog counts as not shown.
    bool TermsShown() { return Terms() && Terms()->IsShown(); }
    // Reads the file on disk, not the values in memory, so a value that was set but not yet saved
    // is not found. A missing file gives an empty string.
    static std::string SavedPrefs() {
        std::ifstream in(rt::PlayerPrefs::FilePath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

class MainMenuTermsTvTest : public MainMenuTermsTest {
protected:
    bool Television() override { return true; }
};

TEST_F(MainMenuTermsTest, AFreshInstallationSeesTheTermsAndOnlyAcceptClosesThem) {
    LoadMenu();
    ASSERT_TRUE(TermsShown());
    ASSERT_TRUE(Terms()->btnShowTerms && Terms()->btnShowPrivacyPolicy && Terms()->btnAccept) << "found by name";
    Click(Terms()->GetOverlay());
    // Gives a close time to finish, had the click started one; checking at once could pass while
    // the dialog was still fading out.
    AdvanceAndSettle(400);
    EXPECT_TRUE(TermsShown()) << "the overlay does not close it";
    Tap(rt::KeyCode::ESCAPE);
    AdvanceAndSettle(400);
    EXPECT_TRUE(TermsShown()) << "nor does the back key";
    EXPECT_FALSE(QuitAsked());

    Click(Terms()->btnAccept);
    AdvanceAndSettle(400);
    EXPECT_FALSE(TermsShown());
    EXPECT_EQ(rt::PlayerPrefs::GetInt("acceptedTerms"), 1);
    EXPECT_NE(SavedPrefs().find("acceptedTerms"), std::string::npos) << "the acceptance is saved at once";

    LoadMenu();
    EXPECT_FALSE(TermsShown()) << "accepted for good";
}

TEST_F(MainMenuTermsTest, OnlyAStoredOneCountsAsAccepted) {
    for (int stored : {0, 2, -1, 1}) {
        SCOPED_TRACE(stored);
        rt::PlayerPrefs::SetInt("acceptedTerms", stored);
        LoadMenu();
        EXPECT_EQ(TermsShown(), stored != 1);
    }
}

TEST_F(MainMenuTermsTest, ASecondAcceptWritesNothing) {
    TermsDialog::MarkTermsAccepted();
    Frames(2);
    // With the file gone, one that exists at the end can only come from the second call.
    std::filesystem::remove(rt::PlayerPrefs::FilePath());
    TermsDialog::MarkTermsAccepted();
    Frames(2);
    EXPECT_FALSE(std::filesystem::exists(rt::PlayerPrefs::FilePath())) << "no second write or save";
}

TEST_F(MainMenuTermsTvTest, ThePrivacyPolicyOnATelevisionShowsItsAddressAndKeepsTheTerms) {
    LoadMenu();
    ASSERT_TRUE(TermsShown());
    Click(Terms()->btnShowPrivacyPolicy);
    AdvanceAndSettle(400);
    // The cast gives null both when no dialog is on top and when the top one is of another type,
    // so the assertion below covers both.
    auto* box = dynamic_cast<MessageDialog*>(Dialog::GetTopMostShownDialog());
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->txtMessage->text().find("/privacy-policy"), std::string::npos) << box->txtMessage->text();
    EXPECT_TRUE(TermsShown());
}

}  // namespace
}  // namespace mmtest
