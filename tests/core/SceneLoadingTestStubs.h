// Stand-ins for the two scenes: they register themselves like the real ones and record what
// shared code asks of them, in order, in one journal.
#pragma once

#include "core/ChessUtils_Scene.h"
#include "core/SceneHandler.h"
#include "QuietScenePlay.h"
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

class StubScenePlay : public rt::Behaviour, public QuietSceneHandler<QuietScenePlay> {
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
