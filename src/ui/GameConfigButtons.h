// The group of game set-up controls shared by the computer page, the one-screen dialog and the
// host-game dialog: colour, game type, a handicap row per side and the two clock dropdowns. The
// group fills the clock dropdowns; its users copy the references, wire and read the choices.
#pragma once

#include "core/Game.h"
#include "core/GameData_Types.h"
#include "runtime/Component.h"
#include "runtime/Localization.h"
#include "runtime/Object.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class Button;
class Label;
class SceneObject;
class Selectable;
}  // namespace rt

class DropdownCustom;
class ISavedGame;

class GameConfigButtons : public rt::Behaviour {
public:
    rt::Handle<DropdownCustom> ddInitialTimer;
    rt::Handle<DropdownCustom> ddIncrementTimer;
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

    // Entry i of a dropdown stands for entry i of its option table; the entry equal to the
    // value is preselected (the first when the value is not in the table), without notifying.
    void PopulateInitialTimerOptions(int preselectedMinutes);
    void PopulateIncrementTimerOptions(int preselectedSeconds);

    // What a builder of a page or dialog asks for.
    struct BuildOptions {
        Game::DeviceOrientation orientation = Game::DeviceOrientation::Portrait;
        // Width of the column the choice rows fill.
        float width = 0;
        bool withColourButtons = true;
        // The clock row goes here; none: at the end of the group itself.
        rt::SceneObject* clockParent = nullptr;
        float clockWidth = 0;
    };
    // The group under `parent`: each choice row under its caption, in the order colour, game
    // type, white handicap, black handicap, then the clock row. A handicap row's first child is
    // its no-handicap button; each piece button's "Icon" image has a texture named
    // "handicap-<piece>-<side>", the name the handicap position is read from.
    static GameConfigButtons* Build(rt::SceneObject* parent, const BuildOptions& options);

    // The captions of the rows and buttons, in the language of the moment.
    void RefreshTexts();

    // The choices' handlers that the computer page and the one-screen dialog share; `clocks` are
    // the clock dropdowns that user offers.
    // Standard (0) or Chess960 (1): marks its button and unlocks the handicap rows and the
    // clocks. A saved game (2) opens the saved-games dialog, whose answer goes to onAnswer;
    // nothing changes until then.
    void GameType_Click(int gameType, std::initializer_list<DropdownCustom*> clocks,
                        std::function<void(std::shared_ptr<ISavedGame>)> onAnswer);
    // The saved-games dialog's answer. None: back to standard chess when a saved game was
    // marked. A save: marked, no handicap on either side, handicaps and clocks locked; true.
    bool OnSavedGameAnswer(const std::shared_ptr<ISavedGame>& save, std::initializer_list<DropdownCustom*> clocks);
    // A handicap button: marked; a piece given by one side means none from the other, and the
    // clicked button keeps the selection (only while it is shown, when asked).
    void Handicap_Click(PieceColors color, rt::Button* clickedButton, bool selectOnlyWhileShown);
    // Every handicap button of both rows reports its clicks with its side.
    void AddHandicapListener(std::function<void(PieceColors side, rt::Button* clicked)> handler);
    // The choice carries the "selected" tag.
    static bool IsSelected(const rt::Handle<rt::Button>& button);

    // The rows of choices, top to bottom, each left to right (the colour row only when built).
    std::vector<std::vector<rt::Selectable*>> ChoiceRows() const;

    // A string-table text with its English default, also before the table has loaded.
    static std::string Text(const std::string& key, const std::string& english,
                            const std::vector<rt::FormatArg>& args = {});

    // Explicit arrow-key links: left and right within each row, up and down between neighbouring
    // rows to the entry at the same relative place.
    static void LinkRows(const std::vector<std::vector<rt::Selectable*>>& rows);
    static void Link(rt::Selectable* from, rt::Selectable* up, rt::Selectable* down, rt::Selectable* left,
                     rt::Selectable* right);

private:
    struct Caption {
        rt::Handle<rt::Label> label;
        std::string key;
        std::string english;
    };
    std::vector<Caption> captions_;
};
