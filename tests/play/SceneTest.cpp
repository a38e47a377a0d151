// The play scene as a whole: its layers and controls, the board view it builds and rebuilds, a
// game on one screen, arrow-key play on a TV, and leaving for the main menu.
#include "PlayFixture.h"

#include "core/EnvironmentAudio.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/audio/AudioSource.h"
#include "ui/SideMenuScenePlay.h"
#include "runtime/input/EventSystem.h"
#include "runtime/input/InputActions.h"
#include "runtime/input/KeyCode.h"

namespace {

using playtest::PlayFixture;

class SceneTest : public PlayFixture {};

TEST_F(SceneTest, BothLayersCarryTheControlsAtTheirPaths) {
    StartPVC(PieceColors::WHITE, 3);
    for (const char* path :
         {"UI Layer Portrait/Top Area/Background/Top Menu/Btn Chat/Image/Text", "UI Layer Portrait/Bottom Menu/btnHint",
          "UI Layer Portrait/Bottom Menu/btnUndo", "UI Layer Portrait/Side Menu",
          "UI Layer Portrait/Top Area/Background/AnalysisLine", "UI Layer Portrait/FullScreen Overlay",
          "UI Layer Portrait/PGN Explorer", "UI Layer Landscape/OnScreen Menu/Btn Chat/Image/Text",
          "UI Layer Landscape/OnScreen Menu/btnHint", "UI Layer Landscape/OnScreen Menu/btnUndo",
          "UI Layer Landscape/Side Menu", "UI Layer Landscape/AnalysisLine", "UI Layer Landscape/Analysis",
          "UI Layer Landscape/FullScreen Overlay", "UI Layer Landscape/PGN Explorer"})
        EXPECT_NE(InScene(path), nullptr);
    // Portrait shows only its own layer, the curtain is up and the board sits in its parent.
    EXPECT_TRUE(InScene("UI Layer Portrait")->ActiveInHierarchy());
    EXPECT_FALSE(InScene("UI Layer Landscape")->ActiveInHierarchy());
    EXPECT_FALSE(InScene("UI Layer Portrait/FullScreen Overlay")->ActiveInHierarchy());
    ASSERT_NE(Board(), nullptr);
    EXPECT_TRUE(Board()->GetSceneObject()->IsChildOf(InScene("UI Layer Portrait/Chessboard")));
    EXPECT_TRUE(InScene("UI Layer Portrait/Bottom Menu/btnHint")->ActiveInHierarchy());
    // The scene's ambient sound has started.
    rt::SceneObject* ambience = rt::SceneObject::FindByName("Environment Audio");
    ASSERT_NE(ambience, nullptr);
    EnvironmentAudio* audio = ambience->GetComponent<EnvironmentAudio>();
    ASSERT_TRUE(audio && audio->wind && audio->birds);
    EXPECT_TRUE(audio->wind->isPlaying());
    EXPECT_TRUE(audio->birds->isPlaying());
}

// Two players on one phone sit face to face, in either orientation, so Black's pieces face the
// far side; a TV is watched from one side and keeps every piece upright.
TEST_F(SceneTest, OneScreenTurnsBlackToTheFarPlayerExceptOnATv) {
    using Rot = Chessboard::BoardRotation;
    struct Case {
        const char* name;
        Game::Platform platform;
        Game::DeviceOrientation orientation;
        int width, height;
        Rot rotation;
        float blackTurn;
    } cases[] = {
        {"phone, portrait", Game::Platform::ANDROID_MOBILE, Game::DeviceOrientation::Portrait, 1080, 1920,
         Rot::BLACK_TOP_PIECES_FACING_INWARDS, 180},
        {"phone, landscape", Game::Platform::ANDROID_MOBILE, Game::DeviceOrientation::Landscape, 1920, 1080,
         Rot::BLACK_TOP_PIECES_FACING_INWARDS, 180},
        {"television", Game::Platform::ANDROID_TV, Game::DeviceOrientation::Landscape, 1920, 1080,
         Rot::BLACK_TOP_PIECES_FACING_TOP, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::SetPlatform(c.platform);
        Game::SetDeviceOrientation(c.orientation);
        rt::Screen::SetSize(c.width, c.height);
        StartOneScreen();
        ASSERT_NE(Board(), nullptr);
        EXPECT_EQ(Board()->GetBoardRotation(), c.rotation);
        EXPECT_EQ(rt::RectOf(Board()->GetPiece("e8")->GetSceneObject())->localRotationZ(), c.blackTurn);
        EXPECT_EQ(rt::RectOf(Board()->GetPiece("e1")->GetSceneObject())->localRotationZ(), 0);
        rt::SceneManager::LoadScene("MainMenu");
        Frames(2);
    }
}

TEST_F(SceneTest, OnlyTheTwoStoredViewTypesCount) {
    struct Case {
        std::optional<int> stored;
        ScenePlay::CameraViewType expected;
    };
    const Case cases[] = {{std::nullopt, ScenePlay::CameraViewType::VIEW_2D},
                          {-1, ScenePlay::CameraViewType::VIEW_2D},
                          {2, ScenePlay::CameraViewType::VIEW_2D},
                          {0, ScenePlay::CameraViewType::VIEW_2D},
                          {1, ScenePlay::CameraViewType::VIEW_3D}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "none");
        if (c.stored)
            rt::PlayerPrefs::SetInt("lastCameraViewType", *c.stored);
        else
            rt::PlayerPrefs::DeleteKey("lastCameraViewType");
        StartPVC(PieceColors::WHITE, 3);
        EXPECT_EQ(Scene()->cameraViewType, c.expected);
        // Whatever the view type, a board is there to play on.
        EXPECT_NE(Board(), nullptr);
        rt::SceneManager::LoadScene("MainMenu");
        Frames(3);
    }
    // A 3D preference on a machine without the 3D board: an error, the 2D board, the preference kept.
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "no 3D board can be built here"));
    EXPECT_EQ(rt::PlayerPrefs::GetInt("lastCameraViewType", 0), 1);
}

TEST_F(SceneTest, ARebuildKeepsPositionMarkersAndClocksAndDropsTheSelection) {
    StartOneScreen(std::nullopt, 300);
    PlayUserMove("e2", "e4");
    PlayUserMove("e7", "e5");
    Advance(1500);
    ClickSquare("g1");
    ASSERT_NE(Scene()->currentlyMarkedSquareI, -1);
    Chessboard* before = Board();
    const float white = GameTimer::GetWhiteSecondsRemaining(), black = GameTimer::GetBlackSecondsRemaining();

    // A window turned to landscape: the layouts switch 0.3 s after the rotation is seen.
    rt::Screen::SetSize(1920, 1080);
    Game::SetDeviceOrientation(Game::DeviceOrientation::Landscape);
    Scene()->OnDeviceOrientationChanged();
    Advance(200);
    EXPECT_EQ(Board(), before);
    Advance(200);
    ASSERT_NE(Board(), before);
    EXPECT_TRUE(InScene("UI Layer Landscape")->ActiveInHierarchy());
    EXPECT_FALSE(InScene("UI Layer Portrait")->ActiveInHierarchy());
    EXPECT_TRUE(Board()->GetSceneObject()->IsChildOf(InScene("UI Layer Landscape/Chessboard")));
    EXPECT_EQ(Scene()->currentlyMarkedSquareI, -1);
    ASSERT_NE(Board()->GetPiece("e4"), nullptr);
    ASSERT_NE(Board()->GetPiece("e5"), nullptr);
    EXPECT_EQ(Board()->GetPiece("e2"), nullptr);
    ASSERT_EQ(Board()->lastMoveSquares.size(), 2u);
    EXPECT_EQ(Board()->lastMoveSquares[1]->GetSquareLabel(), "e5");
    EXPECT_NEAR(GameTimer::GetWhiteSecondsRemaining(), white, 0.5f);
    EXPECT_NEAR(GameTimer::GetBlackSecondsRemaining(), black, 0.5f);
    ASSERT_NE(Board()->GetPGNExplorer(), nullptr);
    EXPECT_EQ(Board()->GetPGNExplorer()->GetPlies().size(), 2u);
    // The game goes on on the new board.
    PlayUserMove("g1", "f3");
    EXPECT_NE(Board()->GetPiece("f3"), nullptr);
}

TEST_F(SceneTest, FoolsMateOnOneScreen) {
    StartOneScreen(std::nullopt, 300, 2);
    EXPECT_EQ(Board()->GetBoardRotation(), Chessboard::BoardRotation::BLACK_TOP_PIECES_FACING_INWARDS);
    const float whiteBefore = GameTimer::GetWhiteSecondsRemaining();
    PlayUserMove("f2", "f3");
    // The increment goes to the side that just moved.
    EXPECT_GT(GameTimer::GetWhiteSecondsRemaining(), whiteBefore + 1.5f);
    // Without a colour of ours there are no premoves: a white piece on Black's turn does nothing.
    ClickSquare("g2");
    EXPECT_EQ(Scene()->currentlyMarkedSquareI, -1);
    EXPECT_EQ(Board()->GetPremove(), std::make_pair(-1, -1));
    PlayUserMove("e7", "e5");
    PlayUserMove("g2", "g4");
    const double lastMoveAt = rt::Runtime::Time();
    PlayUserMove("d8", "h4");
    ASSERT_TRUE(Rules().in_checkmate());
    ASSERT_TRUE(AdvanceUntil([] { return TopMessageBox() != nullptr; }, 3000));
    const double shownAfter = rt::Runtime::Time() - lastMoveAt;
    EXPECT_GE(shownAfter, 0.7);
    EXPECT_LE(shownAfter, 1.5);
    EXPECT_EQ(TopMessageText(), ChessUtils::GetLocalizedString("message.gameOver.checkmate.blackWins", std::nullopt));
    EXPECT_EQ(GameData::GetState(), GameStates::ENDED);
    EXPECT_EQ(LockCount(), 1);
}

TEST_F(SceneTest, OnATvTheArrowsAndEnterPlayAMoveAndEscapeTogglesTheMenu) {
    // As start-up does on a TV: arrow-key mode and landscape.
    Game::SetPlatform(Game::Platform::ANDROID_TV);
    Game::arrowKeyPressed = true;
    Game::SetDeviceOrientation(Game::DeviceOrientation::Landscape);
    rt::Screen::SetSize(1920, 1080);
    std::vector<std::pair<std::string, rt::ListenerList<const rt::CallbackContext&>::Id>> bound;
    auto bind = [&](const char* action, std::function<void(const rt::CallbackContext&)> fn) {
        bound.emplace_back(action, rt::InputActions::Get(action).performed.AddListener(std::move(fn)));
    };
    bind("Navigate", [](const rt::CallbackContext& ctx) {
        if (ISceneHandler* scene = SceneHandler::GetCurrentScene()) scene->OnInputActionNavigate_Performed(ctx);
    });
    bind("Cancel", [](const rt::CallbackContext& ctx) {
        if (!ctx.pressed) return;
        if (ISceneHandler* scene = SceneHandler::GetCurrentScene()) scene->OnInputActionCancel_Performed(ctx);
    });
    StartPVC(PieceColors::WHITE, 3);
    // On a TV the board is not turned inwards and the focus starts on a4.
    rt::SceneObject* a4 = Board()->GetSquareController(32)->GetSceneObject();
    EXPECT_EQ(rt::EventSystem::currentSelectedGameObject(), a4);
    auto tap = [&](rt::KeyCode key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            Tap(key);
            Frames(2);
        }
    };
    tap(rt::KeyCode::RIGHT_ARROW, 4);
    tap(rt::KeyCode::DOWN_ARROW, 2);
    EXPECT_EQ(rt::EventSystem::currentSelectedGameObject(), Board()->GetSquareController(52)->GetSceneObject());
    tap(rt::KeyCode::RETURN);
    EXPECT_EQ(Scene()->currentlyMarkedSquareI, 52);
    tap(rt::KeyCode::UP_ARROW, 2);
    tap(rt::KeyCode::RETURN);
    ASSERT_TRUE(AdvanceUntil([&] { return Rules().getHistory().size() >= 1; }, 3000));
    EXPECT_EQ(Rules().getHistory()[0].move.from, ChessRules::getValueForSquareLabel("e2"));
    EXPECT_EQ(Rules().getHistory()[0].move.to, ChessRules::getValueForSquareLabel("e4"));

    // Back opens the side menu, and closes it again.
    SideMenuScenePlay* menu = Scene()->landscape_sideMenu();
    ASSERT_NE(menu, nullptr);
    tap(rt::KeyCode::ESCAPE);
    ASSERT_TRUE(AdvanceUntil([&] { return menu->isShown; }, 2000));
    tap(rt::KeyCode::ESCAPE);
    ASSERT_TRUE(AdvanceUntil([&] { return !menu->isShown && !menu->isAnimating; }, 2000));

    for (auto& [action, id] : bound) rt::InputActions::Get(action).performed.RemoveListener(id);
}

TEST_F(SceneTest, QuitAfterMatingTheComputerRaisesTheLevel) {
    StartPVC(PieceColors::WHITE, 4, "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1");
    EXPECT_EQ(rt::PlayerPrefs::GetInt("lastPlayedPVCLevel", 0), 4);
    PlayUserMove("a1", "a8");
    ASSERT_TRUE(AdvanceUntil([] { return TopMessageBox() != nullptr; }, 3000));
    // QUIT is the last button; once the game has ended it leaves without asking.
    MessageDialog* box = TopMessageBox();
    ASSERT_TRUE(AdvanceUntil([&] { return box->isShown; }));
    ASSERT_FALSE(box->Buttons().empty());
    box->Buttons().back()->RaiseClick();
    ASSERT_TRUE(AdvanceUntil([] { return rt::SceneManager::GetActiveSceneName() == "MainMenu" && !Scene(); }, 5000));
    EXPECT_EQ(Game::lastPlayedPVCLevel, 5);
    EXPECT_EQ(rt::PlayerPrefs::GetInt("lastPlayedPVCLevel", 0), 5);
}

TEST_F(SceneTest, QuitDuringAGameAsksFirst) {
    StartPVC(PieceColors::WHITE, 3);
    Scene()->BtnQuitGame_OnClick();
    ASSERT_TRUE(AdvanceUntil([] { return TopMessageBox() != nullptr && TopMessageBox()->isShown; }, 3000));
    EXPECT_EQ(TopMessageText(), "Are you sure you want to leave the game?");
    EXPECT_NE(Scene(), nullptr);
    TopMessageBox()->Buttons().back()->RaiseClick();  // YES
    ASSERT_TRUE(AdvanceUntil([] { return rt::SceneManager::GetActiveSceneName() == "MainMenu" && !Scene(); }, 5000));
}

}  // namespace
