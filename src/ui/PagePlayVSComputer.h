// The main-menu page that sets up a game against the computer: the level on a slider with its
// rating, our colour, the game type, a handicap and a clock. The menu holds one copy per
// orientation and shows and hides both together; Play starts the game behind the curtain.
#pragma once

#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/GameData_Types.h"
#include "runtime/Component.h"
#include "runtime/Object.h"
#include "runtime/Task.h"

#include <memory>

namespace rt {
class Button;
class Label;
class SceneObject;
class Slider;
}  // namespace rt

class DropdownCustom;
class GameConfigButtons;
class ISavedGame;

class PagePlayVSComputer : public rt::Behaviour {
public:
    static constexpr float MOVE_SPEED = 0.3f;

    rt::Handle<rt::Slider> levelSlider;
    rt::Handle<rt::Button> btnPlay;
    rt::Handle<rt::Label> selectedLevelLabel;
    rt::Handle<GameConfigButtons> gameConfigButtons;
    rt::Handle<DropdownCustom> ddSelectedTime;
    rt::Handle<rt::SceneObject> whiteHandicapButtons;
    rt::Handle<rt::SceneObject> blackHandicapButtons;
    rt::Handle<rt::Button> btnDisableWhiteHandicap;
    rt::Handle<rt::Button> btnDisableBlackHandicap;
    rt::Handle<rt::Button> btnPlayWhite;
    rt::Handle<rt::Button> btnPlayBlack;
    rt::Handle<rt::Button> btnPlayRandom;
    rt::Handle<rt::Button> btnStandardChess;
    rt::Handle<rt::Button> btnChess960;
    rt::Handle<rt::Button> btnSavedGame;

    // The page's controls on `page` (an object with a fade group) for one orientation.
    static PagePlayVSComputer* Build(rt::SceneObject* page, Game::DeviceOrientation orientation);

    // The main menu is loaded and the page is shown.
    static bool IsPageShown();

    void Init();
    // Resets the choices and fades the page in; runs to its end at once.
    void Show();
    // Fades the page out; the callback (may be none) runs once it is hidden.
    void Hide(ChessUtils::Callback onCompleteCallback);
    void FocusOnDefaultButton();
    rt::Slider* GetLevelSlider() const { return levelSlider.Get(); }
    rt::Button* GetBtnPlay() const { return btnPlay.Get(); }

    void LevelSlider_OnValueChanged(float value);
    void BtnPlay_Click();
    void BtnGameType_Click(int gameType);
    void BtnOurColor_Click(int ourColor);
    void BtnHandicap_Click(PieceColors color, rt::Button* clickedButton);
    void DDSelectedTime_OnValueChanged(int) {}
    // The saved-games dialog's answer as it starts to close: the chosen save, or none.
    void OnSavedGamesDialogResponse(std::shared_ptr<ISavedGame> selectedSavedGame);

    void OnDestroy() override;

private:
    void AddEventListeners();
    PieceColors DecideOurColor() const;
    // After the curtain: fills the game and loads the play scene; a start that fails shows an
    // error and lifts the curtain again.
    static rt::Task<> StartGame(PieceColors ourColor, int level, bool isChess960, std::optional<std::string> fen,
                                std::optional<std::string> pgn, float whiteSeconds, float blackSeconds);

    static inline bool isPageShown = false;

};
