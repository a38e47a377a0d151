// Pictures of the play scene in both orientations, drawn in software with the real font: a game
// in progress, the promotion selector and the result box. Each also checks that the whole board
// is on screen and that no panel covers it.
#include "PlayFixture.h"
#include "ScreenshotFixture.h"

#include "runtime/ui/UISystem.h"

#include <filesystem>

namespace {

using playtest::PlayFixture;

// Plays a prepared position to the brink of a promotion and takes three pictures of it in each
// orientation. The board geometry is checked through screen rectangles before the first picture,
// then clicks on the pawn's squares open the selector. Each picture shows the state left by the
// steps before it, so their order matters, and opening dialogs get extra time before they are
// shot.
class ScreenshotTest : public testshot::ScreenshotFixture<PlayFixture> {
protected:
    // Screen rectangle of an object: left, top, right, bottom in pixels, y down.
    static std::array<float, 4> ScreenRect(rt::SceneObject* o) {
        rt::UISystem::UpdateLayout();
        rt::Vector2 c[4];
        o->GetComponent<rt::RectTransform>()->GetScreenCorners(c);
        const float h = static_cast<float>(rt::Screen::height());
        // Corner 0 is bottom left and corner 2 top right, with y up, so y is flipped here: at a
        // height of 1080, a top edge at y 900 becomes 180.
        return {c[0].x, h - c[2].y, c[2].x, h - c[0].y};
    }
    void ExpectBoardWholeAndUncovered() {
        const auto board = ScreenRect(Board()->GetSceneObject());
        EXPECT_GE(board[0], -1);
        EXPECT_GE(board[1], -1);
        EXPECT_LE(board[2], rt::Screen::width() + 1);
        EXPECT_LE(board[3], rt::Screen::height() + 1);
        const bool landscape = Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape;
        rt::SceneObject* panels = InScene(landscape ? "UI Layer Landscape/Player Stats" : "UI Layer Portrait/Player Stats");
        ASSERT_EQ(panels->ChildCount(), 2);
        for (rt::SceneObject* panel : panels->Children()) {
            const auto p = ScreenRect(panel);
            // Two rectangles are apart when one lies wholly beyond a side of the other. One pixel
            // of overlap passes: a panel whose bottom is 301 clears a board whose top is 300.
            const bool apart = p[2] <= board[0] + 1 || p[0] >= board[2] - 1 || p[3] <= board[1] + 1 || p[1] >= board[3] - 1;
            EXPECT_TRUE(apart) << "a panel covers the board";
        }
    }
    void PlayToPromotion() {
        // White's pawn stands on b7 with b8 empty. One move by each side gives the turn back to
        // White, so the promotion is the next move.
        StartOneScreen("r3k2r/1P3ppp/2n5/8/3q4/2N5/P4PPP/R2QKB1R w KQkq - 0 14", 300);
        PlayUserMove("c3", "e4");
        PlayUserMove("d4", "e5");
        Advance(600);
    }
};

TEST_F(ScreenshotTest, PortraitGameSelectorAndResult) {
    PlayToPromotion();
    ExpectBoardWholeAndUncovered();
    Shoot("play_portrait_game");
    ClickSquare("b7");
    ClickSquare("b8");
    ASSERT_TRUE(AdvanceUntil([&] { return Scene()->portrait_promotionSelectorDialog->isShown; }));
    Advance(300);
    Shoot("play_portrait_promotion");
    Scene()->portrait_promotionSelectorDialog->btnQueen->RaiseClick();
    Advance(600);
    // The new queen on b8 can be captured, so the position does not end the game; the result is
    // reported by a direct call.
    Scene()->OnGameOver(true, PieceColors::BLACK, std::nullopt);
    ASSERT_TRUE(AdvanceUntil([] { return TopMessageBox() && TopMessageBox()->isShown; }, 3000));
    Advance(300);
    Shoot("play_portrait_result");
}

TEST_F(ScreenshotTest, LandscapeGameSelectorAndResult) {
    rt::Screen::SetSize(1920, 1080);
    Game::SetDeviceOrientation(Game::DeviceOrientation::Landscape);
    PlayToPromotion();
    ASSERT_TRUE(InScene("UI Layer Landscape")->ActiveInHierarchy());
    ExpectBoardWholeAndUncovered();
    Shoot("play_landscape_game");
    ClickSquare("b7");
    ClickSquare("b8");
    ASSERT_TRUE(AdvanceUntil([&] { return Scene()->landscape_promotionSelectorDialog->isShown; }));
    Advance(300);
    Shoot("play_landscape_promotion");
    Scene()->landscape_promotionSelectorDialog->btnQueen->RaiseClick();
    Advance(600);
    Scene()->OnGameOver(false, std::nullopt, std::nullopt);
    ASSERT_TRUE(AdvanceUntil([] { return TopMessageBox() && TopMessageBox()->isShown; }, 3000));
    Advance(300);
    Shoot("play_landscape_result");
}

}  // namespace
