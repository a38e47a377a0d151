/*
 * Turns a typed game code into a join request and reports how it went. A text change in the input
 * field clears the old status and, once the code has its full length, starts a detached coroutine
 * that awaits the network call. Several joins can be pending at once, so a reply is matched
 * against the text the field holds when it arrives. Callbacks and the coroutine keep a handle to
 * the dialog instead of a bare pointer, because the dialog may be destroyed while they wait.
 * Create must come before Init, which attaches the listener that Open and typing rely on.
 */
#include "dialogs/JoinGameDialog.h"

#include "core/ChessUtils_Text.h"
#include "core/GameData.h"
#include "core/Settings.h"
#include "dialogs/SocialDialogs_Layout.h"
#include "platform/Analytics.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "ui/DialogWidgets.h"
#include "ui/Theme.h"

namespace {
using Code = GameData::NetworkAPI::RESPONSE_CODE_GAMEDATA_JOIN;
constexpr const char* EVENT = "JoinGameDialog";
}  // namespace

JoinGameDialog::JoinFunction& JoinGameDialog::JoinFunctionForTests() {
    // Lives for the whole program and starts empty. RunJoin tests it for a target, so the real
    // network call is used until a function is assigned through the returned reference.
    static JoinFunction join;
    return join;
}

void JoinGameDialog::Init() {
    ModalDialog::Init();
    rt::Handle<JoinGameDialog> h(this);
    if (rt::InputField* field = inputGameCode.Get()) {
        // The limit equals the length that triggers a join, so the last character that fits is
        // also the one that starts the request.
        field->SetCharacterLimit(Settings::GAME_CODE_LENGTH);
        field->SetContentType(rt::ContentType::INTEGER_NUMBER);
        field->onValueChanged.AddListener([h](const std::string&) {
            if (h) h->OnInputGameCode_ValueChanged();
        });
    }
}

void JoinGameDialog::Open() {
    SocialDialogsLayout::RefreshTexts(GetSceneObject());
    if (rt::Label* status = txtStatus.Get()) status->SetText("");
    // Even if setting the text raises the change event, an empty text is short of the full length
    // and starts no join.
    if (rt::InputField* field = inputGameCode.Get()) field->SetText("");
    rt::Handle<JoinGameDialog> h(this);
    Show(
        [h]() -> rt::Task<> {
            // The landscape copy opens without focus in its field; the portrait copy gets it
            // straight away.
            if (h && !h->IsLandscapeCopy())
                if (rt::InputField* field = h->inputGameCode.Get()) field->Select();
            // Without this statement the lambda would contain no coroutine keyword and could not
            // produce its task.
            co_return;
        },
        []() -> rt::Task<> {
            // A half-joined game (awaiting its opponent, or watched before it started) is dropped.
            if (GameData::GetState() != GameStates::IN_PROGRESS) co_await GameData::Reset(std::nullopt, std::nullopt);
        },
        nullptr);
}

void JoinGameDialog::OnInputGameCode_ValueChanged() {
    if (rt::Label* status = txtStatus.Get()) status->SetText("");
    rt::InputField* field = inputGameCode.Get();
    // With a length of six, five digits do nothing and the sixth starts the join. Deleting that
    // digit and typing another starts a second join while the first may still be pending.
    if (field && static_cast<int>(field->text().size()) == Settings::GAME_CODE_LENGTH) JoinGame(field->text());
}

void JoinGameDialog::JoinGame(const std::string& gameCode1) { RunJoin(gameCode1).Detach(); }

// The code is taken by value because the coroutine outlives the call that started it, while the
// field's text can change during the wait.
rt::Task<> JoinGameDialog::RunJoin(std::string gameCode1) {
    if (rt::Button* close = btnClose.Get()) close->Select();
    SetStatus(ChessUtils::GetLocalizedString("dialogs.joinGame.loading", "Joining game..."), false);
    rt::Handle<JoinGameDialog> self(this);
    JoinFunction& scripted = JoinFunctionForTests();
    // Awaited outside any condition: the compiler mishandles an await inside one.
    rt::Task<JoinResult> join = scripted ? scripted(gameCode1) : GameData::NetworkAPI::JoinGame(gameCode1);
    JoinResult result = co_await std::move(join);
    // After the wait the dialog may be gone, so from here on members are reached through the
    // handle and not through this.
    if (!self) co_return;
    // The user has typed another code meanwhile: this reply is not about what the field shows.
    if (rt::InputField* field = self->inputGameCode.Get(); field && field->text() != gameCode1) co_return;
    const auto& [code, game] = result;
    const std::string errorCode = std::string("errorCode: ") + ToString(code);
    switch (code) {
        case Code::JOINED_AS_PLAYER:
            // A successful join as player should end the wait for an opponent. A game still
            // waiting means the host and the joining player are the same account, which is shown
            // as an error.
            if (game && game->gameState.state == GAME_STATES_SERVER::AWAITING_JOIN) {
                self->SetStatus(ChessUtils::GetLocalizedString(
                                    "dialogs.joinGame.errors.joiningOwnGame",
                                    "You are using the same account for hosting and joining the game. Please sign "
                                    "out and use a different account."),
                                true);
                Analytics::LogEvent(EVENT, errorCode);
            }
            break;
        // The loading text stays in place, as it does after a normal join as player.
        case Code::JOINED_AS_SPECTATOR: break;
        case Code::SPECTATORS_NOT_ALLOWED:
            self->SetStatus(ChessUtils::GetLocalizedString("dialogs.joinGame.errors.spectatorsNotAllowed",
                                                           "The game host has not allowed spectators for this game."),
                            true);
            Analytics::LogEvent(EVENT, errorCode);
            break;
        case Code::NETWORK_ERROR:
            self->SetStatus(ChessUtils::GetLocalizedString("general.errors.network", std::nullopt), true);
            Analytics::LogEvent(EVENT, errorCode);
            break;
        // Result codes without a case of their own end up here and are reported as a wrong code.
        default:
            self->SetStatus(
                ChessUtils::GetLocalizedString("dialogs.joinGame.errors.wrongCode", "The entered game code is wrong."),
                true);
            Analytics::LogEvent(EVENT, errorCode);
            break;
    }
}

void JoinGameDialog::SetStatus(const std::string& text, bool error) {
    rt::Label* status = txtStatus.Get();
    if (!status) return;
    status->SetText(text);
    // The theme's muted text and error colours are the overlay-text colours of the settings.
    status->color = error ? Theme::ERROR : Theme::TEXT_MUTED;
}

// Compares the reference resolution of the root canvas: 1920 by 1080 is landscape, 1080 by 1920 is
// not. A square resolution or a missing rect, canvas or scaler counts as not landscape, so Open
// then focuses the field.
bool JoinGameDialog::IsLandscapeCopy() const {
    if (rt::RectTransform* r = rt::RectOf(GetSceneObject()))
        if (rt::Canvas* root = r->RootCanvas())
            if (auto* s = root->GetComponent<rt::CanvasScaler>()) return s->referenceResolution.x > s->referenceResolution.y;
    return false;
}

JoinGameDialog* JoinGameDialog::Create(rt::SceneObject* layer, Game::DeviceOrientation orientation) {
    const bool landscape = orientation == Game::DeviceOrientation::Landscape;
    rt::SceneObject* root =
        DialogWidgets::CreateStretched(layer, landscape ? "Landscape Join Game Dialog" : "Portrait Join Game Dialog");
    auto* d = root->AddComponent<JoinGameDialog>();
    rt::SceneObject* bg = SocialDialogsLayout::BuildPanel(d, root, orientation, true);
    SocialDialogsLayout::BindText(SocialDialogsLayout::BuildText(bg, "Title", "", Theme::TEXT_HEADING),
                                  "dialogs.joinGame.title", "Enter the game code");
    d->inputGameCode = SocialDialogsLayout::BuildInputField(bg, "Input Game Code", rt::ContentType::INTEGER_NUMBER);
    rt::Label* status = SocialDialogsLayout::BuildText(bg, "Txt Status", "", Theme::TEXT_BODY);
    // The minimum height is set while the label is still empty; a body size of 40 gives 100 units.
    status->GetSceneObject()->AddComponent<rt::LayoutElement>()->minHeight = Theme::TEXT_BODY * 2.5f;
    d->txtStatus = status;
    return d;
}
