// The shared set-up group on its own: the clock dropdowns' entries, captions and preselection,
// and the handicap buttons whose icons name the piece the handicap position leaves out.
#include "RuntimeFixture.h"

#include "chess/ChessRules.h"
#include "core/Game.h"
#include "core/Settings.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/TextMeasure.h"
#include "runtime/ui/UIFactory.h"
#include "ui/DropdownCustom.h"
#include "ui/GameConfigButtons.h"
#include "ui/UIInteractionsMainMenu.h"

#include <gtest/gtest.h>

namespace setuptest {
namespace {

// Builds the set-up group alone on a bare canvas, with no page around it, and drives it through
// its fill calls and button marks. SetUp hangs a counter on both clock dropdowns, which lets a
// test tell a silent preselection from a user's choice. The clock tests refill the lists and read
// back index, caption and entries. The handicap test marks one piece button at a time and compares
// the resulting position with the start position.
class GameConfigButtonsTest : public rt::test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        rt::TextMeasure::SetCurrent(nullptr);
        Game::ResetForTests();
        rt::SceneObject* canvas = rt::UIFactory::CreateCanvas("Canvas", {1080, 1920});
        GameConfigButtons::BuildOptions options;
        options.width = 900;
        group = GameConfigButtons::Build(canvas, options);
        ASSERT_NE(group, nullptr);
        // The listeners are added after Build, so a change raised while the group is being built
        // would not be counted.
        group->ddInitialTimer->onValueChanged.AddListener([this](int) { ++changes; });
        group->ddIncrementTimer->onValueChanged.AddListener([this](int) { ++changes; });
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        Game::ResetForTests();
    }
    static std::vector<std::string> Captions(const DropdownCustom* dd) {
        std::vector<std::string> texts;
        for (const auto& o : dd->options) texts.push_back(o.text);
        return texts;
    }

    GameConfigButtons* group = nullptr;
    int changes = 0;
};

// Stored values are minutes or seconds, not places in the list: 10 minutes is entry 5 of no timer,
// 1, 3, 5, 7, 10. A value without an entry, such as 2 minutes or -1 seconds, falls back to entry
// 0.
TEST_F(GameConfigButtonsTest, PreselectsTheStoredValueOrTheFirstEntryWithoutNotifying) {
    struct Case {
        const char* name;
        bool increment;
        int stored;
        int expectedIndex;
        const char* shown;
    } cases[] = {
        {"10 minutes", false, 10, 5, "10 min"},
        {"2 minutes is not offered", false, 2, 0, "no timer"},
        {"180 minutes, the last", false, 180, 10, "180 min"},
        {"no clock", false, 0, 0, "no timer"},
        {"0 seconds", true, 0, 0, "+0 sec."},
        {"12 seconds is not offered", true, 12, 0, "+0 sec."},
        {"3 seconds", true, 3, 3, "+3 sec."},
        {"-1 seconds", true, -1, 0, "+0 sec."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // From another entry first, so the preselection has something to change.
        if (c.increment) {
            // No row expects entry 7, so a fill that left the old value standing would fail. The
            // silent setter keeps this step itself out of the change count.
            group->ddIncrementTimer->SetValueWithoutNotify(7);
            group->PopulateIncrementTimerOptions(c.stored);
        } else {
            group->ddInitialTimer->SetValueWithoutNotify(7);
            group->PopulateInitialTimerOptions(c.stored);
        }
        DropdownCustom* dd = c.increment ? group->ddIncrementTimer.Get() : group->ddInitialTimer.Get();
        EXPECT_EQ(dd->value(), c.expectedIndex);
        ASSERT_TRUE(dd->captionText);
        EXPECT_EQ(dd->captionText->text(), c.shown);
    }
    EXPECT_EQ(changes, 0) << "a preselection is no choice of the user's";
}

TEST_F(GameConfigButtonsTest, EntriesFollowTheOptionTablesInOrder) {
    group->PopulateInitialTimerOptions(0);
    group->PopulateIncrementTimerOptions(0);
    group->PopulateInitialTimerOptions(5);  // a second fill replaces the entries
    // Eleven entries although the list was filled twice; appending would give 22. The minute
    // captions are spelled out, so a changed table or wording shows up here.
    EXPECT_EQ(Captions(group->ddInitialTimer.Get()),
              (std::vector<std::string>{"no timer", "1 min", "3 min", "5 min", "7 min", "10 min", "15 min", "30 min",
                                        "45 min", "60 min", "180 min"}));
    std::vector<std::string> increments;
    // These captions are built from the settings table itself, so the first and last are pinned to
    // fixed text below.
    for (int s : Settings::INCREMENT_TIMER_OPTIONS) increments.push_back("+" + std::to_string(s) + " sec.");
    EXPECT_EQ(Captions(group->ddIncrementTimer.Get()), increments);
    EXPECT_EQ(increments.front(), "+0 sec.");
    EXPECT_EQ(increments.back(), "+180 sec.");
}

TEST_F(GameConfigButtonsTest, EachHandicapButtonLeavesOutItsOwnPieceOfItsOwnSide) {
    // Child 0 of a row must be its no-handicap button, because the loop below takes children 1 to
    // 5 as the piece buttons.
    ASSERT_EQ(group->whiteHandicapButtons->GetChild(0), group->btnDisableWhiteHandicap->GetSceneObject());
    ASSERT_EQ(group->blackHandicapButtons->GetChild(0), group->btnDisableBlackHandicap->GetSceneObject());
    const std::string start = ChessRules::DEFAULT_FEN;
    const std::string placement = start.substr(0, start.find(' '));
    const char* words[] = {"pawn", "knight", "bishop", "rook", "queen"};
    // Runs parallel to the words above and to the buttons: child 2 goes with words[1], knight, and
    // letters[1], 'n'.
    const char letters[] = {'p', 'n', 'b', 'r', 'q'};
    for (bool white : {true, false}) {
        rt::SceneObject* parent = white ? group->whiteHandicapButtons.Get() : group->blackHandicapButtons.Get();
        rt::SceneObject* otherNone = white ? group->btnDisableBlackHandicap->GetSceneObject()
                                           : group->btnDisableWhiteHandicap->GetSceneObject();
        ASSERT_EQ(parent->ChildCount(), 6);
        for (int i = 1; i < 6; ++i) {
            const std::string side = white ? "white" : "black";
            SCOPED_TRACE(side + " " + words[i - 1]);
            rt::SceneObject* button = parent->GetChild(i);
            auto* image = button->Find("Icon")->GetComponent<rt::Image>();
            ASSERT_TRUE(image && image->sprite && image->sprite->texture);
            EXPECT_EQ(image->sprite->texture->name, "handicap-" + std::string(words[i - 1]) + "-" + side);
            // Both rows feed the FEN, so the other side goes back to no handicap first; otherwise
            // two pieces could be missing.
            UIInteractionsMainMenu::MarkSelectedButton(otherNone->GetComponent<rt::Button>());
            UIInteractionsMainMenu::MarkSelectedButton(button->GetComponent<rt::Button>());
            const std::string fen = UIInteractionsMainMenu::GetHandicapFenIfSelected(
                group->whiteHandicapButtons.Get(), group->blackHandicapButtons.Get(), start);
            // Only the placement field is counted. The later fields can hold the same letters, as
            // b for the side to move or Qq for castling.
            const std::string after = fen.substr(0, fen.find(' '));
            for (char l : letters)
                for (char piece : {l, static_cast<char>(std::toupper(l))}) {
                    // FEN writes White in capitals: for white's knight button N drops from 2 to 1,
                    // while n stays at 2 and the other counts do not move.
                    const bool removed = piece == (white ? static_cast<char>(std::toupper(letters[i - 1])) : letters[i - 1]);
                    EXPECT_EQ(std::count(after.begin(), after.end(), piece),
                              std::count(placement.begin(), placement.end(), piece) - (removed ? 1 : 0))
                        << piece;
                }
            ChessRules rules;
            EXPECT_TRUE(rules.load(fen)) << fen;
        }
        // Leaves this row without a handicap, which the check after both passes relies on.
        UIInteractionsMainMenu::MarkSelectedButton(parent->GetChild(0)->GetComponent<rt::Button>());
    }
    EXPECT_EQ(UIInteractionsMainMenu::GetHandicapFenIfSelected(group->whiteHandicapButtons.Get(),
                                                               group->blackHandicapButtons.Get(), start),
              start);
}

}  // namespace
}  // namespace setuptest
