/*
 * Lets a player host a chess game, choose its settings and hand its code or an invitation to a
 * friend. Open hides the controls and starts Hosting, which connects, creates the game and then
 * reveals the panel with its starting choices. The settings handlers wrap a server call in a
 * closure and pass it to Send, and SendQueued runs the queue one call at a time. Closing empties
 * that queue, cancels the game and resets the shared GameData. The coroutines hold a handle to the
 * dialog and, after an await, compare their opening number with opening_ and closing_, because the
 * dialog may be gone, closing or reopened by then.
 */
#include "dialogs/HostGameDialog.h"

#include "chess/ChessRules.h"
#include "core/ChessUtils_Position.h"
#include "core/ChessUtils_Text.h"
#include "core/GameData.h"
#include "core/RemoteConfig.h"
#include "core/SavedGame.h"
#include "core/Settings.h"
#include "dialogs/FriendsDialog.h"
#include "dialogs/SavedGamesDialog.h"
#include "dialogs/SocialDialogs_Layout.h"
#include "net/APIv3.h"
#include "net/APIv5.h"
#include "net/APIv6.h"
#include "platform/Analytics.h"
#include "platform/NativeSharingDialog.h"
#include "runtime/Debug.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Toggle.h"
#include "runtime/ui/UIFactory.h"
#include "ui/ContextMenu.h"
#include "ui/DialogWidgets.h"
#include "ui/DropdownCustom.h"
#include "ui/GameConfigButtons.h"
#include "ui/MessageDialog.h"
#include "ui/SceneMainMenu.h"
#include "ui/Theme.h"
#include "ui/UIInteractionsMainMenu.h"

#include <algorithm>

namespace {

std::string L(const std::string& key, const std::optional<std::string>& fallback) {
    return ChessUtils::GetLocalizedString(key, fallback);
}

// Works on a copy of the test table and fills the empty entries with the real API calls, so a test
// may script just some of them. The copy also lets a coroutine keep its calls across awaits.
HostGameDialog::ServerCalls Calls() {
    HostGameDialog::ServerCalls c = HostGameDialog::ServerCallsForTests();
    if (!c.connect) c.connect = [] { return APIv6::Connect(); };
    // The game is created with fixed arguments; the panel's timer and spectator choice follow as
    // separate updates once Hosting has succeeded.
    if (!c.host) c.host = [] { return APIv3::HostGameAsync(false, 0, 0, "random"); };
    if (!c.cancel) c.cancel = [](std::string uuid) { return APIv5::HostGameCancel(std::move(uuid)); };
    if (!c.setTimer) c.setTimer = [](float w, float b, int inc) { return APIv3::SetGameTimerAsync(w, b, inc); };
    if (!c.setProperties)
        c.setProperties = [](float w, float b, int inc, std::string color, bool chess960, std::string fen) {
            return APIv3::SetGamePropertiesAsync(w, b, inc, std::move(color), chess960, std::move(fen));
        };
    if (!c.setGameType)
        c.setGameType = [](bool chess960, std::string fen) { return APIv3::SetGameTypeAsync(chess960, std::move(fen)); };
    if (!c.setHostColor) c.setHostColor = [](std::string color) { return APIv3::SetHostColorAsync(std::move(color)); };
    // The API reports success as 0, while the queue expects a bool, so the result is converted
    // here.
    if (!c.toggleSpectators)
        c.toggleSpectators = [](bool on) -> rt::Task<bool> { co_return co_await APIv3::ToggleSpectatorAccessAsync(on) == 0; };
    if (!c.invite)
        c.invite = [](HostGameDialog::Friend f, std::string code1, std::string code2) {
            return Zandrovia::User::InviteFriendToGame(std::move(f), std::move(code1), std::move(code2));
        };
    return c;
}

void SetActive(rt::Component* c, bool active) {
    if (c) c->GetSceneObject()->SetActive(active);
}
// The selection is read from the button's tag and not from a field, so code that needs the new
// choice must run after the button has been marked.
bool IsSelected(const rt::Handle<rt::Button>& b) { return b && b->GetSceneObject()->CompareTag("selected"); }
// False also when a parent is hidden, so a button inside a hidden dialog does not count.
bool IsActive(const rt::Handle<rt::Button>& b) { return b && b->GetSceneObject()->ActiveInHierarchy(); }

// Turns a dropdown index into its table value. A missing dropdown counts as index -1, and an index
// outside 0 to N-1 gives the fallback: with N = 4, index 3 reads the last entry and index 4 the
// fallback.
template <size_t N>
int Entry(const std::array<int, N>& table, const rt::Handle<DropdownCustom>& dd, int fallback) {
    const int i = dd ? dd->value() : -1;
    return i >= 0 && i < static_cast<int>(N) ? table[i] : fallback;
}

}  // namespace

// One table for the whole process, returned by reference: an entry set here stays in force for
// later calls until it is changed again.
HostGameDialog::ServerCalls& HostGameDialog::ServerCallsForTests() {
    static ServerCalls calls;
    return calls;
}

std::string HostGameDialog::FormatGameCode(const std::string& code) {
    // "123456" splits into "123" and "456" and gives "123 456"; "12345", "12a456" and an empty
    // code fail the test and come back unchanged.
    const bool sixDigits =
        code.size() == 6 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
    return sixDigits ? code.substr(0, 3) + " " + code.substr(3) : code;
}

std::string HostGameDialog::InvitationErrorKey(const std::string& errorCode) {
    // The code becomes part of a localization key, so it must be 1 to 64 ASCII letters, digits or
    // underscores. "not_found" is appended to the prefix, while "a.b" or an empty code gives the
    // general key; a dot would otherwise reach into another level of keys.
    const bool plain = !errorCode.empty() && errorCode.size() <= 64 &&
                       std::all_of(errorCode.begin(), errorCode.end(), [](char c) {
                           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
                       });
    return plain ? "dialogs.hostGame.sendInvitation.error." + errorCode : "general.errors.unknown";
}

void HostGameDialog::CloseShown() {
    SceneMainMenu* menu = SceneMainMenu::instance;
    if (!menu) return;
    // Both orientations have their own copy of the dialog, so both are tested. The close coroutine
    // is detached, which means it may still be running when this returns.
    for (auto* l : {&menu->dialogsPortrait, &menu->dialogsLandscape})
        if (HostGameDialog* d = l->hostGameDialog.Get(); d && d->isShown) d->OnBtnClose_Clicked().Detach();
}

void HostGameDialog::Init() {
    ModalDialog::Init();
    // Copies the settings group's handles so that the handlers can use them directly. Without a
    // group they keep their earlier values, which is why later code tests them for null.
    if (GameConfigButtons* g = gameConfigButtons.Get()) {
        ddInitialTimer = g->ddInitialTimer;
        ddIncrementTimer = g->ddIncrementTimer;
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
    // Must follow the copying above: a handle that is still empty here gets no listener.
    AddEventListeners();
}

void HostGameDialog::AddEventListeners() {
    // The listeners capture this handle instead of a raw pointer and test it on each event, since
    // a button event may arrive after the dialog is gone.
    rt::Handle<HostGameDialog> h(this);
    auto on = [h](const rt::Handle<rt::Button>& b, std::function<void(HostGameDialog*)> fn) {
        if (rt::Button* button = b.Get())
            button->onClick.AddListener([h, fn] {
                if (h) fn(h.Get());
            });
    };
    // In the calls below, the numbers are the codes the handlers switch on: game type 0 standard,
    // 1 Chess960, 2 saved game; colour 0 white, 1 black, 2 random. True means the click is also
    // sent to the server.
    on(btnActivateGame, [](HostGameDialog* d) { d->OnBtnActivateGame_Clicked(); });
    on(btnInvite, [](HostGameDialog* d) { d->OnBtnInvite_Clicked(); });
    for (auto* dd : {&ddInitialTimer, &ddIncrementTimer})
        if (DropdownCustom* d = dd->Get())
            d->onValueChanged.AddListener([h](int i) {
                if (h) h->DDTimer_OnValueChanged(i);
            });
    on(btnStandardChess, [](HostGameDialog* d) { d->BtnGameType_Click(0, true); });
    on(btnChess960, [](HostGameDialog* d) { d->BtnGameType_Click(1, true); });
    on(btnSavedGame, [](HostGameDialog* d) { d->BtnGameType_Click(2, true); });
    on(btnPlayWhite, [](HostGameDialog* d) { d->BtnOurColor_Click(0, true); });
    on(btnPlayBlack, [](HostGameDialog* d) { d->BtnOurColor_Click(1, true); });
    on(btnPlayRandom, [](HostGameDialog* d) { d->BtnOurColor_Click(2, true); });
    for (auto [parent, color] :
         {std::pair{whiteHandicapButtons, PieceColors::WHITE}, std::pair{blackHandicapButtons, PieceColors::BLACK}}) {
        if (!parent) continue;
        // The handicap buttons are found by walking the group's children, so a new button placed
        // directly in the group is wired without a change here. Children without a button are
        // skipped.
        for (rt::SceneObject* child : parent->Children()) {
            auto* button = child->GetComponent<rt::Button>();
            if (!button) continue;
            rt::Handle<rt::Button> clicked(button);
            const PieceColors side = color;
            button->onClick.AddListener([h, side, clicked] {
                if (h && clicked) h->BtnHandicap_Click(side, clicked.Get(), true);
            });
        }
    }
    if (rt::Toggle* t = cbAllowSpectators.Get())
        t->onValueChanged.AddListener([h](bool on) {
            if (h) h->CBAllowSpectators_OnValueChanged(on);
        });
}

void HostGameDialog::FocusOnDefaultButton() {
    ModalDialog::FocusOnDefaultButton();
    rt::SceneObject* container = GetContainer();
    if (!container || !container->ActiveInHierarchy()) return;
    // The activate button comes first; Hosting and OnFriendPicked show either it or the invite
    // button, not both.
    if (IsActive(btnActivateGame)) btnActivateGame->Select();
    else if (IsActive(btnInvite)) btnInvite->Select();
}

void HostGameDialog::Open(Friend friendToInvite_, ChessUtils::Callback onDialogCloseStartedCallback) {
    // A second call while the dialog is visible or moving is ignored, and its friend and callback
    // are dropped.
    if (isShown || isAnimating) return;
    // The new number makes coroutines of earlier openings stale. If opening 1 is still waiting for
    // the connection when the dialog is closed and reopened, closing_ is false again, but 1 no
    // longer equals 2, so the old one stops.
    const int opening = ++opening_;
    closing_ = false;
    updates_.clear();
    friendToInvite = std::move(friendToInvite_);
    // The controls stay hidden until Hosting has a game, because their handlers send updates for a
    // game that must already exist.
    if (GameConfigButtons* g = gameConfigButtons.Get()) g->GetSceneObject()->SetActive(false);
    SetActive(btnActivateGame.Get(), false);
    SetActive(txtGameCode.Get(), false);
    SetActive(btnInvite.Get(), false);
    SetActive(cbAllowSpectators.Get(), false);
    if (rt::Label* code = txtGameCode.Get()) code->SetText("");
    Say(L("dialogs.hostGame.preparingGame", "Preparing the game, hold on..."));
    SocialDialogsLayout::RefreshTexts(GetSceneObject());
    if (GameConfigButtons* g = gameConfigButtons.Get()) {
        g->RefreshTexts();
        // Starts from the values DDTimer_OnValueChanged stored last time, or 10 minutes with no
        // increment on first use.
        g->PopulateInitialTimerOptions(rt::PlayerPrefs::GetInt(PREF_TIMER_MINUTES, 10));
        g->PopulateIncrementTimerOptions(rt::PlayerPrefs::GetInt(PREF_INCREMENT_SECONDS, 0));
    }
    rt::Handle<HostGameDialog> h(this);
    // The first callback detaches Hosting, so it finishes without waiting for the network. The
    // second awaits Closing, so whoever awaits it also waits for the cancel call.
    Show(
        [h, opening]() -> rt::Task<> {
            if (h) h->Hosting(opening).Detach();
            co_return;
        },
        [h, onDialogCloseStartedCallback]() -> rt::Task<> {
            if (h) co_await h->Closing(onDialogCloseStartedCallback);
        },
        nullptr);
}

void HostGameDialog::Say(const std::string& text) {
    if (rt::Label* l = label1.Get()) l->SetText(text);
}

rt::Task<> HostGameDialog::Hosting(int opening) {
    rt::Handle<HostGameDialog> self(this);
    if (!RemoteConfig::Get_enableHostingNewGames()) {
        Say(L("general.errors.hostingNewGamesDisabled", std::nullopt));
        co_return;
    }
    // Keeps the screen on while the player waits for the friend; Closing gives control back to the
    // system setting.
    rt::Screen::SetSleepTimeout(rt::SleepTimeout::NEVER_SLEEP);
    ServerCalls calls = Calls();
    const bool connected = co_await calls.connect();
    // This check follows each await in this method: the handle is tested first, as reading a
    // member of a destroyed dialog would be invalid.
    if (!self || !self->IsCurrentOpening(opening)) co_return;
    if (!connected) {
        self->Say(L("general.errors.network", std::nullopt));
        co_return;
    }
    // A result of 0 means the game was created; other values lead to the network error below.
    const int hosted = co_await calls.host();
    if (!self || !self->IsCurrentOpening(opening)) {
        // Hosted once closing had begun (the closing steps read the game before it existed):
        // this game is nobody's, so it goes too.
        if (hosted == 0) {
            // Copied before the cancel call, because the stored UUID can change while that call is
            // awaited.
            const std::optional<std::string> uuid = GameData::GetGameUUID();
            if (uuid) {
                const bool cancelled = co_await calls.cancel(*uuid);
                if (!cancelled) rt::Debug::LogError("cannot cancel host game! " + *uuid);
            }
            // Resets only while GameData still holds the same UUID. If a newer opening has hosted
            // its own game in the meantime, the values differ and that game's data is left alone.
            if (GameData::GetGameUUID() == uuid) co_await GameData::Reset(std::nullopt, std::nullopt);
        }
        co_return;
    }
    if (hosted != 0) {
        self->Say(L("general.errors.network", std::nullopt));
        co_return;
    }
    // With a friend chosen beforehand, the player sets up the game and then sends the invitation;
    // otherwise the code is shown at once and a friend can still be picked later.
    if (self->friendToInvite) {
        SetActive(self->btnActivateGame.Get(), true);
        SetActive(self->txtGameCode.Get(), false);
        SetActive(self->btnInvite.Get(), false);
        self->Say(L("dialogs.hostGame.setUpThenClick", "Set up the game, then click the button below."));
    } else {
        SetActive(self->btnActivateGame.Get(), false);
        SetActive(self->txtGameCode.Get(), true);
        SetActive(self->btnInvite.Get(), true);
        self->Say(L("dialogs.hostGame.giveThisCode", "Give this code to your friend,\nso they can join the game:"));
        if (rt::Label* code = self->txtGameCode.Get())
            code->SetText(FormatGameCode(GameData::GetGameCode1().value_or("")));
    }
    if (GameConfigButtons* g = self->gameConfigButtons.Get()) g->GetSceneObject()->SetActive(true);
    SetActive(self->cbAllowSpectators.Get(), true);
    // Raises the dropdown's own event with its current value, so the listener sends the
    // preselected timer to the new game. Without a dropdown the handler is called directly; it
    // ignores the index, so 0 is as good as another.
    if (DropdownCustom* dd = self->ddInitialTimer.Get()) dd->onValueChanged.Invoke(dd->value());
    else self->DDTimer_OnValueChanged(0);
    // These calls pass false, so they mark the buttons and send nothing. The panel therefore
    // relies on the new game already being standard chess with a random colour and no handicap.
    self->BtnGameType_Click(0, false);
    self->BtnOurColor_Click(2, false);
    self->BtnHandicap_Click(PieceColors::WHITE, self->btnDisableWhiteHandicap.Get(), false);
    self->BtnHandicap_Click(PieceColors::BLACK, self->btnDisableBlackHandicap.Get(), false);
    if (rt::Toggle* t = self->cbAllowSpectators.Get()) {
        // Setting the toggle silently and then calling the handler sends one update whether or not
        // the toggle was already on; a plain assignment could send none or two.
        t->SetIsOnWithoutNotify(true);
        self->CBAllowSpectators_OnValueChanged(true);
    }
    self->FocusOnDefaultButton();
}

int HostGameDialog::SelectedMinutes() const {
    return Entry(Settings::INITIAL_TIMER_OPTIONS, ddInitialTimer, Settings::INITIAL_TIMER_OPTIONS.front());
}
int HostGameDialog::SelectedIncrement() const {
    return Entry(Settings::INCREMENT_TIMER_OPTIONS, ddIncrementTimer, Settings::INCREMENT_TIMER_OPTIONS.front());
}
std::string HostGameDialog::SelectedHostColor() const {
    if (IsSelected(btnPlayRandom)) return "random";
    if (IsSelected(btnPlayWhite)) return "white";
    if (IsSelected(btnPlayBlack)) return "black";
    return "random";
}
// Each Chess960 call draws a new random position, so a caller must ask once and reuse the string.
// The handicap groups are read here too, so a clicked handicap button has to be marked first.
std::string HostGameDialog::StartFen(bool chess960) const {
    const std::string fen = chess960 ? ChessUtils::GenerateRandomChess960Fen() : ChessRules::DEFAULT_FEN;
    return UIInteractionsMainMenu::GetHandicapFenIfSelected(whiteHandicapButtons.Get(), blackHandicapButtons.Get(), fen);
}

void HostGameDialog::Send(std::function<rt::Task<bool>()> update) {
    updates_.push_back(std::move(update));
    // One running SendQueued is enough: while sending_ is true, the new entry is picked up by the
    // loop already under way. A second loop would put two calls in flight and break the click
    // order.
    if (!sending_) SendQueued(opening_).Detach();
}

rt::Task<> HostGameDialog::SendQueued(int opening) {
    rt::Handle<HostGameDialog> self(this);
    sending_ = true;
    // Stops when the dialog is gone, a newer opening has begun or nothing is left. The handle is
    // tested again on each round because the await below may outlive the dialog.
    while (self && self->opening_ == opening && !self->updates_.empty()) {
        // Moved into the coroutine's frame before the entry is popped. Open and Closing may clear
        // updates_ during the await, and a coroutine lambda reads its captures from the closure,
        // so the closure must outlive the call.
        std::function<rt::Task<bool>()> next = std::move(self->updates_.front());
        self->updates_.pop_front();
        rt::Task<bool> sent = next();
        // The result is not used: an update that failed does not hold back the ones behind it.
        co_await std::move(sent);
    }
    // Example: opening 1 awaits a call while opening 2 queues a timer update. Send sees sending_
    // true and starts nothing, the loop ends because 1 differs from 2, and the restart below
    // delivers the update.
    if (self) {
        self->sending_ = false;
        // Updates of a newer opening that queued while an old one was on its way.
        if (!self->updates_.empty()) self->SendQueued(self->opening_).Detach();
    }
}

// Serves both dropdowns, so it ignores the index it is given and reads the two current values.
void HostGameDialog::DDTimer_OnValueChanged(int) {
    const int minutes = SelectedMinutes();
    const int increment = SelectedIncrement();
    // Stores the minutes and seconds themselves, not list positions, so a changed option table
    // does not alter what a stored number means.
    rt::PlayerPrefs::SetInt(PREF_TIMER_MINUTES, minutes);
    rt::PlayerPrefs::SetInt(PREF_INCREMENT_SECONDS, increment);
    auto setTimer = Calls().setTimer;
    // Both sides get the same clock, converted to seconds: 10 minutes become 600 for White and 600
    // for Black. The closure holds plain copies, so a later change in the panel cannot alter an
    // update that is waiting.
    Send([setTimer, minutes, increment] { return setTimer(minutes * 60.0f, minutes * 60.0f, increment); });
}

void HostGameDialog::BtnGameType_Click(int gameType, bool updateServer) {
    // A saved game changes nothing yet; the button is marked when a game is picked, so cancelling
    // the list leaves the current choice as it was.
    if (gameType == 2) {
        rt::Handle<HostGameDialog> h(this);
        SavedGamesDialog::Open([h](std::shared_ptr<ISavedGame> save) {
            if (h) h->OnSavedGamesDialogResponse(std::move(save));
        });
        return;
    }
    if (btnPlayWhite)
        UIInteractionsMainMenu::ToggleButtonsInteractability(btnPlayWhite->GetSceneObject()->Parent(), true);
    // Releases the handicap buttons and, below, the clocks that OnSavedGamesDialogResponse locks.
    UIInteractionsMainMenu::ToggleButtonsInteractability(whiteHandicapButtons.Get(), true);
    UIInteractionsMainMenu::ToggleButtonsInteractability(blackHandicapButtons.Get(), true);
    if (ddInitialTimer) ddInitialTimer->SetInteractable(true);
    if (ddIncrementTimer) ddIncrementTimer->SetInteractable(true);
    // Sends clocks, colour, variant and position together, because a saved game chosen earlier may
    // have replaced them all on the server. The position is built once, outside the closure, so it
    // is fixed at the time of the click.
    if (updateServer) {
        const std::string fen = StartFen(gameType == 1);
        auto set = Calls().setProperties;
        const float seconds = SelectedMinutes() * 60.0f;
        const int increment = SelectedIncrement();
        const std::string color = SelectedHostColor();
        const bool chess960 = gameType == 1;
        Send([set, seconds, increment, color, chess960, fen] { return set(seconds, seconds, increment, color, chess960, fen); });
    }
    UIInteractionsMainMenu::MarkSelectedButton(gameType == 1 ? btnChess960.Get() : btnStandardChess.Get());
}

void HostGameDialog::OnSavedGamesDialogResponse(std::shared_ptr<ISavedGame> save) {
    if (!save) {
        // No game was picked. If a saved game was the current choice, a raised click on standard
        // chess runs the normal path, which unlocks the settings and updates the server; otherwise
        // the earlier choice stays.
        if (IsSelected(btnSavedGame) && btnStandardChess) btnStandardChess->RaiseClick();
        return;
    }
    UIInteractionsMainMenu::MarkSelectedButton(btnSavedGame.Get());
    // Handicaps are cleared by marking alone, as the position sent at the end replaces the whole
    // starting position.
    UIInteractionsMainMenu::MarkSelectedButton(btnDisableWhiteHandicap.Get());
    UIInteractionsMainMenu::MarkSelectedButton(btnDisableBlackHandicap.Get());
    UIInteractionsMainMenu::ToggleButtonsInteractability(whiteHandicapButtons.Get(), false);
    UIInteractionsMainMenu::ToggleButtonsInteractability(blackHandicapButtons.Get(), false);
    if (ddInitialTimer) ddInitialTimer->SetInteractable(false);
    if (ddIncrementTimer) ddIncrementTimer->SetInteractable(false);
    const bool white = save->GetOurColor() == PieceColors::WHITE;
    // Marks the colour without sending it, because the update below already carries it.
    BtnOurColor_Click(white ? 0 : 1, false);
    auto set = Calls().setProperties;
    // The two clocks are taken separately, since a game in progress seldom has equal times left;
    // the panel's own timer gives both sides the same.
    const float w = save->GetRemainingSecondsWhite(), b = save->GetRemainingSecondsBlack();
    const int increment = save->GetIncrementTimerSeconds();
    // A save without a last position starts from the standard one.
    const std::string fen = save->GetLastFEN().value_or(ChessRules::DEFAULT_FEN);
    Send([set, w, b, increment, white, fen] { return set(w, b, increment, white ? "white" : "black", false, fen); });
}

void HostGameDialog::BtnOurColor_Click(int ourColor, bool updateServer) {
    static const char* const NAMES[] = {"white", "black", "random"};
    // Guards the two tables below and above, which share one order: white, black, random.
    if (ourColor < 0 || ourColor > 2) return;
    if (updateServer) {
        auto set = Calls().setHostColor;
        const std::string color = NAMES[ourColor];
        Send([set, color] { return set(color); });
    }
    const rt::Handle<rt::Button>* buttons[] = {&btnPlayWhite, &btnPlayBlack, &btnPlayRandom};
    UIInteractionsMainMenu::MarkSelectedButton(buttons[ourColor]->Get());
}

void HostGameDialog::BtnHandicap_Click(PieceColors color, rt::Button* clickedButton, bool updateServer) {
    if (!clickedButton) return;
    // Marked before StartFen runs, so that the position reflects this click.
    UIInteractionsMainMenu::MarkSelectedButton(clickedButton);
    const bool chess960 = IsSelected(btnChess960);
    const std::string fen = StartFen(chess960);
    if (updateServer) {
        auto set = Calls().setGameType;
        Send([set, chess960, fen] { return set(chess960, fen); });
    }
    // A "no handicap" button ends here. This also stops the recursion: choosing a piece for White
    // raises Black's disable button, whose listener re-enters this method, sends a position with
    // White's handicap alone and returns at this line.
    if (clickedButton == btnDisableWhiteHandicap.Get() || clickedButton == btnDisableBlackHandicap.Get()) return;
    // At most one side plays without a piece: the other side's choice is cleared (and sent).
    rt::Button* other = color == PieceColors::WHITE ? btnDisableBlackHandicap.Get() : btnDisableWhiteHandicap.Get();
    if (other) other->RaiseClick();
    // Puts the focus back on the button the player chose, after the click raised on the other
    // side.
    clickedButton->Select();
}

void HostGameDialog::CBAllowSpectators_OnValueChanged(bool isChecked) {
    auto toggle = Calls().toggleSpectators;
    Send([toggle, isChecked] { return toggle(isChecked); });
}

void HostGameDialog::OnBtnInvite_Clicked() {
    // On TV the choice of sharing method is skipped and the friends list opens directly.
    if (Game::IsRunningOnTV()) {
        OpenFriendsDialog();
        return;
    }
    SceneMainMenu* menu = SceneMainMenu::instance;
    ContextMenu* context = menu ? menu->Current().contextMenu.Get() : nullptr;
    if (!context) return;
    rt::Handle<HostGameDialog> h(this);
    // Labels and actions are matched by position, so both lists must keep the same order.
    context->Show({L("dialogs.hostGame.share.instantMessage", "INSTANT MESSAGE"),
                   L("dialogs.hostGame.share.pushNotification", "PUSH NOTIFICATION")},
                  {[] {
                       NativeSharingDialog::ShareText(FormatGameCode(GameData::GetGameCode1().value_or("")), true, "");
                       Analytics::LogEvent("HostGameOverlay", "share-gamecode-native");
                   },
                   [h] {
                       if (h) h->OpenFriendsDialog();
                       Analytics::LogEvent("HostGameOverlay", "share-gamecode-pn");
                   }});
}

void HostGameDialog::OpenFriendsDialog() {
    SceneMainMenu* menu = SceneMainMenu::instance;
    FriendsDialog* friends = menu ? menu->Current().friendsDialog.Get() : nullptr;
    if (!friends) return;
    rt::Handle<HostGameDialog> h(this);
    rt::Handle<FriendsDialog> list(friends);
    // The friends list is closed before the pick is handled. Each dialog has its own handle, as
    // either may be gone when the callback comes.
    friends->Open([h, list](Friend picked) {
        if (list) list->OnBtnClose_Clicked().Detach();
        if (h) h->OnFriendPicked(std::move(picked));
    });
}

void HostGameDialog::OnFriendPicked(Friend picked) {
    // The game already exists at this point; the pick is just remembered, and the invitation goes
    // out when the activate button is pressed.
    friendToInvite = std::move(picked);
    Say(L("dialogs.hostGame.setUpThenClick", std::nullopt));
    SetActive(btnActivateGame.Get(), true);
    SetActive(txtGameCode.Get(), false);
    SetActive(btnInvite.Get(), false);
}

// Passes the opening number at the time of the click, so a late answer cannot touch a dialog that
// has since been reopened.
void HostGameDialog::OnBtnActivateGame_Clicked() { SendInvitation(opening_).Detach(); }

rt::Task<> HostGameDialog::SendInvitation(int opening) {
    rt::Handle<HostGameDialog> self(this);
    // Hidden before the call starts, so a second press cannot send a second invitation. The
    // settings go too, which keeps the game as it was when the friend was invited.
    SetActive(btnActivateGame.Get(), false);
    if (GameConfigButtons* g = gameConfigButtons.Get()) g->GetSceneObject()->SetActive(false);
    SetActive(cbAllowSpectators.Get(), false);
    FocusOnDefaultButton();
    Say(L("dialogs.hostGame.sendingInvitation", "Sending invitation..."));
    rt::Task<Zandrovia::User::Result> invite =
        Calls().invite(friendToInvite, GameData::GetGameCode1().value_or(""), GameData::GetGameCode2().value_or(""));
    const Zandrovia::User::Result result = co_await std::move(invite);
    if (!self || !self->IsCurrentOpening(opening)) co_return;
    // On success the dialog stays open and waits for the friend; closing it now would cancel the
    // game.
    if (result.first) {
        self->Say(L("dialogs.hostGame.invitationSent", "Invitation sent,\nwaiting for your friend to join..."));
        co_return;
    }
    // A missing error code becomes an empty string, for which InvitationErrorKey gives the general
    // key. The dialog then closes, which also cancels the game.
    MessageDialog::ShowMessage(L(InvitationErrorKey(result.second.value_or("")), std::nullopt));
    co_await self->OnBtnClose_Clicked();
}

rt::Task<> HostGameDialog::Closing(ChessUtils::Callback onCloseStarted) {
    // Set before the first await, so a Hosting call still in progress sees it at its next check
    // and cancels the game it has just created.
    closing_ = true;
    // Settings not yet sent are dropped, as the game is about to be cancelled; a call already in
    // flight runs to its end.
    updates_.clear();
    ServerCalls calls = Calls();
    const std::optional<std::string> uuid = GameData::GetGameUUID();
    // Empty when no game has been hosted yet, in which case there is nothing to cancel here.
    if (uuid) {
        const bool cancelled = co_await calls.cancel(*uuid);
        if (!cancelled) rt::Debug::LogError("cannot cancel host game! " + GameData::GetGameUUID().value_or(""));
    }
    // The await above leaves time for another game to be stored, so the data is reset only if the
    // UUID is unchanged.
    if (GameData::GetGameUUID() == uuid) co_await GameData::Reset(std::nullopt, std::nullopt);
    Game::ClearNetworkConnectionProblems();
    rt::Screen::SetSleepTimeout(rt::SleepTimeout::SYSTEM_SETTING);
    // Runs after the cancel call and the reset, so the callback finds the old game's data already
    // cleared.
    if (onCloseStarted) onCloseStarted();
}

HostGameDialog* HostGameDialog::Create(rt::SceneObject* layer, Game::DeviceOrientation orientation) {
    using namespace DialogWidgets;
    const bool landscape = orientation == Game::DeviceOrientation::Landscape;
    rt::SceneObject* root = CreateStretched(layer, landscape ? "Landscape Host Game Dialog" : "Portrait Host Game Dialog");
    auto* d = root->AddComponent<HostGameDialog>();
    rt::SceneObject* bg = SocialDialogsLayout::BuildPanel(d, root, orientation, true);
    // Landscape: code, status and the buttons beside the settings; portrait: one column.
    const float sideWidth =
        landscape ? Theme::SETUP_SIDE_WIDTH_LANDSCAPE - Theme::SPACING_XL : Theme::SETUP_WIDTH_PORTRAIT - 2 * Theme::DIALOG_PADDING;
    const float choicesWidth = landscape ? Theme::SETUP_CHOICES_WIDTH_LANDSCAPE : sideWidth;
    // In landscape the width is the sum of both columns, the gap between them and the padding on
    // either side. In portrait it works the other way round: the panel is fixed and the column is
    // what remains inside the padding.
    const float panelWidth = landscape ? sideWidth + choicesWidth + Theme::SPACING_L + 2 * Theme::DIALOG_PADDING
                                       : Theme::SETUP_WIDTH_PORTRAIT;
    rt::RectOf(bg)->SetSizeDelta({panelWidth, 400});
    auto* column = bg->GetComponent<rt::VerticalLayoutGroup>();
    column->spacing = Theme::SPACING_M;
    // The close icon sits in the top-right corner, above the first row.
    column->padding.top = Theme::ICON_BUTTON_SIZE + Theme::SPACING_XS;
    // In portrait both names point to the panel itself, so the widgets below stack in the order
    // they are created; landscape replaces them with two columns.
    rt::SceneObject* side = bg;
    rt::SceneObject* choices = bg;
    if (landscape) {
        rt::SceneObject* columns = CreateRect(bg, "Columns", {panelWidth - 2 * Theme::DIALOG_PADDING, 0});
        auto* hz = columns->AddComponent<rt::HorizontalLayoutGroup>();
        hz->spacing = Theme::SPACING_L;
        // Without this the layout would share out spare width and the columns would lose the
        // widths computed above.
        hz->childForceExpandWidth = false;
        hz->childForceExpandHeight = false;
        hz->childAlignment = rt::TextAnchor::UPPER_CENTER;
        // Within this block the name hides the outer layout group pointer of the same name.
        auto column = [&](const char* name, float width) {
            rt::SceneObject* c = CreateRect(columns, name, {width, 0});
            auto* e = c->AddComponent<rt::LayoutElement>();
            e->preferredWidth = width;
            auto* v = c->AddComponent<rt::VerticalLayoutGroup>();
            v->spacing = Theme::SPACING_M;
            v->childForceExpandHeight = false;
            v->childAlignment = rt::TextAnchor::UPPER_CENTER;
            return c;
        };
        side = column("Side", sideWidth);
        choices = column("Choices", choicesWidth);
    }
    rt::Label* status = SocialDialogsLayout::BuildText(side, "Label1", "", Theme::TEXT_BODY);
    status->color = Theme::TEXT_MUTED;
    // Reserves room for two lines, as some messages contain a line break; the rows below then do
    // not jump when the text changes.
    status->GetSceneObject()->AddComponent<rt::LayoutElement>()->minHeight = Theme::TEXT_BODY * 2.5f;
    d->label1 = status;
    rt::Label* code = SocialDialogsLayout::BuildText(side, "Txt Game Code", "", Theme::TEXT_TITLE * 1.5f);
    code->color = Theme::ACCENT;
    code->GetSceneObject()->AddComponent<rt::LayoutElement>()->minHeight = Theme::TEXT_TITLE * 2;
    d->txtGameCode = code;
    d->btnInvite = SocialDialogsLayout::BuildButton(side, "Btn Invite", "dialogs.hostGame.btnInvite", "INVITE A FRIEND", true);
    d->btnActivateGame = SocialDialogsLayout::BuildButton(side, "Btn Activate Game", "dialogs.hostGame.btnActivateGame",
                                                          "SEND INVITATION", true);

    GameConfigButtons::BuildOptions options;
    options.orientation = orientation;
    options.width = choicesWidth;
    options.withColourButtons = true;
    // In landscape the clock goes into the side column, which is why its width is given separately
    // from that of the choices.
    options.clockParent = landscape ? side : nullptr;
    options.clockWidth = sideWidth;
    GameConfigButtons* group = GameConfigButtons::Build(choices, options);
    // Init copies the button and dropdown handles from this group, so it must be set before Init
    // reads it.
    d->gameConfigButtons = group;

    rt::Toggle* t = rt::UIFactory::CreateToggle(side, "CB Allow Spectators",
                                                L("dialogs.hostGame.allowSpectators", "Allow spectators"),
                                                {sideWidth, Theme::BUTTON_HEIGHT});
    if (auto* box = t->GetSceneObject()->Find("Background"))
        if (auto* img = box->GetComponent<rt::Image>()) img->color = Theme::UNTINTED;
    if (auto* check = t->GetSceneObject()->Find("Background/Checkmark"))
        if (auto* img = check->GetComponent<rt::Image>()) img->color = Theme::ACCENT;
    if (auto* label = t->GetSceneObject()->Find("Label"))
        if (auto* l = label->GetComponent<rt::Label>()) {
            l->color = Theme::TEXT;
            l->SetFontSize(Theme::TEXT_BODY);
            SocialDialogsLayout::BindText(l, "dialogs.hostGame.allowSpectators", "Allow spectators");
        }
    t->colors.normalColor = Theme::BUTTON;
    t->colors.highlightedColor = t->colors.selectedColor = Theme::BUTTON_HIGHLIGHTED;
    t->colors.pressedColor = Theme::BUTTON_PRESSED;
    t->colors.disabledColor = Theme::BUTTON_DISABLED;
    auto* e = t->GetSceneObject()->AddComponent<rt::LayoutElement>();
    e->preferredWidth = sideWidth;
    e->preferredHeight = Theme::BUTTON_HEIGHT;
    DialogWidgets::AddFocusRing(t);
    d->cbAllowSpectators = t;

    // Arrow keys: the settings rows in order, then the clock, the spectators and the buttons.
    std::vector<std::vector<rt::Selectable*>> rows = group->ChoiceRows();
    rows.push_back({group->ddInitialTimer.Get(), group->ddIncrementTimer.Get()});
    rows.push_back({t});
    // Inserting at the front gives the final order: invite, activate, the choice rows, the clock,
    // the spectators. The two buttons have a row each because they are not shown together.
    rows.insert(rows.begin(), {d->btnInvite.Get()});
    rows.insert(rows.begin() + 1, {d->btnActivateGame.Get()});
    GameConfigButtons::LinkRows(rows);
    return d;
}
