// The daily-puzzles page with a scripted puzzle source: no puzzle, a puzzle for black, the fetch
// lock against double presses, and a puzzle that arrives after the user has left.
#include "MainMenuFixture.h"

#include "core/GameData.h"
#include "core/SceneLoadingTestStubs.h"
#include "runtime/input/KeyCode.h"

namespace mmtest {
namespace {

using rt::KeyCode;

// Replaces the puzzle download with a coroutine that counts its calls and gives back either
// `answer` at once or the result of `pending`, then works the page through clicks and keys. A test
// picks its case by setting one of these two members before it presses play; with neither set, the
// source answers that there is no puzzle. The source reads the members at each call, so a test can
// hold a fetch open, look at the locked page and complete the fetch by hand. A stub scene
// registered as "Play" makes a started game visible as a change of the active scene.
class MainMenuPuzzlesTest : public MainMenuFixture {
protected:
    void SetUp() override {
        MainMenuFixture::SetUp();
        rt::SceneManager::RegisterScene("Play", [] {
            rt::SceneObject::Create("Stub Play")->AddComponent<scenestubs::StubScenePlay>();
        });
        Puzzles::SetRandomPuzzleSourceForTests([this]() -> rt::Task<std::optional<Puzzle>> {
            ++fetches;
            if (pending) co_return co_await pending->GetTask();
            co_return answer;
        });
        LoadMenu();
        // The tests expect this 3 again as the selected level, as the AI level and in the choice
        // of the starting position.
        Game::lastPlayedPuzzleLevel = 3;
    }

    void OpenPuzzles() {
        Click(Shown().pageMainBtnDailyPuzzles);
        Settle();
        AdvanceAndSettle(100);
        ASSERT_TRUE(Active(Shown().pageDailyPuzzles));
    }
    bool PlayButtonsUsable() {
        return Menu()->portrait_pageDailyPuzzlesBtnPlay->interactable() &&
               Menu()->landscape_pageDailyPuzzlesBtnPlay->interactable();
    }
    // A puzzle for black at level 3: six moves back from a mate.
    static Puzzle BlackWins() {
        APIResponse_Puzzle p;
        p.id = 7;
        // White is to move although black wins: the six half-moves alternate from b5b6, so the
        // last, c8a8, is black's. It mates the king on a6 because the rook on b1 holds the b-file.
        p.fen = "2r5/5k2/8/1K6/8/8/8/r7 w - - 8 5";
        p.pv = "b5b6 a1b1 b6a7 f7g7 a7a6 c8a8";
        p.whiteWins = false;
        return Puzzle(p);
    }

    int fetches = 0;
    std::optional<Puzzle> answer;
    std::shared_ptr<rt::TaskCompletionSource<std::optional<Puzzle>>> pending;
};

TEST_F(MainMenuPuzzlesTest, NoPuzzleLeavesThePageUsable) {
    OpenPuzzles();
    Click(Shown().pageDailyPuzzlesBtnPlay);
    Settle();
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(Puzzles::GetSelectedLevel(), 3);
    EXPECT_TRUE(PlayButtonsUsable());
    EXPECT_TRUE(Active(Shown().pageDailyPuzzles));
    EXPECT_FALSE(rt::SceneManager::IsLoadPending());
    EXPECT_EQ(rt::SceneManager::GetActiveSceneName(), "MainMenu");
}

TEST_F(MainMenuPuzzlesTest, APuzzleBlackWinsIsPlayedAsBlackInThePlayScene) {
    answer = BlackWins();
    OpenPuzzles();
    Click(Shown().pageDailyPuzzlesBtnPlay);
    ASSERT_TRUE(RunUntil([] { return rt::SceneManager::GetActiveSceneName() == "Play"; }));
    EXPECT_EQ(GameData::GetGameType(), GameTypes::PLAYER_VS_COMPUTER_PUZZLE);
    EXPECT_EQ(GameData::GetOurColor(), PieceColors::BLACK);
    EXPECT_EQ(GameData::GetAILevel(), 3);
    EXPECT_EQ(GameData::GetInitialFEN(), BlackWins().GetFenForLevel(3));
    EXPECT_EQ(Menu(), nullptr) << "the menu was left behind its curtain";
}

TEST_F(MainMenuPuzzlesTest, EnterTwiceAndAProgrammaticClickMakeOneFetch) {
    pending = std::make_shared<rt::TaskCompletionSource<std::optional<Puzzle>>>();
    OpenPuzzles();
    Game::setArrowKeyPressed();
    Menu()->Current().pageDailyPuzzlesSelectedLevelSlider->Select();
    Tap(KeyCode::RETURN);
    Tap(KeyCode::RETURN);
    // The button is locked, but RaiseClick passes any button state: the handler holds the lock.
    Menu()->Current().pageDailyPuzzlesBtnPlay->RaiseClick();
    Settle();
    // Three triggers reached the page, two key presses and one raised click, and one fetch came of
    // them.
    EXPECT_EQ(fetches, 1);
    EXPECT_FALSE(PlayButtonsUsable()) << "locked while the puzzle is on its way";
    pending->TrySetResult(std::nullopt);
    Settle();
    EXPECT_TRUE(PlayButtonsUsable());
    // Without `pending` the source answers at once from the empty `answer`, so the next press
    // completes by itself.
    pending.reset();
    Menu()->Current().pageDailyPuzzlesBtnPlay->RaiseClick();
    Settle();
    EXPECT_EQ(fetches, 2) << "the lock is released once the answer is in";
}

TEST_F(MainMenuPuzzlesTest, APuzzleArrivingAfterTheUserLeftStartsNothing) {
    pending = std::make_shared<rt::TaskCompletionSource<std::optional<Puzzle>>>();
    OpenPuzzles();
    Click(Shown().pageDailyPuzzlesBtnPlay);
    Settle();
    // Back to the main page while the fetch is under way.
    Tap(KeyCode::ESCAPE);
    AdvanceAndSettle(100);
    ASSERT_TRUE(Active(Shown().pageMain));
    Puzzle late = BlackWins();
    pending->TrySetResult(late);
    // Leaves a wrongly started game enough time to change the scene before the checks look.
    Advance(2000);
    EXPECT_NE(GameData::GetInitialFEN(), late.fen) << "no puzzle game was set up";
    EXPECT_EQ(rt::SceneManager::GetActiveSceneName(), "MainMenu");
    EXPECT_TRUE(PlayButtonsUsable());
    EXPECT_FALSE(QuitAsked());
}

}  // namespace
}  // namespace mmtest
