// A play scene that does nothing and answers none: every play-scene call of the interface, for
// test scenes that override only what their tests look at.
#pragma once

#include "core/IScenePlay.h"
#include "runtime/Task.h"

#include <optional>
#include <string>

namespace scenestubs {

// Gives each play-scene call an empty body or a neutral result: false, a null pointer, an empty
// optional or a finished task. It holds no state, so calls may come in any order and none changes
// what another returns. TestSceneBase takes it as its interface parameter and adds the
// scene-handler calls such as SetFocusedItem, and TestScenePlay then overrides the getters, hooks
// and buttons it needs.
class QuietScenePlay : public IScenePlay {
public:
    bool IsSceneStarted() const override { return false; }
    // Null stands for "no such copy in this layer"; a test that opens one of these dialogs has to
    // override the getter.
    Snackbar* portrait_snackbar() override { return nullptr; }
    Snackbar* landscape_snackbar() override { return nullptr; }
    InputDialog* portrait_inputDialog() override { return nullptr; }
    InputDialog* landscape_inputDialog() override { return nullptr; }
    SideMenuScenePlay* portrait_sideMenu() override { return nullptr; }
    SideMenuScenePlay* landscape_sideMenu() override { return nullptr; }
    // Already complete, so a caller that awaits it goes straight on.
    rt::Task<> StartGame(bool) override { return rt::Task<>::CompletedTask(); }
    // The callback is dropped, not run. A test whose flow continues after the transition needs an
    // override that calls it, as TestSceneBase does.
    void DropTheCurtain(ChessUtils::Callback) override {}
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
    // The value is discarded, so the getter above still answers nullopt after a set.
    void SetWaitingForRematchParentGameUUID(std::optional<std::string>) override {}
    void SetTimer(PieceColors, const std::string&) override {}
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

}  // namespace scenestubs
