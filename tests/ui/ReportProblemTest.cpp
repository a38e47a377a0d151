// The problem report from both scenes' menus against the local server over TLS: the recorded
// form (game fields only in the play scene), nothing for a cancel or blanks, the retries and
// the answer the user sees.
#include <gtest/gtest.h>

#include "DialogTestScenes.h"
#include "core/GameData.h"
#include "core/GameData_Fields.h"
#include "net/RestFixture.h"
#include "runtime/ui/InputField.h"
#include "ui/UIInteractionsShared.h"

namespace dialogtest {
namespace {

using apitest::Json;
using apitest::kApiPassword;

// Runs the problem report from the click to the record on the server. A test loads a scene, opens
// its side menu, starts the report there or through UIInteractionsShared::ReportProblem, answers
// the InputDialog, and then compares the closing message box and the requests the server saw with
// what it expects. The order matters: the prompt has to be up before it is answered, and the
// server is asked only after the box has come or enough time has passed without one. The game
// fields live in GameData and outlast a test, so TearDown clears them.
class ReportProblemTest : public DialogFixtureOn<apitest::RestFixture> {
protected:
    void TearDown() override {
        // The form takes its game fields from here, so values left by the play scene test could
        // turn up in a later test's report.
        GameData::fields().gameUUID.reset();
        GameData::fields().gameCode1.reset();
        GameData::fields().gameType = GameTypes::NONE;
        DialogFixtureOn::TearDown();
    }
    // What a person does once the prompt is up: type and press OK (or Cancel).
    InputDialog* WaitForPrompt(Layer& layer) {
        // Up to 100 steps of 20 ms give the prompt 2000 ms, well over the 600 ms it needs, and the
        // loop stops at the first step that shows it.
        for (int i = 0; i < 100 && !layer.inputDialog->isShown; ++i) Advance(20);
        EXPECT_TRUE(layer.inputDialog->isShown) << "the prompt opens 600 ms after the click";
        return layer.inputDialog.Get();
    }
    void Answer(InputDialog* prompt, const std::string& text, bool ok = true) {
        // The text goes to the input system and not to the field itself, so the field has to be
        // active before it is sent.
        prompt->inputField->ActivateInputField();
        rt::InputSystem::Text(text);
        Click((ok ? prompt->btnOK : prompt->btnCancel)->GetSceneObject());
    }
    // The message box that ends the report, once it is up; none when none came.
    MessageDialog* WaitForAnswerBox() {
        // The cast gives null for an empty stack and for a dialog of another type, so a prompt
        // that is still closing does not end the wait. After a timeout the second cast returns
        // null, which callers must check.
        Await([] { return dynamic_cast<MessageDialog*>(Dialog::GetTopMostShownDialog()) != nullptr; }, 10000);
        return dynamic_cast<MessageDialog*>(Dialog::GetTopMostShownDialog());
    }
    Json Reports() { return server_.Control("GET", "/v3/reports"); }
};

TEST_F(ReportProblemTest, FromTheMainMenuSettingsTheFormHasNoGameFields) {
    TestSceneMainMenu* menu = LoadMainMenu();
    menu->BtnMenu_OnClick();
    Settle();
    Click(menu->portrait.sideMenu->btnSettings->GetSceneObject());
    Settle();
    SideMenuSettings* settings = menu->portrait.sideMenuSettings.Get();
    ASSERT_TRUE(settings->isShown);
    Click(settings->btnReportProblem->GetSceneObject());
    InputDialog* prompt = WaitForPrompt(menu->portrait);
    // Comparing the whole stack shows that the prompt is there and that neither side menu is still
    // under it.
    EXPECT_EQ(Dialog::CurrentlyShownDialogs(), std::vector<Dialog*>{prompt}) << "both menus closed first";
    EXPECT_EQ(prompt->txtTitle->text(), "Please describe the problem:");
    Answer(prompt, "  the clock <b>froze</b>  ");
    MessageDialog* box = WaitForAnswerBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->txtMessage->text(), "Thank you!\nWe'll investigate it ASAP.");
    Json reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    // The outer spaces are trimmed while the tags inside go out as typed. Comparing the whole
    // array also fails on an extra field or another order.
    EXPECT_EQ(reports[0]["fields"], Json::array({{"pass", kApiPassword}, {"message", "the clock <b>froze</b>"}}));
}

TEST_F(ReportProblemTest, FromThePlayMenuTheFormCarriesTheGame) {
    TestScenePlay* play = LoadPlay();
    GameData::fields().gameUUID = "6f1c2b2e-0000-4000-8000-00000000abcd";
    GameData::fields().gameType = GameTypes::PLAYER_VS_PLAYER_NETWORK;
    GameData::fields().gameCode1 = "123456";
    play->BtnMenu_OnClick();
    Settle();
    SideMenuScenePlay* side = play->portrait.sideMenuPlay.Get();
    ASSERT_TRUE(side->isShown);
    side->btnReportProblem->RaiseClick();  // the last row, below the fold in portrait
    InputDialog* prompt = WaitForPrompt(play->portrait);
    EXPECT_EQ(Dialog::CurrentlyShownDialogs(), std::vector<Dialog*>{prompt});
    Answer(prompt, "opponent vanished");
    MessageDialog* box = WaitForAnswerBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->txtMessage->text(), "Thank you!\nWe'll investigate it ASAP.");
    Json reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    // The game type travels as the name of its enum value, not as a number.
    EXPECT_EQ(reports[0]["fields"], Json::array({{"pass", kApiPassword},
                                                 {"message", "opponent vanished"},
                                                 {"gameUUID", "6f1c2b2e-0000-4000-8000-00000000abcd"},
                                                 {"gameType", "PLAYER_VS_PLAYER_NETWORK"},
                                                 {"gameCode1", "123456"}}));
}

TEST_F(ReportProblemTest, CancelOrBlanksSendAndShowNothing) {
    TestSceneMainMenu* menu = LoadMainMenu();
    // Both rounds use the same menu, so the first has to leave the dialog stack empty for the
    // second to start.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "blanks" : "cancel");
        menu->BtnMenu_OnClick();  // the report starts from the open side menu, which it closes
        Settle();
        rt::Task<> report = UIInteractionsShared::ReportProblem();
        // Cancel comes with real text and OK with blanks, so each round has just one reason to
        // send nothing.
        Answer(WaitForPrompt(menu->portrait), ok ? "   " : "typed then cancelled", ok);
        Settle();
        EXPECT_TRUE(report.IsCompleted());
        // The extra time lets a late box or request show up before its absence is checked.
        PumpStill(100);
        EXPECT_EQ(Dialog::GetTopMostShownDialog(), nullptr);
        EXPECT_TRUE(RequestsTo("report-problem").empty());
    }
}

TEST_F(ReportProblemTest, FourFailuresTwoSecondsApartEndInTheNetworkError) {
    TestSceneMainMenu* menu = LoadMainMenu();
    // The count equals the number of attempts expected: a fifth attempt would get through, and
    // Reports() would no longer be empty.
    FailNext("v3/report-problem", 4);
    menu->BtnMenu_OnClick();
    Settle();
    rt::Task<> report = UIInteractionsShared::ReportProblem();
    Answer(WaitForPrompt(menu->portrait), "no answer");
    EXPECT_EQ(RunRetries(report, "report-problem", 2000), 4u);
    Settle();
    MessageDialog* box = WaitForAnswerBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->txtMessage->text(), "Network error. Please check your connection.");
    EXPECT_TRUE(Reports().empty());
}

}  // namespace
}  // namespace dialogtest
