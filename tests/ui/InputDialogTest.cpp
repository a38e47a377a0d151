// The text prompt: answers by every way of closing, answers refused while it fades in, the
// default selection per orientation, Tab and Shift+Tab, refused openings and scene changes.
#include <gtest/gtest.h>

#include "DialogTestScenes.h"
#include "runtime/ui/InputField.h"
#include "ui/InputFieldController.h"

namespace dialogtest {
namespace {

using Result = InputDialog::Result;

// The members are public because the close functions in the table are lambdas that reach Prompt()
// through an InputDialogTest reference. A TEST_F body belongs to a derived class, which may not
// use protected members through a reference to its base.
class InputDialogTest : public DialogFixture {
public:
    void SetUp() override {
        DialogFixture::SetUp();
        menu = LoadMainMenu();
        ASSERT_NE(menu, nullptr);
    }
    // Looked up on each call because the current layer changes with the orientation and each layer
    // has its own prompt. A pointer kept across Turn would go on naming the other one.
    InputDialog* Prompt() { return menu->Current().inputDialog.Get(); }
    // The field has to be in editing mode before text input arrives, so it is activated first.
    void Type(const std::string& text) {
        Prompt()->inputField->ActivateInputField();
        rt::InputSystem::Text(text);
    }
    TestSceneMainMenu* menu = nullptr;
};

TEST_F(InputDialogTest, EveryWayOfClosingGivesItsAnswer) {
    // An empty typed string means the field is left alone, which is how the prefilled text is
    // tested without edits. An expected nullopt means no answer, which differs from an empty one:
    // OK on three blanks gives "".
    struct Case {
        const char* name;
        std::optional<std::string> prefill;
        std::string typed;
        std::function<void(InputDialogTest&)> close;
        Result expected;
    };
    auto ok = [](InputDialogTest& t) { Click(t.Prompt()->btnOK->GetSceneObject()); };
    // Activates the field again, since one of the things tested is that Return, pressed while
    // editing, submits. Typed " e4 " comes back trimmed as "e4".
    auto enter = [](InputDialogTest& t) {
        t.Prompt()->inputField->ActivateInputField();
        Tap(rt::KeyCode::RETURN);
    };
    const Case cases[] = {
        {"ok trims", std::nullopt, "  Magnus  ", ok, Result("Magnus")},
        {"ok with blanks only", std::nullopt, "   ", ok, Result("")},
        {"enter is ok", std::nullopt, " e4 ", enter, Result("e4")},
        {"prefilled ok without edits", Result(" saved game "), "", ok, Result("saved game")},
        {"cancel", Result("keep?"), "x", [](InputDialogTest& t) { Click(t.Prompt()->btnCancel->GetSceneObject()); },
         std::nullopt},
        {"overlay", std::nullopt, "x", [](InputDialogTest&) { ClickAt(Corner()); }, std::nullopt},
        {"back key", std::nullopt, "x", [](InputDialogTest&) { Tap(rt::KeyCode::ESCAPE); Tap(rt::KeyCode::ESCAPE); },
         std::nullopt},
        // A close that is no answer (a game start closes everything) gives none, not the text.
        {"hide all", Result("prefilled"), "", [](InputDialogTest&) { Dialog::HideAllDialogs(); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One prompt serves all the cases, so each pass waits for the fade-out before the next
        // Open; otherwise that Open would be refused and give nullopt.
        rt::Task<Result> answer = InputDialog::Open("Name?", c.prefill, rt::ContentType::STANDARD);
        Settle();
        ASSERT_TRUE(Prompt()->isShown);
        if (!c.typed.empty()) Type(c.typed);
        c.close(*this);
        // No time passes between the close and this check. The caller gets its answer at once and
        // does not wait for the fade, which the next line shows to be still running.
        ASSERT_TRUE(answer.IsCompleted()) << "completes as the prompt starts closing";
        EXPECT_TRUE(Prompt()->isShown) << "still fading out";
        EXPECT_EQ(answer.Result(), c.expected);
        Settle();
        EXPECT_FALSE(Prompt()->isShown);
        EXPECT_FALSE(HasLog(rt::LogLevel::ERROR, "exception in InputDialog"));
    }
}

TEST_F(InputDialogTest, AnswersWaitUntilThePromptIsShown) {
    rt::Task<Result> answer = InputDialog::Open("Name?", Result("early"), rt::ContentType::STANDARD);
    // Still fading in. The attempts below cover a pointer click, a direct raise, the field's
    // submit event and Cancel, and each must leave the task open.
    Advance(50);
    Click(Prompt()->btnOK->GetSceneObject());
    Prompt()->btnOK->RaiseClick();
    Prompt()->inputField->onSubmit.Invoke("early");
    Prompt()->btnCancel->RaiseClick();
    EXPECT_FALSE(answer.IsCompleted());
    Settle();
    EXPECT_TRUE(Prompt()->isShown);
    // A fresh click on the opened prompt gives the answer, so the early ones neither closed it nor
    // used up the task.
    Click(Prompt()->btnOK->GetSceneObject());
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), Result("early"));
    Settle();
    EXPECT_FALSE(HasLog(rt::LogLevel::ERROR, "exception in InputDialog"));
}

TEST_F(InputDialogTest, RefusedOpeningsGiveNoneAtOnce) {
    rt::Task<Result> first = InputDialog::Open("First", std::nullopt, rt::ContentType::STANDARD);
    // The first prompt is still opening here. The refused call must complete its own task at once,
    // or its caller would wait for good, and must leave the running prompt alone: the title stays
    // "First".
    rt::Task<Result> again = InputDialog::Open("Second", std::nullopt, rt::ContentType::STANDARD);
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result(), std::nullopt);
    Settle();
    EXPECT_EQ(Prompt()->txtTitle->text(), "First");
    Click(Prompt()->btnCancel->GetSceneObject());
    // No time has passed since Cancel, so the prompt is still fading out and cannot be opened
    // again yet.
    rt::Task<Result> whileClosing = InputDialog::Open("Third", std::nullopt, rt::ContentType::STANDARD);
    ASSERT_TRUE(whileClosing.IsCompleted());
    EXPECT_EQ(whileClosing.Result(), std::nullopt);
    Settle();
    // No scene loaded.
    rt::SceneManager::LoadScene("Empty");
    rt::SceneManager::RegisterScene("Empty", [] {});
    rt::SceneManager::LoadScene("Empty");
    Frames(2);
    // With no prompt to show, the answer is the same as for a refusal: a completed task holding
    // nullopt.
    rt::Task<Result> none = InputDialog::Open("Nobody", std::nullopt, rt::ContentType::STANDARD);
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_EQ(none.Result(), std::nullopt);
}

TEST_F(InputDialogTest, DefaultSelectionFollowsTheOrientation) {
    for (auto o : {Game::DeviceOrientation::Portrait, Game::DeviceOrientation::Landscape}) {
        const bool l = o == Game::DeviceOrientation::Landscape;
        SCOPED_TRACE(l ? "landscape" : "portrait");
        Turn(o);
        rt::Task<Result> answer = InputDialog::Open("Email?", std::nullopt, rt::ContentType::EMAIL_ADDRESS);
        Settle();
        EXPECT_EQ(Prompt()->inputField->contentType(), rt::ContentType::EMAIL_ADDRESS);
        // Landscape starts on OK, portrait on the input field. Prompt() is asked after the turn,
        // so it gives the prompt of the orientation under test.
        rt::SceneObject* expected = l ? Prompt()->btnOK->GetSceneObject() : Prompt()->inputField->GetSceneObject();
        EXPECT_EQ(Selected(), expected);
        Prompt()->OnBtnClose_Clicked().Detach();
        Settle();
    }
}

// A field between the page's two buttons, with the controller the prompt's field carries.
TEST_F(InputDialogTest, TabAndShiftTabMoveBetweenControls) {
    rt::SceneObject* o = DialogWidgets::CreateRect(menu->portrait.page.Get(), "Field", {600, 120});
    o->AddComponent<rt::Image>();
    auto* field = o->AddComponent<rt::InputField>();
    field->textComponent = DialogWidgets::CreateLabel(o, "Text", "", 40);
    o->AddComponent<InputFieldController>();
    Frames(1);
    // expectUp counts just when expectMoved is true; the case that stays put leaves the loop body
    // before it is read.
    struct Case {
        const char* name;
        bool shiftFirst;
        bool editing;
        bool expectMoved;
        bool expectUp;
    };
    const Case cases[] = {
        {"tab moves down", false, true, true, false},
        {"shift held then tab moves up", true, true, true, true},
        {"tab while not editing does nothing", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pass before may have moved the selection to a button, so it is put back on the
        // field; the editing mode is then set explicitly, because selecting alone need not give
        // the wanted one.
        field->Select();
        if (c.editing)
            field->ActivateInputField();
        else
            field->DeactivateInputField();
        Frames(1);
        if (c.shiftFirst) {
            rt::InputSystem::KeyDown(rt::KeyCode::LEFT_SHIFT);
            Frames(1);  // Shift went down a frame before Tab, as a person types it
        }
        Tap(rt::KeyCode::TAB);
        Frames(1);
        // Released before the checks, which can leave the pass early. A Shift still held would
        // turn the next case's Tab into Shift+Tab.
        if (c.shiftFirst) rt::InputSystem::KeyUp(rt::KeyCode::LEFT_SHIFT);
        if (!c.expectMoved) {
            EXPECT_EQ(Selected(), field->GetSceneObject());
            continue;
        }
        ASSERT_NE(Selected(), field->GetSceneObject());
        // Screen y grows upwards, so a control above the field has the larger centre y. Comparing
        // positions keeps the test independent of which button is the neighbour.
        const float fieldY = CenterOf(field->GetSceneObject()).y;
        const float nowY = CenterOf(Selected()).y;
        if (c.expectUp)
            EXPECT_GT(nowY, fieldY);
        else
            EXPECT_LT(nowY, fieldY);
    }
}

TEST_F(InputDialogTest, APromptDestroyedWhileOpenGivesNone) {
    rt::Task<Result> answer = InputDialog::Open("Name?", Result("text"), rt::ContentType::STANDARD);
    Settle();
    // Loading another scene destroys the open prompt. Its caller must still get a completed task,
    // and the prefilled "text" must not be taken for an answer.
    TestScenePlay* play = LoadPlay();
    ASSERT_NE(play, nullptr);
    Frames(1);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), std::nullopt);
    EXPECT_TRUE(Dialog::CurrentlyShownDialogs().empty());
    // The play scene's own prompt works.
    rt::Task<Result> again = InputDialog::Open("Title?", std::nullopt, rt::ContentType::STANDARD);
    Settle();
    EXPECT_TRUE(play->portrait.inputDialog->isShown);
    // The new page is locked by its own prompt, so the destroyed one left nothing behind that
    // upsets the dialog stack or the page lock.
    EXPECT_FALSE(play->portrait.IsInteractable());
}

}  // namespace
}  // namespace dialogtest
