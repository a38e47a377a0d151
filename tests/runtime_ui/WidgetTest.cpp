// Widgets driven as a person drives them: pointer clicks, arrow keys, typing, dropdown lists, scrolling.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "runtime/ui/Dropdown.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/ScrollRect.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/Toggle.h"

namespace rt::test {
namespace {

// Builds widgets through UIFactory on the fixture's canvas, feeds them pointer, key and text input
// through InputSystem, and checks values, callbacks and the current selection. Pointer input goes
// to whatever is hit at a screen point, while keys act on the selected object, so many steps rely
// on an earlier click or Select. Pointer positions count y from the bottom of the 1920-high
// screen, whereas Place counts from the canvas's top. Closing a list takes effect at once, but its
// objects are looked for again only after a frame has passed.
class WidgetTest : public UiFixture {};

TEST_F(WidgetTest, ClickingANamedButtonRaisesItsClickOnlyWhileInteractable) {
    SceneObject* menu = UIFactory::CreateObject(canvas, "Menu", {600, 600});
    Button* play = UIFactory::CreateButton(menu, "Play", "PLAY");
    int clicks = 0;
    play->onClick.AddListener([&] { ++clicks; });
    Click("Menu/Play");
    EXPECT_EQ(clicks, 1);
    // A click also selects the button, which is what later key input would act on.
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), play->GetSceneObject());

    play->SetInteractable(false);
    Click("Menu/Play");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(play->currentSelectionState(), SelectionState::DISABLED);
    play->RaiseClick();
    EXPECT_EQ(clicks, 2) << "a raised click ignores the state";

    // Pressing on the button and releasing elsewhere is no click.
    play->SetInteractable(true);
    // Taken while the menu is visible and used again below, after it is hidden, so that the last
    // click aims at the same spot.
    Vector2 c = CenterOf(play->GetSceneObject());
    InputSystem::PointerDown(c);
    InputSystem::PointerUp({c.x, c.y + 400});
    EXPECT_EQ(clicks, 2);

    // A hidden menu takes no clicks.
    menu->SetActive(false);
    InputSystem::ClickAt(c);
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, HitsFollowSortingOrderSiblingOrderAndGroups) {
    // The last argument is the sorting order, which puts this canvas in front of the fixture's
    // own.
    SceneObject* dialogs = UIFactory::CreateCanvas("Dialogs", {1080, 1920}, 20);
    Button* below = UIFactory::CreateButton(canvas, "Below", "below");
    Button* above = UIFactory::CreateButton(dialogs, "Above", "above");
    int belowClicks = 0, aboveClicks = 0;
    below->onClick.AddListener([&] { ++belowClicks; });
    above->onClick.AddListener([&] { ++aboveClicks; });
    // Both buttons are created with the same default placement on canvases of equal size, so this
    // one point lies over either of them, and only the ordering and group rules decide who gets
    // the click.
    Vector2 c = CenterOf(below->GetSceneObject());

    InputSystem::ClickAt(c);
    EXPECT_EQ(aboveClicks, 1) << "the higher sorting order is in front";

    auto* group = dialogs->AddComponent<CanvasGroup>();
    // Two separate switches: interactable decides whether the buttons react, blocksRaycasts
    // whether they catch the pointer. Turning off just the first swallows the click, so neither
    // counter moves.
    group->interactable = false;
    InputSystem::ClickAt(c);
    EXPECT_EQ(aboveClicks, 1) << "a non-interactable group disables its buttons";
    EXPECT_EQ(belowClicks, 0) << "but still catches the pointer";

    group->blocksRaycasts = false;
    InputSystem::ClickAt(c);
    EXPECT_EQ(belowClicks, 1) << "a group that does not block lets the pointer through";

    // Within one canvas the later sibling is drawn, and hit, last.
    dialogs->SetActive(false);
    Button* sibling = UIFactory::CreateButton(canvas, "Sibling", "sibling");
    int siblingClicks = 0;
    sibling->onClick.AddListener([&] { ++siblingClicks; });
    InputSystem::ClickAt(c);
    EXPECT_EQ(siblingClicks, 1);
    // Moving the sibling to the front of the child list leaves "Below" as the later one, so it is
    // hit first again.
    sibling->GetSceneObject()->SetAsFirstSibling();
    InputSystem::ClickAt(c);
    EXPECT_EQ(belowClicks, 2);

    // A nested canvas with its own order rises above later siblings.
    auto* raised = below->GetSceneObject()->AddComponent<Canvas>();
    raised->SetOverrideSorting(true);
    raised->SetSortingOrder(5);
    // Plain sibling order would now favour "Sibling", so a click reaching "Below" can only come
    // from the nested canvas's order of 5.
    sibling->GetSceneObject()->SetAsLastSibling();
    InputSystem::ClickAt(c);
    EXPECT_EQ(belowClicks, 3);
}

TEST_F(WidgetTest, ArrowKeysMoveTheSelectionAndSubmitClicks) {
    const char* names[] = {"A", "B", "C"};
    Button* buttons[3];
    int clicked[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        buttons[i] = UIFactory::CreateButton(canvas, names[i], names[i]);
        // The buttons stand in one column with their tops at 100, 250 and 400, which makes up and
        // down unambiguous for automatic navigation.
        Place(buttons[i]->GetSceneObject(), 100, 100 + 150.0f * i, 300, 100);
        // The index is captured by value because it changes and goes out of scope while the
        // listener lives on; the counters are captured by reference and outlive the taps.
        buttons[i]->onClick.AddListener([&clicked, i] { ++clicked[i]; });
    }
    std::vector<std::string> actions;
    auto record = [&](const CallbackContext& ctx) {
        actions.push_back(ctx.actionName + (ctx.pressed ? "+" : "-"));
    };
    InputActions::Get("Navigate").performed.AddListener(record);
    InputActions::Get("Submit").performed.AddListener(record);
    InputActions::Get("Cancel").performed.AddListener(record);
    Vector2 dir;
    InputActions::Get("Navigate").performed.AddListener([&](const CallbackContext& c) { dir = c.ReadValueVector2(); });

    // The action is still raised, which accounts for the first "Navigate+" in the expected list.
    Tap(KeyCode::DOWN_ARROW);  // nothing selected yet: nothing moves
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
    buttons[0]->Select();
    Tap(KeyCode::DOWN_ARROW);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), buttons[1]->GetSceneObject());
    // Directions have y up, so down is negative.
    EXPECT_EQ(dir, (Vector2{0, -1}));
    Tap(KeyCode::RETURN);
    EXPECT_EQ(clicked[1], 1);
    Tap(KeyCode::GAMEPAD_DPAD_DOWN);
    Tap(KeyCode::SPACE);
    EXPECT_EQ(clicked[2], 1);
    Tap(KeyCode::DOWN_ARROW);  // no further neighbour: stays
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), buttons[2]->GetSceneObject());

    // Explicit links win over geometry; a disabled button is skipped by automatic navigation.
    buttons[2]->navigation.mode = Navigation::Mode::EXPLICIT;
    // By position, up from the third button would reach the second; the link jumps straight to the
    // first.
    buttons[2]->navigation.selectOnUp = Handle<Selectable>(buttons[0]);
    Tap(KeyCode::UP_ARROW);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), buttons[0]->GetSceneObject());
    // Disabling the middle button makes down from the first land on the third. The explicit mode
    // set on the third does not matter here, since it governs moves that start there.
    buttons[1]->SetInteractable(false);
    Tap(KeyCode::DOWN_ARROW);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), buttons[2]->GetSceneObject());
    Tap(KeyCode::ESCAPE);

    // One entry per tap in the order above, including the two downs that moved nothing. No entry
    // ends in "-", so performed is raised for the press and not for the release.
    const std::vector<std::string> expected = {"Navigate+", "Navigate+", "Submit+", "Navigate+", "Submit+",
                                               "Navigate+", "Navigate+", "Navigate+", "Cancel+"};
    EXPECT_EQ(actions, expected);
    // Tap presses and releases within one frame: the press is still remembered for that frame,
    // while the key no longer counts as held.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::ESCAPE));
    EXPECT_FALSE(Input::GetKey(KeyCode::ESCAPE));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::ESCAPE)) << "a new frame forgets the press";
}

TEST_F(WidgetTest, SliderStepsWithArrowKeysAndReportsOnlyRealChanges) {
    Slider* s = UIFactory::CreateSlider(canvas, "Level", 1, 20, true);
    Button* below = UIFactory::CreateButton(canvas, "Below", "below");
    Place(s->GetSceneObject(), 100, 100, 400, 40);
    Place(below->GetSceneObject(), 100, 300, 400, 100);
    std::vector<float> changes;
    s->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    s->SetValue(7.4f);
    s->SetValue(7);
    s->SetValueWithoutNotify(9);
    s->SetValue(25);
    // 7.4 is rounded to 7 and reported; 7 again is no change; 9 is set silently; 25 is clamped to
    // 20 and reported.
    EXPECT_EQ(changes, (std::vector<float>{7, 20}));
    s->Select();
    // Whole-number steps of 1, from 20 down to 18.
    Tap(KeyCode::LEFT_ARROW);
    Tap(KeyCode::LEFT_ARROW);
    EXPECT_EQ(s->value(), 18);
    EXPECT_EQ(changes.back(), 18);
    // A click on the track sets the value under the pointer.
    SceneObject* o = s->GetSceneObject();
    Vector2 c = CenterOf(o);
    // The track is 400 wide and starts 200 left of the centre. From 1 to 20 there are 19 steps, so
    // 4/19 of the way along is 1 + 4 = 5.
    InputSystem::ClickAt({c.x - 200 + 400 * (4.0f / 19.0f), c.y});
    EXPECT_EQ(s->value(), 5);
    // Left and right change a horizontal slider's value, but down runs across it and so moves the
    // selection to the button beneath.
    Tap(KeyCode::DOWN_ARROW);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), below->GetSceneObject());
}

TEST_F(WidgetTest, TogglesInAGroupKeepOneOn) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    Toggle* a = UIFactory::CreateToggle(canvas, "A", "a");
    Toggle* b = UIFactory::CreateToggle(canvas, "B", "b");
    Place(a->GetSceneObject(), 0, 0, 300, 60);
    Place(b->GetSceneObject(), 0, 100, 300, 60);
    // Switched on silently and before joining the group, so the group starts with one toggle on
    // and the log starts empty.
    a->SetIsOnWithoutNotify(true);
    a->SetGroup(group);
    b->SetGroup(group);
    std::vector<std::string> log;
    a->onValueChanged.AddListener([&](bool on) { log.push_back(std::string("a") + (on ? "1" : "0")); });
    b->onValueChanged.AddListener([&](bool on) { log.push_back(std::string("b") + (on ? "1" : "0")); });
    Click("B");
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    Click("B");  // the last one on stays on
    EXPECT_TRUE(b->isOn());
    // The old toggle reports off before the new one reports on, and the second click on "B" adds
    // nothing because its state did not change.
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b1"}));
    EXPECT_EQ(b->graphic->canvasAlpha(), 1);
    EXPECT_EQ(a->graphic->canvasAlpha(), 0);
    // With this set, the group accepts having none on, so the same click that was refused before
    // now switches "B" off.
    group->allowSwitchOff = true;
    Click("B");
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetTest, TypingIntoAFieldHonoursTheLimitAndSubmits) {
    InputField* f = UIFactory::CreateInputField(canvas, "Code", "Game code");
    f->SetCharacterLimit(6);
    f->SetContentType(ContentType::INTEGER_NUMBER);
    std::vector<std::string> changed, submitted, ended;
    f->onValueChanged.AddListener([&](const std::string& t) { changed.push_back(t); });
    f->onSubmit.AddListener([&](const std::string& t) { submitted.push_back(t); });
    f->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

    InputSystem::Text("12");  // not focused: nothing
    EXPECT_EQ(f->text(), "");
    Click("Code");
    EXPECT_TRUE(f->isFocused());
    // The letter is refused and the digits around it go in, giving "1234". The next text then has
    // room for two more characters, so "78" is dropped.
    InputSystem::Text("12a34");
    InputSystem::Text("5678");
    EXPECT_EQ(f->text(), "123456");
    // "123456" becomes "12345" with the caret at 5; left moves it to 4, and "9" goes in before the
    // "5", which leaves the caret at 5.
    Tap(KeyCode::BACKSPACE);
    Tap(KeyCode::LEFT_ARROW);
    InputSystem::Text("9");
    EXPECT_EQ(f->text(), "123495");
    EXPECT_EQ(f->caretPosition(), 5);
    EXPECT_EQ(f->textComponent->text(), "123495");
    EXPECT_EQ(f->placeholder->canvasAlpha(), 0);
    // Shift and Home select back to the start; the band behind the text covers the five digits.
    InputSystem::KeyDown(KeyCode::LEFT_SHIFT);
    Tap(KeyCode::HOME);
    InputSystem::KeyUp(KeyCode::LEFT_SHIFT);
    EXPECT_EQ(f->SelectedText(), "12349");
    // The selection band is brought up to date by a frame, so it is measured after one has run.
    Frames(1);
    SceneObject* band = canvas->Find("Code/Text Area/Selection");
    ASSERT_NE(band, nullptr);
    EXPECT_TRUE(band->ActiveSelf());
    EXPECT_FLOAT_EQ(RectOf(band)->sizeDelta().x, 5 * 16);  // size 32 text, 16 per digit
    Tap(KeyCode::END);
    int submits = 0;
    InputActions::Get("Submit").performed.AddListener([&](const CallbackContext&) { ++submits; });
    // One key does three things: it submits the text, ends the edit and takes the focus away, so
    // both callbacks receive the same string.
    Tap(KeyCode::RETURN);
    EXPECT_EQ(submitted, (std::vector<std::string>{"123495"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"123495"}));
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(submits, 1) << "the game's submit action still hears the key";
    // The four are "12a34", "5678", the backspace and "9". Caret moves, selecting, submitting and
    // the text typed before focus add none.
    EXPECT_EQ(changed.size(), 4u) << "one change per typed text, per deletion";

    f->SetContentType(ContentType::PASSWORD);
    f->SetText("hunter2");
    // The limit of 6 still applies to text set from code. text() returns the real characters,
    // while the text component gets the stars.
    EXPECT_EQ(f->text(), "hunter");
    EXPECT_EQ(f->textComponent->text(), "******");
}

TEST_F(WidgetTest, DropdownOpensItsListPicksAndClosesOnBlockerOrBack) {
    Dropdown* d = UIFactory::CreateDropdown(canvas, "Timer", {"no timer", "5 min", "10 min", "15 min"});
    Place(d->GetSceneObject(), 100, 100, 400, 70);
    std::vector<int> changes;
    d->onValueChanged.AddListener([&](int v) { changes.push_back(v); });
    EXPECT_EQ(d->captionText->text(), "no timer");

    Click("Timer");
    ASSERT_TRUE(d->IsExpanded());
    // The list hangs under the dropdown but the blocker directly under the canvas, so the blocker
    // can catch clicks anywhere outside the list.
    ASSERT_NE(canvas->Find("Timer/Dropdown List"), nullptr);
    ASSERT_NE(canvas->Find("Blocker"), nullptr);
    EXPECT_EQ(Dropdown::CurrentlyShown(), d);
    // List entries are named "Item", their index, a colon and the option's text, so both the index
    // and the text must match the options given above.
    Click("Timer/Dropdown List/Viewport/Content/Item 2: 10 min");
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(d->captionText->text(), "10 min");
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(Dropdown::CurrentlyShown(), nullptr);
    // The dropdown already reports itself closed, but the blocker object is checked for removal
    // after a frame.
    Frames(1);
    EXPECT_EQ(canvas->Find("Blocker"), nullptr);

    // A click beside the list lands on the blocker: closed, nothing chosen.
    Click("Timer");
    // Near the bottom right of the screen, while the dropdown spans x 100 to 500 near the top, so
    // the point is beside the list.
    InputSystem::ClickAt({1000, 100});
    EXPECT_FALSE(d->IsExpanded());
    // Keyboard: submit opens on the current entry, down and submit pick the next one.
    Tap(KeyCode::RETURN);
    ASSERT_TRUE(d->IsExpanded());
    // The list opened on the current value 2, so one step down selects entry 3.
    Tap(KeyCode::DOWN_ARROW);
    Tap(KeyCode::RETURN);
    EXPECT_EQ(d->value(), 3);
    Tap(KeyCode::RETURN);
    Tap(KeyCode::ESCAPE);
    EXPECT_FALSE(d->IsExpanded());
    // Cancelling hands the selection back to the dropdown, so the keyboard can carry on from
    // there.
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), d->GetSceneObject());
    // Closing by blocker or by Escape leaves the value alone and reports nothing; the two real
    // picks are the whole list.
    EXPECT_EQ(changes, (std::vector<int>{2, 3}));

    // Inside a scroll view the open list is not cut off by the view's mask.
    ScrollRect* view = UIFactory::CreateScrollView(canvas, "View", {600, 120});
    // The view is 120 high and the inner dropdown takes up 10 to 80 of it, so little of the list
    // opening beneath could show if the mask applied.
    Place(view->GetSceneObject(), 0, 1000, 600, 120);
    Dropdown* inner = UIFactory::CreateDropdown(view->content->GetSceneObject(), "Inner", {"x", "y", "z"});
    Place(inner->GetSceneObject(), 0, 10, 400, 70);
    Click("View/Viewport/Content/Inner");
    ASSERT_TRUE(inner->IsExpanded());
    Click("View/Viewport/Content/Inner/Dropdown List/Viewport/Content/Item 2: z");
    EXPECT_EQ(inner->value(), 2) << "the third item lies below the view, yet takes the click";

    // -1 stands for no choice: it is kept as it is and the caption becomes empty.
    d->SetValueWithoutNotify(-1);
    EXPECT_EQ(d->value(), -1);
    EXPECT_EQ(d->captionText->text(), "");
    // There are four options, so 9 is clamped to the last index, 3.
    d->SetValue(9);
    EXPECT_EQ(d->value(), 3);
}

TEST_F(WidgetTest, ScrollViewScrollsByWheelAndDragWithinItsEndsAndMasksHiddenRows) {
    ScrollRect* s = UIFactory::CreateScrollView(canvas, "List", {600, 400});
    // Clamped movement without inertia makes the position after each input exact, so the
    // expectations below can be plain numbers.
    s->movementType = ScrollRect::MovementType::CLAMPED;
    s->inertia = false;
    Place(s->GetSceneObject(), 0, 0, 600, 400);
    SceneObject* content = s->content->GetSceneObject();
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->childForceExpandHeight = false;
    // The fitter takes the height the layout group asks for: ten rows of 100 make content 1000
    // high in a view of 400, which leaves 600 to scroll.
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PREFERRED_SIZE;
    int clickedRow = -1;
    for (int i = 0; i < 10; ++i) {
        Button* row = UIFactory::CreateButton(content, "Row " + std::to_string(i), std::to_string(i));
        row->GetSceneObject()->AddComponent<LayoutElement>()->preferredHeight = 100;
        row->onClick.AddListener([&clickedRow, i] { clickedRow = i; });
    }
    // Sizes come from the layout pass, so it has to run before the content's height is read.
    UISystem::UpdateLayout();
    EXPECT_FLOAT_EQ(s->content->rect().height, 1000);
    EXPECT_FLOAT_EQ(s->verticalNormalizedPosition(), 1) << "starts at the top";

    // Screen y of the view's top edge is 1920; a row 50 below it is row 0.
    InputSystem::Wheel({300, 1870}, {0, -2});
    // Two notches down move the content by 60, which is 30 per notch. The point clicked next is 50
    // below the top edge and so at 110 in the content, inside row 1, which spans 100 to 200.
    EXPECT_FLOAT_EQ(s->content->anchoredPosition().y, 60);
    InputSystem::ClickAt({300, 1870});
    EXPECT_EQ(clickedRow, 1) << "row 1 now sits under the top edge (60 scrolled)";
    // A hundred notches would ask for 3000 more; the position stops at 1000 - 400 = 600.
    InputSystem::Wheel({300, 1870}, {0, -100});
    EXPECT_FLOAT_EQ(s->content->anchoredPosition().y, 600) << "clamped at the end";
    EXPECT_NEAR(s->verticalNormalizedPosition(), 0, 1e-4);

    // Dragging up by 200 pixels at the bottom end does not pass it; dragging down scrolls back.
    InputSystem::PointerDown({300, 1400});
    InputSystem::PointerMove({300, 1500});
    InputSystem::PointerMove({300, 1600});
    InputSystem::PointerUp({300, 1600});
    EXPECT_FLOAT_EQ(s->content->anchoredPosition().y, 600);
    // Cleared so that the check after the drag cannot pass or fail on the earlier click's value.
    clickedRow = -1;
    InputSystem::PointerDown({300, 1600});
    InputSystem::PointerMove({300, 1450});
    InputSystem::PointerUp({300, 1450});
    // The content follows the pointer one to one: 600 - 150 = 450.
    EXPECT_FLOAT_EQ(s->content->anchoredPosition().y, 450);
    EXPECT_EQ(clickedRow, -1) << "a drag is no click";

    // Below the viewport the rows are hidden and take no clicks.
    InputSystem::ClickAt({300, 1920 - 450});
    EXPECT_EQ(clickedRow, -1);
    s->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(s->content->anchoredPosition().y, 0);

    // Elastic: a drag past the top end stretches less than the finger moved, then springs back.
    s->movementType = ScrollRect::MovementType::ELASTIC;
    // The pointer goes down by 200 in all while the content is already at the top, so an
    // unresisted drag would give exactly -200.
    InputSystem::PointerDown({300, 1600});
    InputSystem::PointerMove({300, 1500});
    InputSystem::PointerMove({300, 1400});
    float stretched = s->content->anchoredPosition().y;
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -200);
    InputSystem::PointerUp({300, 1400});
    // Releasing starts the return, which needs time to settle; hence the wait and the tolerance of
    // half a unit.
    Advance(500);
    EXPECT_NEAR(s->content->anchoredPosition().y, 0, 0.5f);
}

}  // namespace
}  // namespace rt::test

namespace rt::test {
namespace {

// A dropdown that, like the app's own, moves its list under the blocker's parent when it opens.
class MovingDropdown : public Dropdown {
public:
    // Where the list was when the blocker was requested, or empty if there was none yet.
    std::string listAtBlocker;
    int destroyed = 0;

protected:
    // Reads the list's path before moving it, since the move changes the path. The base class
    // makes the blocker first because its parent is the list's new home.
    SceneObject* CreateBlocker(Canvas* root) override {
        SceneObject* list = GetSceneObject()->Find("Dropdown List");
        listAtBlocker = list ? list->Path() : "";
        SceneObject* blocker = Dropdown::CreateBlocker(root);
        if (list) list->SetParent(blocker->Parent());
        return blocker;
    }
    // Counts the call and then leaves the removal to the base class, which would otherwise not
    // happen.
    void DestroyBlocker(SceneObject* blocker) override {
        ++destroyed;
        Dropdown::DestroyBlocker(blocker);
    }
};

TEST_F(WidgetTest, ADropdownSubclassSeesItsListWhenTheBlockerIsMadeAndStillClosesIt) {
    SceneObject* o = UIFactory::CreateObject(canvas, "Lang", {400, 70});
    // The subclass is added by hand and then given its parts by DecorateDropdown, because
    // CreateDropdown returns a plain Dropdown.
    auto* d = o->AddComponent<MovingDropdown>();
    UIFactory::DecorateDropdown(d, {"English"});
    auto flag = Sprite::FromTexture(std::make_shared<Texture2D>(2, 2, Color::FromRGBA8(0, 0, 0)));
    // Added after "English", so this option has index 1 and is the one with a picture; an entry
    // without a sprite gets no "Item Image" object.
    d->AddOptions(std::vector<Dropdown::OptionData>{{"Deutsch", flag}});
    Click("Lang");
    // The list must already exist under the dropdown when CreateBlocker runs; a subclass that
    // wants to move it depends on this order.
    EXPECT_EQ(d->listAtBlocker, "Canvas/Lang/Dropdown List");
    ASSERT_NE(canvas->Find("Dropdown List"), nullptr) << "moved beside the blocker";
    EXPECT_NE(canvas->Find("Dropdown List/Viewport/Content/Item 1: Deutsch/Item Image"), nullptr);
    EXPECT_EQ(canvas->Find("Dropdown List/Viewport/Content/Item 0: English/Item Image"), nullptr);
    Click("Dropdown List/Viewport/Content/Item 1: Deutsch");
    EXPECT_EQ(d->value(), 1);
    // Picking an entry must go through the overridden DestroyBlocker exactly once.
    EXPECT_EQ(d->destroyed, 1);
    Frames(1);
    // The list is no longer a child of the dropdown, so this shows that closing removes it
    // wherever it has been moved.
    EXPECT_EQ(canvas->Find("Dropdown List"), nullptr);
    EXPECT_EQ(canvas->Find("Blocker"), nullptr);
}

}  // namespace
}  // namespace rt::test

namespace rt::test {
namespace {

TEST_F(WidgetTest, ACopiedTemplateWiresItsWidgetsToItsOwnParts) {
    SceneObject* row = UIFactory::CreateObject(canvas, "Row", {1000, 400});
    UIFactory::CreateToggle(row, "Toggle", "t");
    UIFactory::CreateSlider(row, "Slider", 0, 10, true);
    UIFactory::CreateInputField(row, "Field", "type");
    UIFactory::CreateDropdown(row, "Choice", {"a", "b"});
    UIFactory::CreateScrollView(row, "List", {200, 200});
    // The template is hidden before copying and the copy is switched on by itself, as a list does
    // with its row template.
    row->SetActive(false);
    SceneObject* copy = SceneObject::Instantiate(*row, canvas);
    copy->SetActive(true);

    auto* t = copy->Find("Toggle")->GetComponent<Toggle>();
    ASSERT_TRUE(t->graphic);
    // Widgets refer to their parts by handle. In a copy those handles must lead to the copied
    // parts; if they kept pointing at the template, changing the copy would alter the hidden
    // original.
    EXPECT_EQ(t->graphic->GetSceneObject(), copy->Find("Toggle/Background/Checkmark"));
    auto* s = copy->Find("Slider")->GetComponent<Slider>();
    ASSERT_TRUE(s->fillRect);
    EXPECT_EQ(s->fillRect->GetSceneObject(), copy->Find("Slider/Fill Area/Fill"));
    s->SetValue(5);
    // 5 in a range of 0 to 10 is half, so the copied fill must stretch to an anchor of 0.5; this
    // shows that the reference works and not just that it matches.
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax().x, 0.5f);
    auto* f = copy->Find("Field")->GetComponent<InputField>();
    ASSERT_TRUE(f->textComponent);
    EXPECT_EQ(f->textComponent->GetSceneObject(), copy->Find("Field/Text Area/Text"));
    auto* d = copy->Find("Choice")->GetComponent<Dropdown>();
    ASSERT_TRUE(d->captionText);
    EXPECT_EQ(d->captionText->text(), "a");
    auto* sr = copy->Find("List")->GetComponent<ScrollRect>();
    ASSERT_TRUE(sr->content);
    EXPECT_EQ(sr->content->GetSceneObject(), copy->Find("List/Viewport/Content"));
    EXPECT_EQ(t->targetGraphic->GetSceneObject(), copy->Find("Toggle/Background"));
    EXPECT_EQ(s->targetGraphic->GetSceneObject(), copy->Find("Slider/Handle Slide Area/Handle"));
    // Here the target graphic sits on the dropdown's own object and not on a child, so the root
    // must be remapped too.
    EXPECT_EQ(d->targetGraphic->GetSceneObject(), copy->Find("Choice"));
}

}  // namespace
}  // namespace rt::test

namespace rt::test {
namespace {

TEST_F(WidgetTest, AToggleWiredByHandShowsItsCheckmarkOnlyWhileOn) {
    SceneObject* o = UIFactory::CreateObject(canvas, "Sound", {300, 60});
    auto* t = o->AddComponent<Toggle>();
    SceneObject* mark = UIFactory::CreatePanel(o, "Mark", Color::White());
    // The graphic is assigned after the component was added, so the toggle cannot have set its
    // visibility at that moment; the frame that follows gives it the chance.
    t->graphic = Handle<Graphic>(mark->GetComponent<Image>());
    Frames(1);
    EXPECT_EQ(t->graphic->canvasAlpha(), 0) << "off, so hidden, though wired after it was enabled";
    t->SetIsOnWithoutNotify(true);
    // No frame is run in between: a silent change skips the listeners but still updates the
    // checkmark at once.
    EXPECT_EQ(t->graphic->canvasAlpha(), 1);
}

}  // namespace
}  // namespace rt::test
