// Stand-ins for the two scenes: they register themselves like the real ones and record what
// shared code asks of them, in order, in one journal.
#pragma once

#include "core/ChessUtils_Scene.h"
#include "core/SceneHandler.h"
#include "runtime/Component.h"
#include "runtime/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace scenestubs {

using Journal = std::vector<std::string>;

// What the stub play scene does when asked to start a game.
enum class StartMode { COMPLETE, FAIL, WAIT };

// The scene-handler calls that neither stub records.
template <class SceneInterface>
class QuietSceneHandler : public SceneInterface {
public:
    void OnDeviceOrientationChanged() override {}
    void SetFocusedItem(bool) override {}
    void OnInputActionSubmit_Performed(const rt::CallbackContext&) override {}
    void OnInputActionCancel_Performed(const rt::CallbackContext&) override {}
    void OnInputActionNavigate_Performed(const rt::CallbackContext&) override {}
    void UpdateNetworkConnectionErrorMessage(const std::set<Game::NetworkConnectionProblems>&) override {}
    void OnScreenSizeChanged() override {}
};

class StubScenePlay : public rt::Behaviour, public QuietSceneHandler<IScenePlay> {
public:
    explicit StubScenePlay(std::shared_ptr<Journal> journal = std::make_shared<Journal>()) : journal_(std::move(journal)) {}

    std::shared_ptr<Journal> journal_;
    bool sceneStarted = false;
    int cntStartGame = 0;
    StartMode startMode = StartMode::COMPLETE;
    rt::TaskCompletionSource<> pendingStart;
    // Runs the curtain callback at once unless cleared; then it is kept here.
    bool curtainCompletesAtOnce = true;
    ChessUtils::Callback curtainCallback;
    std::vector<std::pair<PieceColors, std::string>> timers;

    void Awake() override { SceneHandler::SetScenePlay(this, this); }
    void Start() override { sceneStarted = true; }
    void OnDestroy() override {
        if (SceneHandler::GetScenePlay() == this) SceneHandler::SetScenePlay(nullptr, nullptr);
    }

    bool IsSceneStarted() const override { return sceneStarted; }
    rt::Task<> StartGame(bool showWhoseTurnSnackbar) override {
        ++cntStartGame;
        journal_->push_back(std::string("play: start game ") + (showWhoseTurnSnackbar ? "true" : "false"));
        if (startMode == StartMode::FAIL) return rt::Task<>::FromException(std::make_exception_ptr(std::runtime_error("broken")));
        if (startMode == StartMode::WAIT) return pendingStart.GetTask();
        return rt::Task<>::CompletedTask();
    }
    void DropTheCurtain(ChessUtils::Callback onTransitionReadyCallback) override {
        journal_->push_back("play: curtain");
        if (curtainCompletesAtOnce) onTransitionReadyCallback();
        else curtainCallback = std::move(onTransitionReadyCallback);
    }
    void SetTimer(PieceColors color, const std::string& secondsRemaining) override {
        timers.emplace_back(color, secondsRemaining);
    }

    Snackbar* portrait_snackbar() override { return nullptr; }
    Snackbar* landscape_snackbar() override { return nullptr; }
    InputDialog* portrait_inputDialog() override { return nullptr; }
    InputDialog* landscape_inputDialog() override { return nullptr; }
    SideMenuScenePlay* portrait_sideMenu() override { return nullptr; }
    SideMenuScenePlay* landscape_sideMenu() override { return nullptr; }
    void OnTimer_1_Second() override {}
    void OnTimer_2_Seconds() override {}
    void OnInputActionClick_Performed(const rt::CallbackContext&) override {}
    void OnModalDialog_Shown() override {}
    void OnModalDialog_Hidden() override {}
    bool IsOurTurn() override { return false; }
    bool ButtonNextShouldBeShown() override { return false; }
    void UpdateBtnHintLabel() override {}
    std::optional<Move> GetPuzzleHint() override { return std::nullopt; }
    void OnTurnChanged() override {}
    void RepositionPieces(const std::string&) override {}
    void AdjustPlayerClocks(const std::string&, float, float) override {}
    rt::Task<> OnOpponentMoved(std::string, std::string, std::optional<std::string>, float, float,
                               std::optional<std::string>) override {
        return rt::Task<>::CompletedTask();
    }
    void RecreateBoardFromGameData(const GameDataPublic&) override {}
    void OnGameOver(bool, std::optional<PieceColors>, std::optional<GameDataPublic>) override {}
    void OnNetworkGameConnectionLost() override {}
    void OnDrawOffered(const std::string&, int, const std::string&, const std::optional<std::string>&) override {}
    std::optional<std::string> GetWaitingForRematchParentGameUUID() const override { return std::nullopt; }
    void SetWaitingForRematchParentGameUUID(std::optional<std::string>) override {}
    void BtnMenu_OnClick() override {}
    void BtnNext_OnClick() override {}
    void BtnHint_OnClick() override {}
    void BtnUndo_OnClick() override {}
    void BtnRestartGame_OnClick() override {}
    void BtnQuitGame_OnClick() override {}
    void BtnOfferDraw_OnClick() override {}
    void BtnSaveGame_OnClick() override {}
    void BtnCopyPGN_OnClick() override {}
    void BtnFlipBoard_OnClick() override {}
    void BtnBoardSettings_OnClick() override {}
    void BtnToggleSpectatorAccess_OnClick() override {}
};

class StubSceneMainMenu : public rt::Behaviour, public QuietSceneHandler<ISceneMainMenu> {
public:
    explicit StubSceneMainMenu(std::shared_ptr<Journal> journal = std::make_shared<Journal>()) : journal_(std::move(journal)) {}

    std::shared_ptr<Journal> journal_;
    // The curtain's fade: the callback is kept until the test finishes it.
    ChessUtils::Callback curtainCallback;

    void Awake() override { SceneHandler::SetSceneMainMenu(this, this); }
    void OnDestroy() override {
        if (SceneHandler::GetSceneMainMenu() == this) SceneHandler::SetSceneMainMenu(nullptr, nullptr);
    }

    // When set, the curtain fades through the shared fade, as the real scene's does.
    rt::SceneObject* fadingCurtain = nullptr;

    void DropTheCurtain(ChessUtils::Callback onTransitionReadyCallback) override {
        journal_->push_back("menu: curtain");
        if (fadingCurtain) {
            ChessUtils::FadeInCurtain(fadingCurtain, 0.5f, std::move(onTransitionReadyCallback));
            return;
        }
        curtainCallback = std::move(onTransitionReadyCallback);
    }
    void FinishCurtain() {
        journal_->push_back("menu: curtain opaque");
        auto callback = std::move(curtainCallback);
        curtainCallback = nullptr;
        if (callback) callback();
    }
};

}  // namespace scenestubs
