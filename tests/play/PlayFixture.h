// A runtime with the play scene registered, a stand-in main menu to start from and to quit to,
// and helpers that play as a person does: start a game as the set-up pages do, click squares,
// press keys, read the board, the rules engine and the lock.
#pragma once

#include "UiFixture.h"
#include "chess/Chess.h"
#include "chess/ChessRules.h"
#include "core/ChessUtils_Scene.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameData_Fields.h"
#include "core/GameTimer.h"
#include "core/SceneHandler.h"
#include "core/SceneLoadingTestStubs.h"
#include "play/Chessboard.h"
#include "play/PlayerStats.h"
#include "play/PromotionSelectorDialog.h"
#include "play/ScenePlay.h"
#include "play/ScenePlay_Layout.h"
#include "runtime/Async.h"
#include "runtime/Localization.h"
#include "runtime/SceneManager.h"
#include "runtime/input/InputSystem.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Label.h"
#include "ui/Dialog.h"
#include "ui/MessageDialog.h"

#include <functional>
#include <string>

namespace playtest {

class PlayFixture : public rt::test::UiFixture {
protected:
    // Steps 10 ms at a time (workers finished before each frame) until the condition holds.
    bool AdvanceUntil(const std::function<bool()>& condition, int maxMs = 10000) {
        for (int t = 0; t <= maxMs; t += 10) {
            if (condition()) return true;
            rt::Runtime::WaitForWorkers();
            Advance(10);
        }
        return condition();
    }
    void SetUp() override {
        UiFixture::SetUp();
        Game::ResetForTests();
        Game::initialized = true;
        Game::MAX_PVC_LEVEL = 20;
        Game::SUGGEST_MOVE_SEARCH_LEVEL = 21;
        Game::enableAudioEffects = false;
        rt::Screen::SetSize(1080, 1920);
        rt::SceneManager::RegisterScene("MainMenu", [] {
            rt::SceneObject* menu = rt::SceneObject::Create("Main Menu");
            menu->AddComponent<scenestubs::StubSceneMainMenu>();
        });
        ScenePlayLayout::Register();
        rt::SceneManager::LoadScene("MainMenu");
        Frames(2);
        ASSERT_TRUE(RunUntil([] { return rt::Localization::IsReady(); }));
    }
    void TearDown() override {
        rt::SceneManager::LoadScene("MainMenu");
        Frames(2);
        Chess::Chess::GetInstance().Reset();
        Game::ResetForTests();
        UiFixture::TearDown();
    }

    // Objects of the play scene by path ("UI Layer Portrait/Bottom Menu/btnUndo").
    static rt::SceneObject* InScene(const char* path) {
        rt::SceneObject* root = rt::SceneObject::FindByName("Play Scene");
        rt::SceneObject* o = root ? root->Find(path) : nullptr;
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    static void ClickInScene(const char* path) { rt::InputSystem::ClickAt(CenterOf(InScene(path))); }

    static ScenePlay* Scene() { return ScenePlay::GetInstance(); }
    static Chessboard* Board() { return ScenePlay::GetActiveChessboard(); }
    static ChessRules& Rules() { return GameData::GetChessRules(); }
    static std::string Fen() { return Rules().generate_fen(); }

    // Starts the game from the main menu as the set-up pages do and waits for IN_PROGRESS.
    void StartFromMenu(const std::function<rt::Task<bool>()>& start) {
        auto task = start();
        ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        ASSERT_TRUE(task.Result());
        ChessUtils::LoadScenePlay(false);
        ASSERT_TRUE(RunUntil([] { return Scene() && Scene()->gameStarted; }, 2000));
    }
    void StartPVC(PieceColors ours, int level, std::optional<std::string> fen = std::nullopt, float seconds = 0) {
        StartFromMenu([=] { return GameData::StartPVC(ours, level, false, fen, std::nullopt, seconds, seconds, -1); });
    }
    void StartOneScreen(std::optional<std::string> fen = std::nullopt, float seconds = 0, int increment = 0) {
        StartFromMenu([=] { return GameData::StartPVPSingleScreen(false, fen, std::nullopt, seconds, seconds, increment); });
    }

    // The square's control clicked as a person does.
    void ClickSquare(const std::string& label) {
        Scene()->OnSquareClicked(ChessRules::getIndexForSquareLabel(label));
    }
    // Clicks from and to, then lets the move play out: in the rules engine, animated, lock free.
    void PlayUserMove(const std::string& from, const std::string& to) {
        const size_t before = Rules().getHistory().size();
        ClickSquare(from);
        ClickSquare(to);
        for (int t = 0; t < 5000; t += 10) {
            if (Rules().getHistory().size() == before + 1 && Animations::CntActiveAnimations() == 0 && LockCount() == 1)
                return;
            rt::Runtime::WaitForWorkers();
            Advance(10);
        }
        ADD_FAILURE() << "the move " << from << to << " was not played";
    }
    static int LockCount() { return Scene() && Scene()->movePieceLock ? Scene()->movePieceLock->CurrentCount() : -1; }

    static MessageDialog* TopMessageBox() { return dynamic_cast<MessageDialog*>(Dialog::GetTopMostShownDialog()); }
    static std::string TopMessageText() {
        MessageDialog* box = TopMessageBox();
        return box && box->txtMessage ? box->txtMessage->text() : std::string();
    }
};

}  // namespace playtest
