// The 3D board in the play scene: switched on in the board settings, played by pointer clicks at
// the squares' projected centres through the real input path, switched back, and restored from
// the stored view type at the next scene start.
#include "PlayFixture.h"
#include "ScreenshotFixture.h"

#include "play/BoardSettingsDialog.h"
#include "play/PlayerStats.h"
#include "play/PromotionSelectorDialog.h"
#include "runtime/input/KeyCode.h"
#include "play/Chessboard2D.h"
#include "play/Chessboard3D.h"
#include "core/SceneHandler.h"
#include "play/UIInteractionsPlay.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/ui/TextMeasure.h"
#include "runtime/ui/UISystem.h"
#include "runtime/world/World.h"
#include "ui/SideMenuScenePlay.h"

namespace {

using playtest::PlayFixture;

// Plays the scene through its real input path. SetUp binds the Click, Navigate and Submit actions
// to the scene, and the helpers project a square through the shown camera, click that screen point
// and advance the clock until the move or dialog has settled. A view switch or a device turn
// replaces the board object, so the tests fetch it again through Board() afterwards. The stored
// view type has to be written before the scene starts, because the start decides between 2D and 3D
// from it.
class Board3DInScene : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        Game::prefabChessboard3D = Chessboard3D::Prefab();
        // The application's bindings of the pointer, arrows and Enter (start-up makes them).
        Bind("Click", [](const rt::CallbackContext& ctx) {
            // Acts on the press alone, so a callback with pressed false does not count as a second
            // click.
            if (!ctx.pressed) return;
            if (IScenePlay* play = SceneHandler::GetScenePlay()) play->OnInputActionClick_Performed(ctx);
        });
        Bind("Navigate", [](const rt::CallbackContext& ctx) {
            // The first arrow press, or one made while nothing is selected, first asks the scene
            // to set a focused item, so that the navigation below has somewhere to start from.
            if (!Game::WasArrowKeyPressed() || !rt::EventSystem::currentSelectedGameObject()) {
                Game::setArrowKeyPressed();
                if (ISceneHandler* scene = SceneHandler::GetCurrentScene()) scene->SetFocusedItem(false);
            }
            if (ISceneHandler* scene = SceneHandler::GetCurrentScene()) scene->OnInputActionNavigate_Performed(ctx);
        });
        Bind("Submit", [](const rt::CallbackContext& ctx) {
            if (!ctx.pressed) return;
            if (ISceneHandler* scene = SceneHandler::GetCurrentScene()) scene->OnInputActionSubmit_Performed(ctx);
        });
    }
    void TearDown() override {
        // The actions are looked up by name and shared, so a listener left behind could answer the
        // next test's clicks as well. Removal needs the action's name and the listener's id, which
        // is why Bind stores both.
        for (auto& [action, id] : bound_) rt::InputActions::Get(action).performed.RemoveListener(id);
        PlayFixture::TearDown();
    }
    void Bind(const char* action, std::function<void(const rt::CallbackContext&)> fn) {
        bound_.emplace_back(action, rt::InputActions::Get(action).performed.AddListener(std::move(fn)));
    }
    std::vector<std::pair<std::string, rt::ListenerList<const rt::CallbackContext&>::Id>> bound_;
    static void Shoot(const std::string& name) { testshot::ShootWithRealFont(name, "board3d"); }
    static rt::Camera* ShownCamera() {
        // The choice follows the orientation set in Game, not the screen's size, so a test that
        // turns the device has to set both.
        const bool landscape = Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape;
        return landscape ? Scene()->camera3DLandscape.Get() : Scene()->camera3DPortrait.Get();
    }
    // Where a person clicks a square on screen (y up), through the shown 3D camera: the middle
    // of the piece standing on it, else the square's centre.
    static rt::Vector2 SquareOnScreen(const std::string& label) {
        // Needs the 3D board to be up: for a 2D board the cast gives null.
        auto* board = dynamic_cast<Chessboard3D*>(Board());
        // Indices run along the ranks from a8 = 0 to h1 = 63. For e2 the index is 52, which gives
        // file 52 % 8 = 4 and row 52 / 8 = 6.
        const int i = ChessRules::getIndexForSquareLabel(label);
        rt::Vector3 p = board->GetComponent<rt::Transform>()->LocalToWorldMatrix().MultiplyPoint(
            Chessboard3D::SquareCentre(i % 8, i / 8));
        if (PieceController* piece = board->GetPiece(label)) {
            auto* box = piece->GetComponent<rt::BoxCollider>();
            // The collider's centre is in the piece's own space, so it goes through the piece's
            // matrix, not the board's, to take in the piece's height, scale and turn.
            p = piece->GetComponent<rt::Transform>()->LocalToWorldMatrix().MultiplyPoint(box->center);
        }
        const rt::Vector3 s = ShownCamera()->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    void ClickSquareOnScreen(const std::string& label) {
        rt::InputSystem::ClickAt(SquareOnScreen(label));
        // The frame lets this click take effect before the next one, as the second click of a move
        // relies on the first square being selected.
        Frames(1);
    }
    // A move by two pointer clicks, then waits until it has played out.
    void ClickMove(const std::string& from, const std::string& to) {
        // Counted before the clicks, so exactly one new half-move is awaited. This suits games
        // where both sides are played by clicks; with a computer opponent the reply would add a
        // second one.
        const size_t before = Rules().getHistory().size();
        ClickSquareOnScreen(from);
        ClickSquareOnScreen(to);
        ASSERT_TRUE(AdvanceUntil([&] {
            // The history alone does not show that the piece has arrived. The tweens must also be
            // over and the lock count back at its resting value of 1 before the next click.
            return Rules().getHistory().size() == before + 1 && Animations::CntActiveAnimations() == 0 && LockCount() == 1;
        }, 5000)) << from << to;
    }
    // The board's corners are on screen and under no player panel.
    static void ExpectBoardInViewAndClearOfThePanels() {
        auto* board = dynamic_cast<Chessboard3D*>(Board());
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_NE(board, nullptr);
        const rt::Matrix4x4 toWorld = board->GetComponent<rt::Transform>()->LocalToWorldMatrix();
        for (PlayerStats* panel : {PlayerStats::WhitePanel(), PlayerStats::BlackPanel()}) {
            ASSERT_NE(panel, nullptr);
            rt::Vector2 c[4];
            rt::RectOf(panel->GetSceneObject())->GetScreenCorners(c);  // y down
            const float h = static_cast<float>(rt::Screen::height());
            // Turns the panel's y-down corners into a y-up rectangle, to match the camera's screen
            // points. On a 1920 high screen, corners at y 200 and 320 give a bottom edge of 1920 -
            // 320 = 1600 and a height of 120. Taking min, max and absolute differences makes the
            // corner order irrelevant.
            const rt::Rect r{std::min(c[0].x, c[2].x), h - std::max(c[0].y, c[2].y), std::fabs(c[2].x - c[0].x),
                             std::fabs(c[2].y - c[0].y)};
            // The squares reach 0.5 from the middle (outermost centre 0.4375 plus half a square,
            // 0.0625), so 0.55 also takes in a margin around them.
            for (float x : {-0.55f, 0.55f})
                for (float z : {-0.55f, 0.55f}) {
                    const rt::Vector3 s = ShownCamera()->WorldToScreenPoint(toWorld.MultiplyPoint({x, 0, z}));
                    EXPECT_TRUE(s.x >= 0 && s.x <= rt::Screen::width() && s.y >= 0 && s.y <= h) << x << "," << z;
                    EXPECT_FALSE(r.Contains({s.x, s.y})) << "corner " << x << "," << z << " under a panel";
                }
        }
    }
    // Flips the checkbox rather than setting a given view, so a second call goes back. It returns
    // once the dialog is hidden again, leaving the board free for clicks.
    void Toggle3D() {
        UIInteractionsPlay::BtnBoardSettings_OnClick();
        BoardSettingsDialog* dialog = Scene()->CurrentBoardSettingsDialog();
        ASSERT_TRUE(AdvanceUntil([&] { return dialog->isShown; }, 3000));
        rt::InputSystem::ClickAt(CenterOf(dialog->cb3DBoard->GetSceneObject()));
        Frames(2);
        dialog->Hide();
        ASSERT_TRUE(AdvanceUntil([&] { return !dialog->isShown; }, 3000));
        Frames(2);
    }
};

TEST_F(Board3DInScene, SwitchedOnInTheSettingsPlayedByClicksAndBackTo2DKeepingTheGame) {
    rt::PlayerPrefs::SetInt("lastCameraViewType", 0);
    StartOneScreen();
    // The move and the design are made on the 2D board, so the checks after the switch show that
    // the game, the last-move marks and the design carry over.
    PlayUserMove("e2", "e4");
    Board()->ChangeDesign(3);
    Toggle3D();
    EXPECT_EQ(rt::PlayerPrefs::GetInt("lastCameraViewType", -1), 1);
    auto* board = dynamic_cast<Chessboard3D*>(Board());
    ASSERT_NE(board, nullptr) << "the board is 3D now";
    EXPECT_EQ(board->GetCurrentDesignIndex(), 3);
    ASSERT_EQ(board->lastMoveSquares.size(), 2u);
    EXPECT_EQ(board->lastMoveSquares[1]->GetSquareLabel(), "e4");
    EXPECT_TRUE(ShownCamera()->IsActiveAndEnabled());
    EXPECT_TRUE(Scene()->mainLight->IsActiveAndEnabled());
    // Compares occupancy in both directions: a missing piece fails, and so does one left on an
    // empty square.
    for (const auto& label : ChessRules::SQUARE_LABELS)
        EXPECT_EQ(Rules().Get(label).has_value(), board->GetPiece(label) != nullptr) << label;

    ExpectBoardInViewAndClearOfThePanels();
    ClickMove("e7", "e5");
    ClickMove("g1", "f3");
    ClickMove("b8", "c6");
    // Cuts the FEN at its first space, so only the piece placement is compared, not the side to
    // move, castling rights or counters.
    EXPECT_EQ(Fen().substr(0, Fen().find(' ')), "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R");
    Shoot("scene-portrait-3d");

    Toggle3D();
    EXPECT_EQ(rt::PlayerPrefs::GetInt("lastCameraViewType", -1), 0);
    ASSERT_NE(dynamic_cast<Chessboard2D*>(Board()), nullptr);
    EXPECT_FALSE(Scene()->camera3DPortrait->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(Scene()->mainLight->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(InScene("UI Layer Portrait/Background")->ActiveSelf()) << "the layer's own background is back";
    for (const auto& label : ChessRules::SQUARE_LABELS)
        EXPECT_EQ(Rules().Get(label).has_value(), Board()->GetPiece(label) != nullptr) << label;
}

TEST_F(Board3DInScene, TheNextSceneStartComesUpIn3DFromTheStoredViewType) {
    rt::PlayerPrefs::SetInt("lastCameraViewType", 1);
    StartOneScreen();
    ASSERT_NE(dynamic_cast<Chessboard3D*>(Board()), nullptr);
    ClickMove("d2", "d4");
    rt::Screen::SetSize(1920, 1080);
    Game::SetDeviceOrientation(Game::DeviceOrientation::Landscape);
    // Kept only to be compared with the new board and not dereferenced, since the layout change
    // replaces the object.
    Chessboard* before = Board();
    Scene()->OnDeviceOrientationChanged();
    ASSERT_TRUE(AdvanceUntil([&] { return Board() != before; }, 2000));
    Frames(2);
    ASSERT_NE(dynamic_cast<Chessboard3D*>(Board()), nullptr);
    EXPECT_TRUE(Scene()->camera3DLandscape->IsActiveAndEnabled());
    EXPECT_FALSE(Scene()->camera3DPortrait->IsActiveAndEnabled());
    ExpectBoardInViewAndClearOfThePanels();
    ClickMove("d7", "d5");
    // A capture fills the panel's row with a flat piece, as on the 2D board.
    ClickMove("c2", "c4");
    ClickMove("d5", "c4");
    EXPECT_FALSE(HasLog(rt::LogLevel::ERROR, "no such piece")) << "the captured piece has its template";
    int captured = 0;
    // Adds up both panels, so the check does not depend on which one shows the capture. Children
    // already marked destroyed can still be listed and are left out.
    for (PlayerStats* panel : {PlayerStats::WhitePanel(), PlayerStats::BlackPanel()})
        for (auto* child : panel->capturedPiecesParent->Children()) captured += !child->IsDestroyed();
    EXPECT_EQ(captured, 1);
    Shoot("scene-landscape-3d");
}

// Against the computer: our moves by pointer clicks (a promotion picked in its dialog), the
// computer's replies, and the board agreeing with the rules engine after every move.
TEST_F(Board3DInScene, AGameAgainstTheComputerByClicksWithAPromotionPickedInTheDialog) {
    rt::PlayerPrefs::SetInt("lastCameraViewType", 1);
    StartPVC(PieceColors::WHITE, 1, "4k3/P7/8/8/8/8/7P/4K3 w - - 0 1");
    ASSERT_NE(dynamic_cast<Chessboard3D*>(Board()), nullptr);
    auto agrees = [&] {
        for (const auto& label : ChessRules::SQUARE_LABELS) {
            const auto expected = Rules().Get(label);
            PieceController* piece = Board()->GetPiece(label);
            // Presence is compared first, so that the type and colour below are read only when
            // both sides have a piece.
            if (expected.has_value() != (piece != nullptr)) return false;
            if (piece && (piece->GetType() != expected->type || static_cast<int>(piece->GetColor()) != expected->color))
                return false;
        }
        return true;
    };
    // Counts half-moves: our move and the reply make two, so the first wait is for 2.
    auto ourTurnAgain = [&](size_t plies) {
        return AdvanceUntil([&] {
            return Rules().getHistory().size() == plies &&
                   Animations::CntActiveAnimations() == 0 && LockCount() == 1 && !Scene()->processingMove;
        }, 20000);
    };
    ClickSquareOnScreen("a7");
    // This click only brings up the dialog; the move enters the history after the rook is picked.
    // The rook on a8 then checks the king on e8 along the empty rank, so the reply has to be a
    // king move.
    ClickSquareOnScreen("a8");
    PromotionSelectorDialog* selector = Scene()->portrait_promotionSelectorDialog.Get();
    ASSERT_TRUE(AdvanceUntil([&] { return selector->isShown; }));
    rt::InputSystem::ClickAt(CenterOf(selector->btnRook->GetSceneObject()));
    ASSERT_TRUE(ourTurnAgain(2)) << "our promotion and the computer's reply";
    EXPECT_EQ(Rules().getHistory()[0].move.promotion, PieceTypes::ROOK);
    EXPECT_TRUE(agrees());
    for (const auto& [from, to] : {std::pair<const char*, const char*>{"h2", "h4"}, {"h4", "h5"}}) {
        // Read anew for each move: 2 before h2-h4 and 4 before h4-h5, so the waits are for 4 and
        // 6.
        const size_t plies = Rules().getHistory().size();
        if (!Rules().getMove(from, to, std::nullopt, true)) break;  // the computer's king may stand in the way
        ClickSquareOnScreen(from);
        ClickSquareOnScreen(to);
        ASSERT_TRUE(ourTurnAgain(plies + 2) || GameData::GetState() != GameStates::IN_PROGRESS) << from << to;
        EXPECT_TRUE(agrees()) << from << to;
    }
    EXPECT_EQ(Rules().getHistory().size(), 6u) << "three moves each";
}

// On a TV, arrow keys walk the focus over the 3D squares, the hovered overlay shows where it is,
// and Enter selects and moves.
TEST_F(Board3DInScene, OnATvArrowKeysMoveTheHoveredOverlayAndEnterPlays) {
    // Platform, arrow key flag, orientation and screen size are all set before the start, because
    // the scene is expected to come up with a square already focused.
    Game::SetPlatform(Game::Platform::ANDROID_TV);
    Game::arrowKeyPressed = true;
    Game::SetDeviceOrientation(Game::DeviceOrientation::Landscape);
    rt::Screen::SetSize(1920, 1080);
    rt::PlayerPrefs::SetInt("lastCameraViewType", 1);
    StartPVC(PieceColors::WHITE, 3);
    auto* board = dynamic_cast<Chessboard3D*>(Board());
    ASSERT_NE(board, nullptr);
    // Index 32 is a4. Four steps right lead to 36 (e4) and two down to 36 + 16 = 52 (e2).
    EXPECT_EQ(rt::EventSystem::currentSelectedGameObject(), board->GetSquareController(32)->GetSceneObject());
    auto tap = [&](rt::KeyCode key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            Tap(key);
            Frames(2);
        }
    };
    tap(rt::KeyCode::RIGHT_ARROW, 4);
    tap(rt::KeyCode::DOWN_ARROW, 2);
    SquareController* e2 = board->GetSquareController(52);
    EXPECT_EQ(rt::EventSystem::currentSelectedGameObject(), e2->GetSceneObject());
    ASSERT_TRUE(e2->GetSquareOverlay()->ActiveSelf()) << "the focused square shows the hovered marker";
    // Compares by identity, which relies on LitMaterial giving the same object each time for the
    // same design material.
    EXPECT_EQ(e2->GetSquareOverlay()->GetComponent<rt::MeshRenderer>()->sharedMaterial,
              Chessboard3D::LitMaterial(board->GetCurrentBoardDesignMaterials().materialHoveredSquare));
    tap(rt::KeyCode::RETURN);
    // The first Enter only marks e2. Two steps up lead to 52 - 16 = 36 (e4), where the second
    // Enter plays the move.
    EXPECT_EQ(Scene()->currentlyMarkedSquareI, 52);
    tap(rt::KeyCode::UP_ARROW, 2);
    tap(rt::KeyCode::RETURN);
    // At least one, not exactly one, as the computer may already have replied; the checks below
    // read only the first entry.
    ASSERT_TRUE(AdvanceUntil([&] { return Rules().getHistory().size() >= 1; }, 3000));
    EXPECT_EQ(Rules().getHistory()[0].move.from, ChessRules::getValueForSquareLabel("e2"));
    EXPECT_EQ(Rules().getHistory()[0].move.to, ChessRules::getValueForSquareLabel("e4"));
}

}  // namespace
