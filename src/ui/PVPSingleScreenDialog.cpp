// The one-screen dialog: its layout for either orientation, its choices and the game start.
#include "ui/PVPSingleScreenDialog.h"

#include "chess/ChessRules.h"
#include "core/Animations.h"
#include "core/ChessUtils_Position.h"
#include "core/ChessUtils_Scene.h"
#include "core/GameData.h"
#include "core/SavedGame.h"
#include "core/Settings.h"
#include "dialogs/SavedGamesDialog.h"
#include "runtime/Debug.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/UIFactory.h"
#include "ui/DialogWidgets.h"
#include "ui/DropdownCustom.h"
#include "ui/GameConfigButtons.h"
#include "ui/MessageDialog.h"
#include "ui/SceneMainMenu.h"
#include "ui/SetupWidgets.h"
#include "ui/Theme.h"
#include "ui/UIInteractionsMainMenu.h"

namespace {

// Lays out the dialog for a game on one screen, keeps its choices and starts the game they
// describe. Create builds the widgets, Init takes over the choice group's handles and adds the
// listeners, and Open fills the dropdowns with the last used times and then applies the default
// choices. PLAY reads the choices back and drops the curtain; the game starts in the curtain's
// callback, after which either the play scene loads or the curtain is lifted with an error
// message. OptionAt maps a dropdown's index to its table value, taking the first entry for a
// missing dropdown or an index out of range.
template <size_t N>
int OptionAt(const std::array<int, N>& table, const rt::Handle<DropdownCustom>& dd) {
    const int index = dd ? dd->value() : 0;
    return index >= 0 && index < static_cast<int>(N) ? table[static_cast<size_t>(index)] : table[0];
}

// The first child counts as the default choice. A missing or empty container gives null, which
// Open passes on to BtnHandicap_Click as it is.
rt::Button* FirstButtonOf(const rt::Handle<rt::SceneObject>& parent) {
    if (!parent || parent->ChildCount() == 0) return nullptr;
    return parent->GetChild(0)->GetComponent<rt::Button>();
}

}  // namespace

// Only builds and links the widgets. The listeners for PLAY and the choices come with Init, so the
// dialog does not react to them before that.
PVPSingleScreenDialog* PVPSingleScreenDialog::Create(rt::SceneObject* layer, Game::DeviceOrientation orientation) {
    using namespace SetupWidgets;
    const bool landscape = orientation == Game::DeviceOrientation::Landscape;
    rt::SceneObject* root = DialogWidgets::CreateStretched(
        layer, landscape ? "Landscape PVP Single Screen Dialog" : "Portrait PVP Single Screen Dialog");
    auto* d = root->AddComponent<PVPSingleScreenDialog>();
    d->modalDialogOverlay = DialogWidgets::CreateOverlay(root);

    const float pad = Theme::SETUP_CARD_PADDING;
    // Inner widths are the card widths less the padding on both sides. In landscape the panel
    // holds both columns and the gap between them; the padding is added back once, when the
    // background is created.
    const float choicesInner = (landscape ? Theme::SETUP_CHOICES_WIDTH_LANDSCAPE : Theme::SETUP_WIDTH_PORTRAIT) - 2 * pad;
    const float sideInner = Theme::SETUP_SIDE_WIDTH_LANDSCAPE - 2 * pad;
    const float panelInner = landscape ? choicesInner + Theme::SPACING_L + sideInner : choicesInner;

    rt::SceneObject* bg = DialogWidgets::CreateRect(root, "Background", {panelInner + 2 * pad, 600});
    bg->AddComponent<rt::Image>()->color = Theme::SURFACE_RAISED;
    // ModalDialog fades the background by its alpha; a group on it carries the fade to everything
    // inside.
    bg->AddComponent<rt::CanvasGroup>();
    auto* column = LineUp(bg, false, Theme::SETUP_ROW_SPACING);
    column->padding = {pad, pad, pad, pad};
    auto* fit = bg->AddComponent<rt::ContentSizeFitter>();
    // The panel takes its size from its rows in both directions, so the size given at creation is
    // only a start.
    fit->verticalFit = rt::ContentSizeFitter::FitMode::PREFERRED_SIZE;
    fit->horizontalFit = rt::ContentSizeFitter::FitMode::PREFERRED_SIZE;
    d->dialogBackground = bg;

    rt::Label* title = rt::UIFactory::CreateLabel(
        bg, "Title", GameConfigButtons::Text("main.friend.btnPlayOnTheSameScreen", "SAME SCREEN"), Theme::TEXT_HEADING,
        Theme::TEXT, rt::TextAnchor::MIDDLE_CENTER);
    title->SetFontStyle(true, false);
    title->raycastTarget = false;
    // Clear of the close icon on either side, so the title stays centred.
    Prefer(title->GetSceneObject(), panelInner - 2 * Theme::ICON_BUTTON_SIZE, Theme::ICON_BUTTON_SIZE);

    // The close icon sits in the title's row, at the panel's top-right corner.
    rt::SceneObject* closeObject =
        rt::UIFactory::CreateObject(bg, "Btn Close", {Theme::ICON_BUTTON_SIZE, Theme::ICON_BUTTON_SIZE});
    // Without this the column would stack the close button as a row of its own.
    closeObject->AddComponent<rt::LayoutElement>()->ignoreLayout = true;
    auto* closeRect = rt::RectOf(closeObject);
    closeRect->SetAnchors({1, 1}, {1, 1});
    closeRect->SetPivot({1, 1});
    // Anchored and pivoted at the top-right corner, so negative offsets move the button inwards,
    // by half the padding.
    closeRect->SetAnchoredPosition({-pad * 0.5f, -pad * 0.5f});
    auto* closeImage = closeObject->AddComponent<rt::Image>();
    closeImage->color = rt::Color::White();
    auto* close = closeObject->AddComponent<rt::Button>();
    close->targetGraphic = rt::Handle<rt::Graphic>(closeImage);
    close->colors.normalColor = Theme::SURFACE_RAISED;
    close->colors.highlightedColor = close->colors.selectedColor = Theme::BUTTON_HIGHLIGHTED;
    close->colors.pressedColor = Theme::BUTTON_PRESSED;
    close->colors.disabledColor = Theme::BUTTON_DISABLED;
    rt::Label* cross = rt::UIFactory::CreateLabel(closeObject, "Icon", "\xE2\x9C\x95", Theme::TEXT_HEADING, Theme::TEXT);
    cross->GetRectTransform()->StretchToParent();
    // The cross covers the whole button, so it must not take the pointer from it.
    cross->raycastTarget = false;
    d->btnClose = close;

    // In portrait both names stay on the panel itself and everything forms one column; in
    // landscape they become two columns side by side.
    rt::SceneObject* choicesParent = bg;
    rt::SceneObject* side = bg;
    if (landscape) {
        rt::SceneObject* columns = rt::UIFactory::CreateObject(bg, "Columns", {panelInner, 0});
        LineUp(columns, true, Theme::SPACING_L)->childAlignment = rt::TextAnchor::UPPER_CENTER;
        choicesParent = rt::UIFactory::CreateObject(columns, "Choices", {choicesInner, 0});
        LineUp(choicesParent, false, Theme::SETUP_ROW_SPACING);
        side = rt::UIFactory::CreateObject(columns, "Play", {sideInner, 0});
        LineUp(side, false, Theme::SETUP_ROW_SPACING);
    }
    GameConfigButtons::BuildOptions options;
    options.orientation = orientation;
    options.width = choicesInner;
    options.withColourButtons = false;
    options.clockParent = landscape ? side : nullptr;
    options.clockWidth = sideInner;
    GameConfigButtons* group = GameConfigButtons::Build(choicesParent, options);
    d->gameConfigButtons = group;
    // Created after the choice group, so that it comes below the clock in the column both share.
    rt::Button* play = PlayButton(side, landscape ? sideInner : choicesInner);
    d->btnPlay = play;

    // Arrow keys: the rows top to bottom, the clock's two dropdowns side by side, then PLAY.
    std::vector<std::vector<rt::Selectable*>> rows = group->ChoiceRows();
    // The clock is kept apart from the group's own rows because its place in the key order depends
    // on the orientation: after the choices in portrait, over PLAY in the side column in
    // landscape.
    std::vector<rt::Selectable*> clock{group->ddInitialTimer.Get(), group->ddIncrementTimer.Get()};
    if (!landscape) {
        rows.push_back(clock);
        rows.push_back({play});
        GameConfigButtons::LinkRows(rows);
    } else {
        GameConfigButtons::LinkRows(rows);
        // Two separate chains, one for each column; the assignments below are what joins them
        // sideways.
        GameConfigButtons::LinkRows({clock, {play}});
        // Across: the game-type row faces the clock, the handicap rows face PLAY.
        rows[0].back()->navigation.selectOnRight = rt::Handle<rt::Selectable>(clock.front());
        // With three rows, row 0 leads right to the initial timer and rows 1 and 2 lead to PLAY,
        // while left from PLAY returns to row 1. This needs at least two rows from ChoiceRows.
        for (size_t r = 1; r < rows.size(); ++r) rows[r].back()->navigation.selectOnRight = rt::Handle<rt::Selectable>(play);
        clock.front()->navigation.selectOnLeft = rt::Handle<rt::Selectable>(rows[0].back());
        play->navigation.selectOnLeft = rt::Handle<rt::Selectable>(rows[1].back());
    }
    GameConfigButtons::Link(close, nullptr, rows.front().back(), nullptr, nullptr);
    return d;
}

void PVPSingleScreenDialog::Init() {
    ModalDialog::Init();
    // The handles are copied before the listeners are added: AddEventListeners skips null handles
    // silently, so in the other order the choice buttons would stay without a reaction.
    if (GameConfigButtons* g = gameConfigButtons.Get()) {
        ddInitialTimer = g->ddInitialTimer;
        ddIncrementTimer = g->ddIncrementTimer;
        whiteHandicapButtons = g->whiteHandicapButtons;
        blackHandicapButtons = g->blackHandicapButtons;
        btnDisableWhiteHandicap = g->btnDisableWhiteHandicap;
        btnDisableBlackHandicap = g->btnDisableBlackHandicap;
        btnStandardChess = g->btnStandardChess;
        btnChess960 = g->btnChess960;
        btnSavedGame = g->btnSavedGame;
    }
    AddEventListeners();
}

// Adds to the listener lists without clearing them, so it should run once for each dialog; a
// second run would handle every click twice.
void PVPSingleScreenDialog::AddEventListeners() {
    rt::Handle<PVPSingleScreenDialog> self(this);
    // The listener keeps its own copies of the handle and the action, as it outlives this method;
    // once the dialog is gone it does nothing.
    auto on = [self](const rt::Handle<rt::Button>& button, std::function<void(PVPSingleScreenDialog*)> action) {
        if (button)
            button->onClick.AddListener([self, action] {
                if (self) action(self.Get());
            });
    };
    on(btnPlay, [](PVPSingleScreenDialog* d) { d->BtnPlay_Click(); });
    if (ddInitialTimer)
        ddInitialTimer->onValueChanged.AddListener([self](int index) {
            if (self) self->DDSelectedTime_OnValueChanged(index);
        });
    // Type 0 is standard chess, 1 is Chess960 and 2 a saved game; Open and the fallbacks in
    // BtnPlay_Click use 0 as well.
    on(btnStandardChess, [](PVPSingleScreenDialog* d) { d->BtnGameType_Click(0); });
    on(btnChess960, [](PVPSingleScreenDialog* d) { d->BtnGameType_Click(1); });
    on(btnSavedGame, [](PVPSingleScreenDialog* d) { d->BtnGameType_Click(2); });
    if (GameConfigButtons* g = gameConfigButtons.Get())
        g->AddHandicapListener([self](PieceColors side, rt::Button* clicked) {
            if (self) self->BtnHandicap_Click(side, clicked);
        });
}

void PVPSingleScreenDialog::Open(Dialog::OnDialogCloseStartedDelegate onDialogCloseStartedCallback) {
    if (GameConfigButtons* g = gameConfigButtons.Get()) {
        g->RefreshTexts();
        // 10 minutes and no increment apply until a game has been started from here; after that
        // BtnPlay_Click has stored its values under the same two keys.
        g->PopulateInitialTimerOptions(rt::PlayerPrefs::GetInt("selectedTimerMinutes_pvpss_lastSelected", 10));
        g->PopulateIncrementTimerOptions(rt::PlayerPrefs::GetInt("selectedIncrementTimerSeconds_pvpss_lastSelected", 0));
    }
    rt::Handle<PVPSingleScreenDialog> self(this);
    Show(
        [self]() -> rt::Task<> {
            if (!self) co_return;
            // Raises the change by hand, so the listeners also run for the value already selected,
            // without the user touching the dropdown.
            if (self->ddInitialTimer) self->ddInitialTimer->onValueChanged.Invoke(self->ddInitialTimer->value());
            // Game type and handicaps go back to their defaults at each opening; only the two
            // times are remembered.
            self->BtnGameType_Click(0);
            self->BtnHandicap_Click(PieceColors::WHITE, FirstButtonOf(self->whiteHandicapButtons));
            self->BtnHandicap_Click(PieceColors::BLACK, FirstButtonOf(self->blackHandicapButtons));
            self->FocusOnDefaultButton();
        },
        [onDialogCloseStartedCallback]() -> rt::Task<> {
            // Not awaited: the close goes on at once.
            if (onDialogCloseStartedCallback) onDialogCloseStartedCallback().Detach();
            co_return;
        },
        nullptr);
}

void PVPSingleScreenDialog::FocusOnDefaultButton() {
    ModalDialog::FocusOnDefaultButton();
    rt::SceneObject* container = GetContainer();
    // Focus moves to PLAY only while both the dialog's container and the button are really
    // visible; otherwise the base class's choice stands.
    if (container && container->ActiveInHierarchy() && btnPlay && btnPlay->GetSceneObject()->ActiveInHierarchy())
        btnPlay->Select();
}

void PVPSingleScreenDialog::BtnGameType_Click(int gameType) {
    GameConfigButtons* g = gameConfigButtons.Get();
    if (!g) return;
    // Opens over this dialog; it answers OnSavedGamesDialogResponse.
    rt::Handle<PVPSingleScreenDialog> self(this);
    // The answer comes back later through the handle, so a dialog destroyed while the saved games
    // are open is simply not told.
    g->GameType_Click(gameType, {ddInitialTimer.Get(), ddIncrementTimer.Get()}, [self](std::shared_ptr<ISavedGame> save) {
        if (self) self->OnSavedGamesDialogResponse(std::move(save));
    });
}

void PVPSingleScreenDialog::OnSavedGamesDialogResponse(std::shared_ptr<ISavedGame> save) {
    if (GameConfigButtons* g = gameConfigButtons.Get()) g->OnSavedGameAnswer(save, {ddInitialTimer.Get(), ddIncrementTimer.Get()});
}

void PVPSingleScreenDialog::BtnHandicap_Click(PieceColors color, rt::Button* clickedButton) {
    if (GameConfigButtons* g = gameConfigButtons.Get()) g->Handicap_Click(color, clickedButton, false);
}

void PVPSingleScreenDialog::BtnPlay_Click() {
    // A click is dropped while an animation is active, and the user has to press PLAY again
    // afterwards.
    if (Animations::CntActiveAnimations() > 0) return;
    SceneMainMenu* scene = SceneMainMenu::instance;
    if (!scene) return;
    if (GameConfigButtons::IsSelected(btnSavedGame)) {
        // The button can be selected with no save behind it. The choice then falls back to
        // standard chess and no game starts, so the user sees the change before pressing PLAY
        // again.
        if (!SavedGamesDialog::selectedSavedGame) {
            rt::Debug::LogWarning("PVPSingleScreenDialog: saved game chosen without a save");
            BtnGameType_Click(0);
            return;
        }
        rt::Handle<PVPSingleScreenDialog> self(this);
        scene->DropTheCurtain([self] {
            // The selection is shared static state, so it is read again once the callback runs
            // rather than trusted from the check made at the click.
            std::shared_ptr<ISavedGame> save = SavedGamesDialog::selectedSavedGame;
            if (!save) {
                // Nothing to continue: no game, the dialog uncovered on standard chess.
                rt::Debug::LogWarning("PVPSingleScreenDialog: saved game chosen without a save");
                if (self) self->BtnGameType_Click(0);
                // The scene is looked up afresh, since the pointer taken at the click may no
                // longer be valid here.
                if (SceneMainMenu* s = SceneMainMenu::instance) s->RemoveTheCurtain(nullptr);
                return;
            }
            // A saved game passes its moves as PGN and no FEN, with each side's own remaining
            // time; a new game below passes a FEN, no PGN and the same time for both.
            StartGame(false, std::nullopt, save->GetPGN(), save->GetRemainingSecondsWhite(),
                      save->GetRemainingSecondsBlack(), save->GetIncrementTimerSeconds())
                .Detach();
        });
        // Leaves before the preferences are written, so continuing a save does not change the
        // remembered times.
        return;
    }
    const int minutes = OptionAt(Settings::INITIAL_TIMER_OPTIONS, ddInitialTimer);
    // The table holds minutes and the game takes seconds: 10 gives 600 for each side.
    const float seconds = static_cast<float>(minutes * 60);
    const int increment = OptionAt(Settings::INCREMENT_TIMER_OPTIONS, ddIncrementTimer);
    const bool isChess960 = GameConfigButtons::IsSelected(btnChess960);
    std::string fen = isChess960 ? ChessUtils::GenerateRandomChess960Fen() : std::string(ChessRules::DEFAULT_FEN);
    // The handicap is applied to the position already chosen, so it works on a Chess960 start as
    // well as on the standard one.
    fen = UIInteractionsMainMenu::GetHandicapFenIfSelected(whiteHandicapButtons.Get(), blackHandicapButtons.Get(), fen);
    // Stores the minutes and not the dropdown's index, since Open hands this number to
    // PopulateInitialTimerOptions as a time.
    rt::PlayerPrefs::SetInt("selectedTimerMinutes_pvpss_lastSelected", minutes);
    rt::PlayerPrefs::SetInt("selectedIncrementTimerSeconds_pvpss_lastSelected", increment);
    // Everything the start needs is captured by value, so the dialog may be gone by the time the
    // callback runs.
    scene->DropTheCurtain([isChess960, fen, seconds, increment] {
        StartGame(isChess960, fen, std::nullopt, seconds, seconds, increment).Detach();
    });
}

// Uses no state of the dialog, which is why the curtain's callbacks can call it without a handle
// to one.
rt::Task<> PVPSingleScreenDialog::StartGame(bool isChess960, std::optional<std::string> fen,
                                            std::optional<std::string> pgn, float whiteSeconds, float blackSeconds,
                                            int increment) {
    rt::Task<bool> start = GameData::StartPVPSingleScreen(isChess960, std::move(fen), std::move(pgn), whiteSeconds,
                                                          blackSeconds, increment);
    const bool started = co_await start;
    // Read after the wait, because the main menu may have been left meanwhile; with no scene there
    // is no curtain to lift and nothing more is done.
    SceneMainMenu* scene = SceneMainMenu::instance;
    if (!scene) co_return;
    if (!started) {
        rt::Debug::LogError("PVPSingleScreenDialog: the game did not start");
        // The curtain is told to lift before the message is shown, as it would otherwise stay down
        // after a failed start.
        scene->RemoveTheCurtain(nullptr);
        MessageDialog::ShowMessage(
            ChessUtils::GetLocalizedString("general.errors.unknown", "Something went wrong. Please try again."));
        co_return;
    }
    // On success the curtain is not lifted here; the menu stays covered while the play scene is
    // loaded.
    ChessUtils::LoadScenePlay(false);
}
