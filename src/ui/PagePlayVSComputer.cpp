// The computer page: its set-up, fades, choices and the start of the game.
#include "ui/PagePlayVSComputer.h"

#include "chess/Chess.h"
#include "chess/ChessRules.h"
#include "core/Animations.h"
#include "core/ChessUtils_Position.h"
#include "core/ChessUtils_Scene.h"
#include "core/GameData.h"
#include "core/SavedGame.h"
#include "core/Settings.h"
#include "dialogs/SavedGamesDialog.h"
#include "runtime/Async.h"
#include "runtime/Debug.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Toggle.h"
#include "ui/DropdownCustom.h"
#include "ui/GameConfigButtons.h"
#include "ui/MainMenuDialogs.h"
#include "ui/MessageDialog.h"
#include "ui/SceneMainMenu.h"
#include "ui/UIInteractionsMainMenu.h"

#include <algorithm>
#include <random>

namespace {

// A null object, or one without a CanvasGroup, is left alone, so callers need no test of their
// own.
void SetAlpha(rt::SceneObject* o, float alpha) {
    if (auto* g = o ? o->GetComponent<rt::CanvasGroup>() : nullptr) g->alpha = alpha;
}

}  // namespace

// The flag is static and so shared by both orientation copies. The scene test comes first, so a
// flag left set while no menu is loaded still reads as not shown.
bool PagePlayVSComputer::IsPageShown() { return SceneMainMenu::instance && isPageShown; }

void PagePlayVSComputer::Init() {
    isPageShown = false;
    // Game gets a plain function pointer to a static method, so it doesn't matter which copy
    // registers it or that the second copy registers it again.
    Game::isPlayVSComputerPageShown = &PagePlayVSComputer::IsPageShown;
    // The page's own handles are filled from the group here, because the methods below read these
    // fields rather than going through the group each time.
    if (GameConfigButtons* g = gameConfigButtons.Get()) {
        ddSelectedTime = g->ddInitialTimer;
        whiteHandicapButtons = g->whiteHandicapButtons;
        blackHandicapButtons = g->blackHandicapButtons;
        btnDisableWhiteHandicap = g->btnDisableWhiteHandicap;
        btnDisableBlackHandicap = g->btnDisableBlackHandicap;
        btnPlayWhite = g->btnPlayWhite;
        btnPlayBlack = g->btnPlayBlack;
        btnPlayRandom = g->btnPlayRandom;
        btnStandardChess = g->btnStandardChess;
        btnChess960 = g->btnChess960;
        btnSavedGame = g->btnSavedGame;
    }
    // Must follow the copying above: a button or dropdown whose handle is still empty gets no
    // listener, and its clicks would then do nothing.
    AddEventListeners();
    // Whole levels from 1, so the label's rating look-up never leaves the table.
    if (rt::Slider* slider = levelSlider.Get()) {
        slider->SetWholeNumbers(true);
        slider->SetMinValue(1);
        slider->SetMaxValue(static_cast<float>(std::max(1, Game::MAX_PVC_LEVEL)));
    }
    // Starting at zero alpha lets the first Show fade in from nothing rather than from a fully
    // drawn page.
    SetAlpha(GetSceneObject(), 0);
    GetSceneObject()->SetActive(false);
    // Games against the computer have no increment.
    if (GameConfigButtons* g = gameConfigButtons.Get(); g && g->ddIncrementTimer)
        g->ddIncrementTimer->GetSceneObject()->SetActive(false);
}

void PagePlayVSComputer::AddEventListeners() {
    // Listeners capture a handle instead of this and test it on each event, so an event raised
    // after the page is gone does nothing.
    rt::Handle<PagePlayVSComputer> self(this);
    auto on = [self](const rt::Handle<rt::Button>& button, std::function<void(PagePlayVSComputer*)> action) {
        if (button)
            button->onClick.AddListener([self, action] {
                if (self) action(self.Get());
            });
    };
    if (levelSlider)
        levelSlider->onValueChanged.AddListener([self](float value) {
            if (self) self->LevelSlider_OnValueChanged(value);
        });
    on(btnPlay, [](PagePlayVSComputer* p) { p->BtnPlay_Click(); });
    if (ddSelectedTime)
        ddSelectedTime->onValueChanged.AddListener([self](int index) {
            if (self) self->DDSelectedTime_OnValueChanged(index);
        });
    on(btnStandardChess, [](PagePlayVSComputer* p) { p->BtnGameType_Click(0); });
    on(btnChess960, [](PagePlayVSComputer* p) { p->BtnGameType_Click(1); });
    on(btnSavedGame, [](PagePlayVSComputer* p) { p->BtnGameType_Click(2); });
    on(btnPlayWhite, [](PagePlayVSComputer* p) { p->BtnOurColor_Click(0); });
    on(btnPlayBlack, [](PagePlayVSComputer* p) { p->BtnOurColor_Click(1); });
    on(btnPlayRandom, [](PagePlayVSComputer* p) { p->BtnOurColor_Click(2); });
    if (GameConfigButtons* g = gameConfigButtons.Get())
        g->AddHandicapListener([self](PieceColors side, rt::Button* clicked) {
            if (self) self->BtnHandicap_Click(side, clicked);
        });
}

// The choices are reset while the page is still hidden, then the page is activated and faded in.
// The final steps sit in one lambda that runs either at the end of the fade or directly.
void PagePlayVSComputer::Show() {
    rt::SceneObject* page = GetSceneObject();
    if (GameConfigButtons* g = gameConfigButtons.Get()) {
        g->RefreshTexts();
        // The preference holds minutes, not a dropdown index. BtnPlay_Click writes it in the same
        // unit, and 0 stands in when nothing was saved yet.
        g->PopulateInitialTimerOptions(rt::PlayerPrefs::GetInt("selectedTimerMinutes_pvc_lastSelected", 0));
    }
    BtnGameType_Click(0);
    BtnHandicap_Click(PieceColors::WHITE, btnDisableWhiteHandicap.Get());
    BtnHandicap_Click(PieceColors::BLACK, btnDisableBlackHandicap.Get());
    Game::ToggleScreenAutoRotation();
    page->SetActive(true);
    if (rt::Slider* slider = levelSlider.Get()) {
        // A last played level of -1 means none, and the slider then starts at 1. The explicit
        // Invoke writes the label even if the slider already stood at that value and SetValue had
        // no change to report.
        slider->SetValue(static_cast<float>(Game::lastPlayedPVCLevel == -1 ? 1 : Game::lastPlayedPVCLevel));
        slider->onValueChanged.Invoke(slider->value());
    }
    // Set before the fade ends, so IsPageShown already answers true while the page is still fading
    // in.
    isPageShown = true;

    rt::Handle<PagePlayVSComputer> self(this);
    // Runs once the page is fully visible. The handle is tested again between clicks because each
    // one runs listeners that could remove the page.
    auto shown = [self] {
        if (!self) return;
        if (SceneMainMenu* scene = SceneMainMenu::instance)
            for (auto* back : {&scene->portrait_btnBack, &scene->landscape_btnBack})
                if (*back) (*back)->SetInteractable(true);
        if (self->ddSelectedTime) self->ddSelectedTime->onValueChanged.Invoke(self->ddSelectedTime->value());
        // These clicks go through the ordinary listeners. The one on btnPlayWhite is what puts the
        // colour back to white, since the direct resets above cover only the game type and the
        // handicaps.
        for (auto* b : {&self->btnStandardChess, &self->btnPlayWhite, &self->btnDisableWhiteHandicap,
                        &self->btnDisableBlackHandicap})
            if (*b && self) (*b)->RaiseClick();
        if (self) self->FocusOnDefaultButton();
    };
    // A page under an inactive parent is not animated, and AnimateObject can also report that it
    // started nothing. Either way the final steps run at once, otherwise they would never run.
    if (!page->ActiveInHierarchy() ||
        !Animations::AnimateObject(page, 1, Animations::Property::ALPHA, MOVE_SPEED, shown))
        shown();
}

// The flag is cleared and the page deactivated before the callback, so the callback already sees
// the page as hidden. If the page is destroyed during the fade, the callback is not called.
void PagePlayVSComputer::Hide(ChessUtils::Callback onCompleteCallback) {
    rt::SceneObject* page = GetSceneObject();
    rt::Handle<PagePlayVSComputer> self(this);
    auto hidden = [self, onCompleteCallback] {
        if (!self) return;
        isPageShown = false;
        self->GetSceneObject()->SetActive(false);
        if (onCompleteCallback) onCompleteCallback();
        Game::ToggleScreenAutoRotation();
    };
    if (!page->ActiveInHierarchy() ||
        !Animations::AnimateObject(page, 0, Animations::Property::ALPHA, MOVE_SPEED, hidden))
        hidden();
}

void PagePlayVSComputer::FocusOnDefaultButton() {
    rt::SceneObject* page = GetSceneObject();
    // The copy of the orientation not on screen is inactive in the hierarchy and must not take the
    // focus from the visible one.
    if (!page || !page->ActiveInHierarchy() || !btnPlay || !btnPlay->GetSceneObject()->ActiveInHierarchy()) return;
    btnPlay->Select();
}

void PagePlayVSComputer::LevelSlider_OnValueChanged(float value) {
    const auto& ratings = Chess::Chess::LEVEL_TO_RATING_MAPPING;
    // The rating table is indexed from zero while levels start at 1: a slider value of 3 gives
    // level 3 and reads ratings[2]. The clamp keeps the index inside the table even if the
    // slider's maximum is larger.
    const int level = std::clamp(static_cast<int>(value), 1, static_cast<int>(ratings.size()));
    if (rt::Label* label = selectedLevelLabel.Get())
        label->SetText(GameConfigButtons::Text("main.pvc.levelSlider.label", "LEVEL: {0} ({1})",
                                               {level, ratings[static_cast<size_t>(level - 1)]}));
}

// 0 is white, 1 black and 2 random; other values change nothing. The choice is kept only as the
// marked button, which DecideOurColor reads back later.
void PagePlayVSComputer::BtnOurColor_Click(int ourColor) {
    switch (ourColor) {
        case 0: UIInteractionsMainMenu::MarkSelectedButton(btnPlayWhite.Get()); break;
        case 1: UIInteractionsMainMenu::MarkSelectedButton(btnPlayBlack.Get()); break;
        case 2: UIInteractionsMainMenu::MarkSelectedButton(btnPlayRandom.Get()); break;
        default: break;
    }
}

void PagePlayVSComputer::BtnGameType_Click(int gameType) {
    GameConfigButtons* g = gameConfigButtons.Get();
    if (!g) return;
    // The saved-games dialog of the current orientation answers OnSavedGamesDialogResponse.
    rt::Handle<PagePlayVSComputer> self(this);
    g->GameType_Click(gameType, {ddSelectedTime.Get()}, [self](std::shared_ptr<ISavedGame> save) {
        if (self) self->OnSavedGamesDialogResponse(std::move(save));
    });
}

void PagePlayVSComputer::OnSavedGamesDialogResponse(std::shared_ptr<ISavedGame> save) {
    GameConfigButtons* g = gameConfigButtons.Get();
    // The group handles the answer first, and a false result ends the work here. The lines below
    // dereference save, so they rely on true being returned only with a save.
    if (!g || !g->OnSavedGameAnswer(save, {ddSelectedTime.Get()})) return;
    if (rt::Slider* slider = levelSlider.Get()) {
        // A puzzle is played at the top level. Other saves restore their own level, with 1 for a
        // save whose level is zero or negative.
        if (save->GetGameTypeId() == GAME_TYPES_SERVER::PUZZLE) slider->SetValue(static_cast<float>(Game::MAX_PVC_LEVEL));
        else slider->SetValue(static_cast<float>(save->GetAILevel() > 0 ? save->GetAILevel() : 1));
    }
    // A save without a colour of ours leaves the current colour button marked.
    if (std::optional<PieceColors> color = save->GetOurColor()) BtnOurColor_Click(*color == PieceColors::WHITE ? 0 : 1);
}

void PagePlayVSComputer::BtnHandicap_Click(PieceColors color, rt::Button* clickedButton) {
    if (GameConfigButtons* g = gameConfigButtons.Get()) g->Handicap_Click(color, clickedButton, true);
}

// With neither black nor random marked the answer is white. Random is drawn anew on each call, so
// a caller must ask once and keep the result.
PieceColors PagePlayVSComputer::DecideOurColor() const {
    if (GameConfigButtons::IsSelected(btnPlayBlack)) return PieceColors::BLACK;
    if (GameConfigButtons::IsSelected(btnPlayRandom)) {
        std::uniform_int_distribution<int> coin(0, 1);
        return coin(ChessUtils::GetRandomObject()) == 1 ? PieceColors::BLACK : PieceColors::WHITE;
    }
    return PieceColors::WHITE;
}

void PagePlayVSComputer::BtnPlay_Click() {
    // A press during an animation, such as this page's own fade, is dropped rather than queued.
    if (Animations::CntActiveAnimations() > 0) return;
    SceneMainMenu* scene = SceneMainMenu::instance;
    if (!scene) return;
    rt::Handle<rt::Slider> slider = levelSlider;
    // The level is read when the curtain callback runs, not at the press. The lambda holds its own
    // handle to the slider, so it falls back to 1 if the slider is gone by then.
    auto level = [slider] { return slider ? static_cast<int>(slider->value()) : 1; };

    if (GameConfigButtons::IsSelected(btnSavedGame)) {
        std::shared_ptr<ISavedGame> save = SavedGamesDialog::selectedSavedGame;
        if (!save) {
            // Nothing to continue: back to standard chess, and no game.
            rt::Debug::LogWarning("PagePlayVSComputer: saved game chosen without a save");
            BtnGameType_Click(0);
            return;
        }
        const PieceColors color = DecideOurColor();
        isPageShown = false;
        // The captured shared pointer keeps the save alive until the callback runs, even if the
        // dialog's static selection changes meanwhile.
        scene->DropTheCurtain([save, color, level] {
            // The position comes from the PGN, so no FEN is passed, and each side gets its own
            // remaining time instead of the dropdown's.
            StartGame(color, level(), false, std::nullopt, save->GetPGN(), save->GetRemainingSecondsWhite(),
                      save->GetRemainingSecondsBlack())
                .Detach();
        });
        return;
    }

    const int index = ddSelectedTime ? ddSelectedTime->value() : 0;
    // An index outside the option table counts as 0 minutes. An option of 10 minutes becomes 600
    // seconds, given to both sides.
    const int minutes = index >= 0 && index < static_cast<int>(Settings::INITIAL_TIMER_OPTIONS.size())
                            ? Settings::INITIAL_TIMER_OPTIONS[static_cast<size_t>(index)]
                            : 0;
    const float seconds = static_cast<float>(minutes * 60);
    const bool isChess960 = GameConfigButtons::IsSelected(btnChess960);
    const PieceColors color = DecideOurColor();
    std::string fen = isChess960 ? ChessUtils::GenerateRandomChess960Fen() : std::string(ChessRules::DEFAULT_FEN);
    // The handicap is applied to the finished start position, so the FEN has to be chosen or
    // generated first.
    fen = UIInteractionsMainMenu::GetHandicapFenIfSelected(whiteHandicapButtons.Get(), blackHandicapButtons.Get(), fen);
    // Only a new game reaches this line; continuing a save returns earlier and leaves the
    // remembered clock as it was.
    rt::PlayerPrefs::SetInt("selectedTimerMinutes_pvc_lastSelected", minutes);
    isPageShown = false;
    scene->DropTheCurtain([color, level, isChess960, fen, seconds] {
        StartGame(color, level(), isChess960, fen, std::nullopt, seconds, seconds).Detach();
    });
}

rt::Task<> PagePlayVSComputer::StartGame(PieceColors ourColor, int level, bool isChess960,
                                         std::optional<std::string> fen, std::optional<std::string> pgn,
                                         float whiteSeconds, float blackSeconds) {
    rt::Task<bool> start = GameData::StartPVC(ourColor, level, isChess960, std::move(fen), std::move(pgn),
                                              whiteSeconds, blackSeconds, -1);
    const bool started = co_await start;
    // The scene is looked up again after the await, because the menu may have been unloaded while
    // the game was starting.
    SceneMainMenu* scene = SceneMainMenu::instance;
    if (!scene) co_return;
    if (!started) {
        // A position the rules engine refuses: no game. The page is shown again, uncovered.
        rt::Debug::LogError("PagePlayVSComputer: the game did not start");
        // BtnPlay_Click cleared the flag before dropping the curtain, so it has to be restored
        // before the page is uncovered.
        isPageShown = true;
        Game::ToggleScreenAutoRotation();
        scene->RemoveTheCurtain(nullptr);
        MessageDialog::ShowMessage(
            ChessUtils::GetLocalizedString("general.errors.unknown", "Something went wrong. Please try again."));
        co_return;
    }
    // The curtain is not lifted on this path, so the menu stays covered while the play scene
    // loads.
    ChessUtils::LoadScenePlay(false);
}

void PagePlayVSComputer::OnDestroy() {
    // Both copies go with their scene; the flag is the scene's, not the process's.
    isPageShown = false;
}
