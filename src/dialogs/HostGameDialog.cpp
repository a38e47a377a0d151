#include "dialogs/HostGameDialog.h"

#include "core/ChessUtils_Text.h"
#include "core/GameData.h"
#include "core/RemoteConfig.h"
#include "core/Settings.h"
#include "dialogs/SocialDialogs_Layout.h"
#include "net/APIv3.h"
#include "net/APIv5.h"
#include "net/APIv6.h"
#include "runtime/Debug.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/Toggle.h"
#include "runtime/ui/UIFactory.h"
#include "ui/DialogWidgets.h"
#include "ui/Theme.h"

#include <algorithm>

namespace {

HostGameDialog::ServerCalls Calls() {
    HostGameDialog::ServerCalls c = HostGameDialog::ServerCallsForTests();
    if (!c.connect) c.connect = [] { return APIv6::Connect(); };
    if (!c.host) c.host = [] { return APIv3::HostGameAsync(false, 0, 0, "random"); };
    if (!c.cancel) c.cancel = [](std::string uuid) { return APIv5::HostGameCancel(std::move(uuid)); };
    if (!c.setTimer)
        c.setTimer = [](float w, float b, int inc) { APIv3::SetGameTimerAsync(w, b, inc).Detach(); };
    if (!c.toggleSpectators) c.toggleSpectators = [](bool on) { APIv3::ToggleSpectatorAccessAsync(on).Detach(); };
    return c;
}

template <size_t N>
int InTableOrFirst(const std::array<int, N>& table, int value) {
    return std::find(table.begin(), table.end(), value) != table.end() ? value : table.front();
}

void SetActive(rt::Component* c, bool active) {
    if (c) c->GetSceneObject()->SetActive(active);
}

}  // namespace

HostGameDialog::ServerCalls& HostGameDialog::ServerCallsForTests() {
    static ServerCalls calls;
    return calls;
}

std::string HostGameDialog::FormatGameCode(const std::string& code) {
    const bool sixDigits = code.size() == 6 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
    return sixDigits ? code.substr(0, 3) + " " + code.substr(3) : code;
}

void HostGameDialog::Init() {
    ModalDialog::Init();
    rt::Handle<HostGameDialog> h(this);
    if (rt::Toggle* t = cbAllowSpectators.Get())
        t->onValueChanged.AddListener([h](bool on) {
            if (h) h->CBAllowSpectators_OnValueChanged(on);
        });
}

void HostGameDialog::Open(ChessUtils::Callback onDialogCloseStartedCallback) {
    if (isShown || isAnimating) return;
    const int opening = ++opening_;
    closing_ = false;
    SetActive(txtGameCode.Get(), false);
    SetActive(cbAllowSpectators.Get(), false);
    if (rt::Label* code = txtGameCode.Get()) code->SetText("");
    if (rt::Label* l = label1.Get())
        l->SetText(ChessUtils::GetLocalizedString("dialogs.hostGame.preparingGame", "Preparing the game, hold on..."));
    rt::Handle<HostGameDialog> h(this);
    Show([h, opening]() -> rt::Task<> {
            if (h) h->Hosting(opening).Detach();
            co_return;
        },
         [h, onDialogCloseStartedCallback]() -> rt::Task<> {
             if (h) co_await h->Closing(onDialogCloseStartedCallback);
         },
         nullptr);
}

rt::Task<> HostGameDialog::Hosting(int opening) {
    rt::Handle<HostGameDialog> self(this);
    auto say = [self](const std::string& text) {
        if (self)
            if (rt::Label* l = self->label1.Get()) l->SetText(text);
    };
    if (!RemoteConfig::Get_enableHostingNewGames()) {
        say(ChessUtils::GetLocalizedString("general.errors.hostingNewGamesDisabled", std::nullopt));
        co_return;
    }
    rt::Screen::SetSleepTimeout(rt::SleepTimeout::NEVER_SLEEP);
    ServerCalls calls = Calls();
    const bool connected = co_await calls.connect();
    if (!self || !self->IsCurrentOpening(opening)) co_return;
    if (!connected) {
        say(ChessUtils::GetLocalizedString("general.errors.network", std::nullopt));
        co_return;
    }
    const int hosted = co_await calls.host();
    if (!self || !self->IsCurrentOpening(opening)) {
        // Hosted once closing had begun (the closing steps read the game before it existed):
        // this game is nobody's, so it goes too.
        if (hosted == 0) {
            const std::optional<std::string> uuid = GameData::GetGameUUID();
            if (uuid) {
                const bool cancelled = co_await calls.cancel(*uuid);
                if (!cancelled) rt::Debug::LogError("cannot cancel host game! " + *uuid);
            }
            if (GameData::GetGameUUID() == uuid) co_await GameData::Reset(std::nullopt, std::nullopt);
        }
        co_return;
    }
    if (hosted != 0) {
        say(ChessUtils::GetLocalizedString("general.errors.network", std::nullopt));
        co_return;
    }
    say(ChessUtils::GetLocalizedString("dialogs.hostGame.giveThisCode",
                                       "Give this code to your friend,\nso they can join the game:"));
    if (rt::Label* code = txtGameCode.Get()) code->SetText(FormatGameCode(GameData::GetGameCode1().value_or("")));
    SetActive(txtGameCode.Get(), true);
    SetActive(cbAllowSpectators.Get(), true);
    SendTimer();
    if (rt::Toggle* t = cbAllowSpectators.Get()) {
        t->SetIsOnWithoutNotify(true);
        CBAllowSpectators_OnValueChanged(true);
    }
    FocusOnDefaultButton();
}

void HostGameDialog::SendTimer() {
    const int minutes = InTableOrFirst(Settings::INITIAL_TIMER_OPTIONS, rt::PlayerPrefs::GetInt(PREF_TIMER_MINUTES, 10));
    const int increment =
        InTableOrFirst(Settings::INCREMENT_TIMER_OPTIONS, rt::PlayerPrefs::GetInt(PREF_INCREMENT_SECONDS, 0));
    rt::PlayerPrefs::SetInt(PREF_TIMER_MINUTES, minutes);
    rt::PlayerPrefs::SetInt(PREF_INCREMENT_SECONDS, increment);
    Calls().setTimer(minutes * 60.0f, minutes * 60.0f, increment);
}

void HostGameDialog::CBAllowSpectators_OnValueChanged(bool isChecked) { Calls().toggleSpectators(isChecked); }

rt::Task<> HostGameDialog::Closing(ChessUtils::Callback onCloseStarted) {
    closing_ = true;
    ServerCalls calls = Calls();
    const std::optional<std::string> uuid = GameData::GetGameUUID();
    if (uuid) {
        const bool cancelled = co_await calls.cancel(*uuid);
        if (!cancelled) rt::Debug::LogError("cannot cancel host game! " + GameData::GetGameUUID().value_or(""));
    }
    if (GameData::GetGameUUID() == uuid) co_await GameData::Reset(std::nullopt, std::nullopt);
    Game::ClearNetworkConnectionProblems();
    rt::Screen::SetSleepTimeout(rt::SleepTimeout::SYSTEM_SETTING);
    if (onCloseStarted) onCloseStarted();
}

HostGameDialog* HostGameDialog::Create(rt::SceneObject* layer, Game::DeviceOrientation orientation) {
    const bool landscape = orientation == Game::DeviceOrientation::Landscape;
    rt::SceneObject* root =
        DialogWidgets::CreateStretched(layer, landscape ? "Landscape Host Game Dialog" : "Portrait Host Game Dialog");
    auto* d = root->AddComponent<HostGameDialog>();
    rt::SceneObject* bg = SocialDialogsLayout::BuildPanel(d, root, orientation, true);
    rt::Label* status = SocialDialogsLayout::BuildText(bg, "Label1", "", Theme::TEXT_BODY);
    status->color = Theme::TEXT_MUTED;
    status->GetSceneObject()->AddComponent<rt::LayoutElement>()->minHeight = Theme::TEXT_BODY * 2.5f;
    d->label1 = status;
    rt::Label* code = SocialDialogsLayout::BuildText(bg, "Txt Game Code", "", Theme::TEXT_TITLE * 1.5f);
    code->color = Theme::ACCENT;
    code->GetSceneObject()->AddComponent<rt::LayoutElement>()->minHeight = Theme::TEXT_TITLE * 2;
    d->txtGameCode = code;
    const float width = (landscape ? Theme::DIALOG_WIDTH_LANDSCAPE : Theme::DIALOG_WIDTH_PORTRAIT) - 2 * Theme::DIALOG_PADDING;
    rt::Toggle* t = rt::UIFactory::CreateToggle(
        bg, "CB Allow Spectators",
        ChessUtils::GetLocalizedString("dialogs.hostGame.allowSpectators", "Allow spectators"), {width, Theme::BUTTON_HEIGHT});
    if (auto* box = t->GetSceneObject()->Find("Background"))
        if (auto* img = box->GetComponent<rt::Image>()) img->color = Theme::UNTINTED;
    if (auto* check = t->GetSceneObject()->Find("Background/Checkmark"))
        if (auto* img = check->GetComponent<rt::Image>()) img->color = Theme::ACCENT;
    if (auto* label = t->GetSceneObject()->Find("Label"))
        if (auto* l = label->GetComponent<rt::Label>()) {
            l->color = Theme::TEXT;
            l->SetFontSize(Theme::TEXT_BODY);
        }
    t->colors.normalColor = Theme::BUTTON;
    t->colors.highlightedColor = t->colors.selectedColor = Theme::BUTTON_HIGHLIGHTED;
    t->colors.pressedColor = Theme::BUTTON_PRESSED;
    t->colors.disabledColor = Theme::BUTTON_DISABLED;
    auto* e = t->GetSceneObject()->AddComponent<rt::LayoutElement>();
    e->preferredWidth = width;
    e->preferredHeight = Theme::BUTTON_HEIGHT;
    DialogWidgets::AddFocusRing(t);
    d->cbAllowSpectators = t;
    return d;
}
