// The dialog in which two people sharing one screen set up a game: game type, a handicap and a
// clock with an increment. The main menu holds one copy per orientation; Play starts the game
// behind the curtain.
#pragma once

#include "core/Game.h"
#include "core/GameData_Types.h"
#include "ui/ModalDialog.h"

#include <memory>
#include <optional>
#include <string>

namespace rt {
class Button;
class SceneObject;
}  // namespace rt

class DropdownCustom;
class GameConfigButtons;
class ISavedGame;

class PVPSingleScreenDialog : public ModalDialog {
public:
    rt::Handle<GameConfigButtons> gameConfigButtons;
    rt::Handle<rt::Button> btnPlay;
    rt::Handle<DropdownCustom> ddInitialTimer;
    rt::Handle<DropdownCustom> ddIncrementTimer;
    rt::Handle<rt::SceneObject> whiteHandicapButtons;
    rt::Handle<rt::SceneObject> blackHandicapButtons;
    rt::Handle<rt::Button> btnDisableWhiteHandicap;
    rt::Handle<rt::Button> btnDisableBlackHandicap;
    rt::Handle<rt::Button> btnStandardChess;
    rt::Handle<rt::Button> btnChess960;
    rt::Handle<rt::Button> btnSavedGame;

    // One copy under the layout root of its orientation.
    static PVPSingleScreenDialog* Create(rt::SceneObject* layer, Game::DeviceOrientation orientation);

    void Init() override;
    // Fills the dropdowns from their preferences and shows the dialog; the callback (may be
    // none) is invoked, not awaited, when the dialog starts to close.
    void Open(Dialog::OnDialogCloseStartedDelegate onDialogCloseStartedCallback);
    // The base default in arrow-key mode, then Play in any mode.
    void FocusOnDefaultButton() override;

    void BtnPlay_Click();
    void BtnGameType_Click(int gameType);
    void BtnHandicap_Click(PieceColors color, rt::Button* clickedButton);
    void DDSelectedTime_OnValueChanged(int) {}
    void OnSavedGamesDialogResponse(std::shared_ptr<ISavedGame> selectedSavedGame);

private:
    void AddEventListeners();
    static rt::Task<> StartGame(bool isChess960, std::optional<std::string> fen, std::optional<std::string> pgn,
                                float whiteSeconds, float blackSeconds, int increment);
};
