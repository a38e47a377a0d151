// The menu's layout widgets and selection helpers: the keyboard scroll view, the size observer,
// the app's dropdown, the button-group marks and the handicap position.
#include <gtest/gtest.h>

#include <thread>

#include "chess/Chess.h"
#include "chess/ChessRules.h"
#include "chess/UCIEngineFake.h"
#include "core/Game.h"
#include "core/SceneHandler.h"
#include "core/Settings.h"
#include "runtime/ui/Dropdown.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/ScrollRect.h"
#include "runtime/ui/Texture.h"
#include "runtime_ui/UiFixture.h"
#include "ui/DropdownCustom.h"
#include "ui/KeyboardScrollRect.h"
#include "ui/ScreenSizeObserver.h"
#include "ui/UIInteractionsMainMenu.h"

namespace {

using rt::SceneObject;
using rt::Vector2;

// The tests set static Game state such as arrowKeyPressed, mainThread and startChessEngine, so
// Game is reset both before and after each test. Widgets are built in code under the fixture's
// canvas, then driven by frames, taps or advanced time, and the resulting positions, tags or calls
// are compared with numbers worked out by hand.
class MainMenuWidgetsTest : public rt::test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Game::ResetForTests();
    }
    void TearDown() override {
        Game::ResetForTests();
        UiFixture::TearDown();
    }
};

// ---- KeyboardScrollRect ----

// A viewport 400 high over ten rows of 100, each row's pivot at its top-left corner, so a
// row's offset is exactly its top-left edge.
struct ScrollList {
    rt::ScrollRect* scroll;
    // After MakeList this is the same object as scroll, kept under its own type so that tests can
    // reach FocusOnElement and lastSelected.
    KeyboardScrollRect* keys;
    std::vector<rt::Button*> rows;
};

// Places the rows by hand without a layout group, so the positions the tests expect follow from
// the row index alone.
ScrollList MakeList(SceneObject* canvas, int rowCount, float rowHeight = 100) {
    ScrollList list;
    list.scroll = rt::UIFactory::CreateScrollView(canvas, "List", {600, 400});
    rt::RectTransform* content = list.scroll->content.Get();
    // Ten rows of 100 make content 1000 high; in a viewport of 400 it can scroll by at most 600.
    content->SetSizeDelta({0, rowHeight * rowCount});
    for (int i = 0; i < rowCount; ++i) {
        rt::Button* b = rt::UIFactory::CreateButton(content->GetSceneObject(), "Row " + std::to_string(i), "row",
                                                    {600, rowHeight});
        auto* r = rt::RectOf(b->GetSceneObject());
        // With anchor and pivot both at the top left, the anchored y is minus the row's distance
        // from the content's top: row 5 sits at -500 and covers 500 to 600.
        r->SetAnchors({0, 1}, {0, 1});
        r->SetPivot({0, 1});
        r->SetAnchoredPosition({0, -rowHeight * i});
        list.rows.push_back(b);
    }
    list.keys = KeyboardScrollRect::Replace(list.scroll);
    // Both fields must name the component that Replace returned. The pointer from CreateScrollView
    // belongs to the scroll view that was replaced and is not used again.
    list.scroll = list.keys;
    return list;
}

// The cases form a chain: each starts from the scroll offset that the one before left, going 0,
// 250, 250, 50. Reordering them or adding one in between changes the expected values.
TEST_F(MainMenuWidgetsTest, KeyboardScrollRectRevealsTheSelectedRowOnlyInArrowKeyMode) {
    ScrollList list = MakeList(canvas, 10);
    rt::RectTransform* content = list.scroll->content.Get();
    Frames(2);

    // Touch mode: the selection may change, the content stays.
    list.rows[5]->Select();
    Frames(2);
    EXPECT_EQ(content->anchoredPosition().y, 0);

    // Row 5 is already selected at this point, yet the first case expects it to be scrolled into
    // view. A selection seen in touch mode must therefore not be remembered as handled.
    Game::arrowKeyPressed = true;
    struct Case {
        const char* name;
        int row;
        // The content's y is the distance scrolled down, so at offset y the rows between y and y +
        // 400 are visible.
        float expectedY;
    } cases[] = {
        // Row 5 (top 500, bottom 600) below the visible 0..400: its bottom goes 50 above the bottom.
        {"half hidden at the bottom", 5, 600 - 400 + 50},
        // Row 4 (400..500) is fully visible in 250..650: nothing moves.
        {"fully visible", 4, 250},
        // Row 1 (100..200) above the visible top: its top goes 50 below the top.
        {"hidden at the top", 1, 100 - 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list.rows[static_cast<size_t>(c.row)]->Select();
        Frames(1);
        EXPECT_FLOAT_EQ(content->anchoredPosition().y, c.expectedY);
    }

    // A selection outside the content is neither handled nor recorded.
    rt::Button* outside = rt::UIFactory::CreateButton(canvas, "Outside", "x");
    outside->Select();
    Frames(2);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 50);
    // The record still names row 1, the last selection inside the content, although the event
    // system has moved on to the outside button.
    EXPECT_EQ(list.keys->lastSelected.Get(), list.rows[1]->GetSceneObject());
}

// The wanted offset is the row's centre minus half the viewport, held between 0 and content height
// minus viewport height. Row 5 gives 550 - 200 = 350. Row 0 would give -150 and stops at 0, and
// row 9 would give 750 and stops at 600. With two rows the upper limit is 200 - 400 = -200, which
// is below 0, and it is this limit that wins.
TEST_F(MainMenuWidgetsTest, FocusOnElementCentresWithinTheListsEnds) {
    struct Case {
        const char* name;
        int rowCount;
        int row;
        float expectedY;
    } cases[] = {
        {"first row of a long list", 10, 0, 0},
        {"middle row", 10, 5, 500 + 50 - 200},
        {"last row stops at the end", 10, 9, 1000 - 400},
        {"content smaller than the viewport lies against the far end", 2, 0, 200 - 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollList list = MakeList(canvas, c.rowCount);
        // No frame runs between building the list and focusing a row, so the layout has to be
        // brought up to date by hand before sizes and positions are read.
        rt::UISystem::UpdateLayout();
        list.keys->FocusOnElement(list.rows[static_cast<size_t>(c.row)]->GetSceneObject());
        EXPECT_FLOAT_EQ(list.scroll->content->anchoredPosition().y, c.expectedY);
        SceneObject::Destroy(list.scroll->GetSceneObject());
        // Lets the destruction take effect before the next case builds another list of the same
        // name on the same canvas.
        Frames(1);
    }
}

TEST_F(MainMenuWidgetsTest, TheSideMenuListFollowsTheArrowKeys) {
    // The real thing: a vertical layout of rows, walked with the down arrow.
    rt::ScrollRect* scroll = rt::UIFactory::CreateScrollView(canvas, "Menu", {600, 400});
    SceneObject* content = scroll->content->GetSceneObject();
    auto* column = content->AddComponent<rt::VerticalLayoutGroup>();
    // Without this the column could stretch the rows to share spare height; the preferred height
    // of 100 set on each row is meant to decide. Eight such rows need 800, twice the viewport, so
    // the last one can only be seen after scrolling.
    column->childForceExpandHeight = false;
    auto* fitter = content->AddComponent<rt::ContentSizeFitter>();
    fitter->verticalFit = rt::ContentSizeFitter::FitMode::PREFERRED_SIZE;
    std::vector<rt::Button*> rows;
    for (int i = 0; i < 8; ++i) {
        rt::Button* b = rt::UIFactory::CreateButton(content, "Row " + std::to_string(i), "row", {600, 100});
        b->GetSceneObject()->AddComponent<rt::LayoutElement>()->preferredHeight = 100;
        // Up and down then move between the rows, which is what the taps below rely on.
        b->navigation.mode = rt::Navigation::Mode::VERTICAL;
        rows.push_back(b);
    }
    scroll = KeyboardScrollRect::Replace(scroll);
    Frames(2);
    Game::arrowKeyPressed = true;
    rows[0]->Select();
    // Seven taps lead from row 0 to row 7. The frame after each tap lets the scroll view see every
    // selection on the way and not just the last.
    for (int i = 0; i < 7; ++i) {
        Tap(rt::KeyCode::DOWN_ARROW);
        Frames(1);
    }
    // Makes sure the focus really arrived; otherwise a failed position check below could mean
    // either lost navigation or missing scrolling.
    ASSERT_EQ(rt::EventSystem::currentSelectedGameObject(), rows[7]->GetSceneObject());
    // The last row is on screen: inside the viewport's rectangle.
    Vector2 row[4], view[4];
    rt::UISystem::UpdateLayout();
    rt::RectOf(rows[7]->GetSceneObject())->GetScreenCorners(row);
    rt::RectOf(scroll->GetSceneObject())->GetScreenCorners(view);
    EXPECT_LE(row[0].y, view[0].y) << "bottom edge inside (screen y grows downwards)";
    // Corner 1 is on the top edge. As y grows downwards, the row's top must not have a smaller y
    // than the viewport's top.
    EXPECT_GE(row[1].y, view[1].y);
}

// ---- ScreenSizeObserver ----

class SizeCountingScene : public rt::Behaviour, public ISceneMainMenu {
public:
    int calls = 0;
    // One entry per navigate callback, in order of arrival: true for a press, false for a release.
    std::vector<bool> navigatePressed;
    void Awake() override { SceneHandler::SetSceneMainMenu(this, this); }
    void OnScreenSizeChanged() override { ++calls; }
    void DropTheCurtain(ChessUtils::Callback) override {}
    void OnDeviceOrientationChanged() override {}
    void SetFocusedItem(bool) override {}
    void OnInputActionSubmit_Performed(const rt::CallbackContext&) override {}
    void OnInputActionCancel_Performed(const rt::CallbackContext&) override {}
    void OnInputActionNavigate_Performed(const rt::CallbackContext& ctx) override {
        navigatePressed.push_back(ctx.pressed);
    }
    void UpdateNetworkConnectionErrorMessage(const std::set<Game::NetworkConnectionProblems>&) override {}
};

// The wait is 200 ms and starts again with each change. The loop ends 100 ms after the last
// change, so 90 more make 190 and no call yet, and another 40 make 230 and exactly one call.
TEST_F(MainMenuWidgetsTest, TenSizeChangesMakeOneCallAFifthOfASecondAfterTheLast) {
    auto* scene = SceneObject::Create("Scene")->AddComponent<SizeCountingScene>();
    canvas->AddComponent<ScreenSizeObserver>();
    Frames(2);
    for (int i = 0; i < 10; ++i) {
        // The widths run from 1090 to 1180, so each pass is a real change of size. Setting the
        // same size again would not test the restart.
        rt::Screen::SetSize(1080 + 10 * (i + 1), 1920);
        Advance(100);
    }
    EXPECT_EQ(scene->calls, 0) << "each change restarts the wait";
    Advance(90);
    EXPECT_EQ(scene->calls, 0);
    Advance(40);
    EXPECT_EQ(scene->calls, 1);
    // Five times the wait passes without a further change, which shows that the call does not
    // repeat.
    Advance(1000);
    EXPECT_EQ(scene->calls, 1);

    // Inactive: a change tells nobody.
    canvas->SetActive(false);
    Frames(1);
    rt::Screen::SetSize(1000, 1900);
    Advance(1000);
    EXPECT_EQ(scene->calls, 1);
}

TEST_F(MainMenuWidgetsTest, AnArrowsReleaseReachesTheSceneAfterItsPress) {
    // List rows learn of their focus on the release, once the press has moved the selection.
    auto* scene = SceneObject::Create("Scene")->AddComponent<SizeCountingScene>();
    // The thread, the engine hook and the scene are all in place before Game::Init, so that
    // nothing it sets going finds them unset.
    Game::mainThread = std::this_thread::get_id();
    auto engine = std::make_shared<UCIEngineFake>();
    // Puts a fake in place of a real chess engine. The lambda holds the shared pointer by value,
    // so the fake lives as long as the hook does.
    Game::startChessEngine = [engine] { Chess::Chess::GetInstance().Init(engine); };
    Game::Init();
    Frames(1);
    Tap(rt::KeyCode::DOWN_ARROW);
    // One tap is a press followed by a release. Comparing the whole vector checks the order and
    // also that no extra callback came in.
    EXPECT_EQ(scene->navigatePressed, (std::vector<bool>{true, false}));
}

// ---- DropdownCustom ----

TEST_F(MainMenuWidgetsTest, ListsKeepTenUnitsFromTheirAnchor) {
    struct Case {
        // The list is 200 high and the anchor is at y 0. With pivot 0 the y is the bottom edge, so
        // -210 puts the top edge at -10, ten units below the anchor. With pivot 1 the y is the top
        // edge, so 210 puts the bottom edge at 10, ten units above it. A list at 300 with pivot 1
        // already has its bottom at 100 and stays.
        float pivotY, anchoredY, expectedY;
    } cases[] = {
        {0, -50, -210},   // moved below
        {1, 50, 210},     // moved above
        {1, 300, 300},    // already far enough
        {0, -400, -400},  // already far enough
        {0.5f, 0, 0},     // other pivots are left alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pivot " << c.pivotY << " at " << c.anchoredY);
        SceneObject* list = rt::UIFactory::CreateObject(canvas, "List", {300, 200});
        auto* r = rt::RectOf(list);
        r->SetPivot({0.5f, c.pivotY});
        // An x other than 0 is used so that a helper which reset x would be noticed.
        r->SetAnchoredPosition({7, c.anchoredY});
        DropdownCustom::KeepListAwayFromAnchor(r);
        EXPECT_FLOAT_EQ(r->anchoredPosition().y, c.expectedY);
        EXPECT_FLOAT_EQ(r->anchoredPosition().x, 7) << "x never changes";
        SceneObject::Destroy(list);
    }
}

TEST_F(MainMenuWidgetsTest, TheOpenDropdownIsRecordedAndItsBlockerSitsOnTheSelectableLayer) {
    SceneObject* a = rt::UIFactory::CreateObject(canvas, "A", {400, 80});
    auto* first = a->AddComponent<DropdownCustom>();
    rt::UIFactory::DecorateDropdown(first, {"one", "two", "three"});
    SceneObject* b = rt::UIFactory::CreateObject(canvas, "B", {400, 80});
    // Moves the second dropdown away from the first, so that the two do not lie on top of each
    // other.
    rt::RectOf(b)->SetAnchoredPosition({0, 400});
    auto* second = b->AddComponent<DropdownCustom>();
    rt::UIFactory::DecorateDropdown(second, {"x", "y"});
    Frames(2);

    EXPECT_EQ(DropdownCustom::CurrentlyShownDropdown(), nullptr);
    first->Show();
    ASSERT_EQ(DropdownCustom::CurrentlyShownDropdown(), first);
    // The blocker is looked up by name among the canvas's objects, so this line depends on the
    // name the dropdown gives it.
    SceneObject* blocker = canvas->Find("Blocker");
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->Layer(), SceneObject::NameToLayer("Selectable"));
    SceneObject* list = first->ListObject();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Parent(), canvas) << "the list leaves the dropdown for the blocker's parent";

    // A second list replaces the record; the first close clears it.
    second->Show();
    EXPECT_EQ(DropdownCustom::CurrentlyShownDropdown(), second);
    // The record holds a single pointer and not a stack: closing the first list empties it
    // although the second is still open. Code that asks for the current dropdown has to cope with
    // null here.
    first->Hide();
    EXPECT_EQ(DropdownCustom::CurrentlyShownDropdown(), nullptr);
    // Closing a list while the record is already empty must leave it empty.
    second->Hide();
    Frames(1);
    EXPECT_EQ(DropdownCustom::CurrentlyShownDropdown(), nullptr);
}

// ---- selection helpers ----

// A group of buttons, each with a "Text" label or an "Icon" image named for its texture.
SceneObject* Group(SceneObject* canvas, const std::string& name, const std::vector<std::string>& icons, bool text) {
    SceneObject* group = rt::UIFactory::CreateObject(canvas, name);
    for (const std::string& icon : icons) {
        SceneObject* o = rt::UIFactory::CreateObject(group, icon);
        o->AddComponent<rt::Image>();
        o->AddComponent<rt::Button>();
        if (text) {
            rt::UIFactory::CreateLabel(o, "Text", icon);
        } else {
            SceneObject* iconObject = rt::UIFactory::CreateObject(o, "Icon");
            auto texture = std::make_shared<rt::Texture2D>(1, 1);
            // The texture gets the same name as the button object. The handicap tests depend on
            // these names, for example "handicap-rook-white", to tell which piece a button stands
            // for.
            texture->name = icon;
            iconObject->AddComponent<rt::Image>()->sprite = rt::Sprite::FromTexture(texture);
        }
    }
    return group;
}

// Settings has its own colour type; converting it lets the expected value be compared directly
// with a widget's colour.
rt::Color Rgba(const Settings::Color& c) { return {c.r, c.g, c.b, c.a}; }

TEST_F(MainMenuWidgetsTest, MarkSelectedButtonTagsOneAndColoursTextOrIcons) {
    for (bool text : {true, false}) {
        SCOPED_TRACE(text ? "text buttons" : "icon buttons");
        SceneObject* group = Group(canvas, "Group", {"a", "b", "c"}, text);
        // A child without a button is left alone.
        rt::UIFactory::CreateObject(group, "Spacer")->SetTag("selected");
        rt::Button* chosen = group->GetChild(1)->GetComponent<rt::Button>();
        // Marking the first button beforehand gives the second call something to undo: child 0
        // must lose both its tag and its selected colour.
        UIInteractionsMainMenu::MarkSelectedButton(group->GetChild(0)->GetComponent<rt::Button>());
        UIInteractionsMainMenu::MarkSelectedButton(chosen);
        int tagged = 0;
        // Looks at the three buttons only. The spacer is child 3, so its tag does not enter the
        // count.
        for (int i = 0; i < 3; ++i) {
            SceneObject* child = group->GetChild(i);
            bool isChosen = i == 1;
            tagged += child->CompareTag("selected");
            EXPECT_EQ(child->Tag(), isChosen ? "selected" : "Untagged");
            rt::Color expected = Rgba(isChosen ? Settings::COLOR_BUTTON_TEXT_SELECTED : Settings::COLOR_BUTTON_TEXT_NOT_SELECTED);
            rt::Color shown = text ? child->Find("Text")->GetComponent<rt::Label>()->color
                                   : child->Find("Icon")->GetComponent<rt::Image>()->color;
            EXPECT_EQ(shown, expected) << "child " << i;
        }
        EXPECT_EQ(tagged, 1);
        // Marking a button also makes it the event system's selection, so keyboard navigation
        // continues from there.
        EXPECT_EQ(rt::EventSystem::currentSelectedGameObject(), chosen->GetSceneObject());
        SceneObject::Destroy(group);
        Frames(1);
    }
}

// Counts in the board field only, up to the first space. The later fields contain letters too: the
// starting position has one 'Q' on the board and another in the castling rights. Case matters, as
// white pieces are uppercase and black ones lowercase.
int CountPieces(const std::string& fen, char piece) {
    int n = 0;
    for (char c : fen.substr(0, fen.find(' ')))
        if (c == piece) ++n;
    return n;
}

// White's group is read first. If a white piece is tagged, it is removed and black's choice is
// ignored. Black's choice counts only when white's "none" button is tagged; with nothing tagged in
// white's group the position stays as it was, even if black has a knight tagged.
TEST_F(MainMenuWidgetsTest, HandicapFenRemovesThePieceOfTheSideThatDecides) {
    const std::string start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    const std::vector<std::string> white = {"none", "handicap-pawn-white", "handicap-knight-white",
                                            "handicap-bishop-white", "handicap-rook-white", "handicap-queen-white"};
    const std::vector<std::string> black = {"none", "handicap-pawn-black", "handicap-knight-black",
                                            "handicap-bishop-black", "handicap-rook-black", "handicap-queen-black"};
    struct Case {
        const char* name;
        // Index 0 is the "none" button in both groups, so 0 means a deliberate choice of no
        // handicap while -1 leaves the group without a tag.
        int whiteSelected, blackSelected;  // index in the group, -1 none tagged
        char removed;                      // the piece letter one fewer of, 0 for unchanged
    } cases[] = {
        {"both no-handicap", 0, 0, 0},
        {"white none, black knight", 0, 2, 'n'},
        {"white bishop and black knight: white decides", 3, 2, 'B'},
        {"white queen", 5, 0, 'Q'},
        {"white rook", 4, -1, 'R'},
        {"white pawn", 1, 0, 'P'},
        {"white none, black nothing tagged", 0, -1, 0},
        {"white nothing tagged", -1, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* w = Group(canvas, "White", white, false);
        SceneObject* b = Group(canvas, "Black", black, false);
        if (c.whiteSelected >= 0) w->GetChild(c.whiteSelected)->SetTag("selected");
        if (c.blackSelected >= 0) b->GetChild(c.blackSelected)->SetTag("selected");
        std::string fen = UIInteractionsMainMenu::GetHandicapFenIfSelected(w, b, start);
        if (c.removed == 0) {
            EXPECT_EQ(fen, start);
        } else {
            // Comparing with the start position covers pieces of different number: bishops go from
            // 2 to 1, the queen from 1 to 0.
            EXPECT_EQ(CountPieces(fen, c.removed), CountPieces(start, c.removed) - 1) << fen;
            ChessRules rules;
            // The letter count cannot show whether the rest of the string still describes a
            // position, for instance whether the rank still adds up to eight squares, so the
            // result must also load.
            EXPECT_TRUE(rules.load(fen)) << fen;
        }
        SceneObject::Destroy(w);
        SceneObject::Destroy(b);
        // Both groups are rebuilt for each case, so no tag carries over from the one before.
        Frames(1);
    }
}

TEST_F(MainMenuWidgetsTest, AnUnknownHandicapIconRemovesAPawnAndIsReported) {
    const std::string start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    SceneObject* w = Group(canvas, "White", {"none", "mystery"}, false);
    SceneObject* b = Group(canvas, "Black", {"none"}, false);
    w->GetChild(1)->SetTag("selected");
    std::string fen = UIInteractionsMainMenu::GetHandicapFenIfSelected(w, b, start);
    // An icon name that matches no piece falls back to a pawn, so white keeps 7 of its 8.
    EXPECT_EQ(CountPieces(fen, 'P'), 7);
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "Cannot find white handicap piece: mystery"));
}

}  // namespace
