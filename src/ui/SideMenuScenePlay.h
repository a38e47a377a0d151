// The play scene's side menu: the game's commands, whose labels follow the game (NEXT or RETRY,
// QUIT or RESIGN), the board settings and the problem report.
#pragma once

#include "ui/SideMenu.h"

class SideMenuScenePlay : public SideMenu {
public:
    rt::Handle<rt::Button> btnUndoMove, btnNext, btnHint, btnSaveGame, btnRestartGame, btnOfferDraw, btnQuit,
        btnBoardSettings, btnFlipBoard, btnToggleSpectatorAccess, btnCopyPGN, btnReportProblem;

    void Open() override;
    void FocusOnDefaultButton() override;
    void SetButtonLabels();

protected:
    void CreateButtons() override;
    void SetLabels() override { SetButtonLabels(); }
};
