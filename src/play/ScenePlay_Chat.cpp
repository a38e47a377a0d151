// The chat of an online game: the log of both orientations, author headings, the unread badge,
// opening and closing the overlay and sending. Every line and name from outside goes into the
// log's markup escaped, so a peer can never restyle the log.
#include "play/ScenePlay.h"

#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "net/UserPublic.h"
#include "play/ChatOverlay.h"
#include "runtime/Async.h"
#include "runtime/Debug.h"
#include "runtime/Dispatcher.h"
#include "runtime/SceneObject.h"
#include "runtime/input/EventSystem.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/RichText.h"
#include "runtime/ui/ScrollRect.h"

#include <algorithm>

namespace {

const char* StyleFor(ScenePlay::ChatMessageType type) {
    switch (type) {
        case ScenePlay::ChatMessageType::OWN: return "ChatOwn";
        case ScenePlay::ChatMessageType::OTHERS: return "ChatOthers";
        case ScenePlay::ChatMessageType::SYSTEM: break;
    }
    return "ChatSystem";
}

// The text is escaped but the style name is not, so pass constants such as those of StyleFor,
// never a string from a peer.
std::string Styled(const char* style, const std::string& text) {
    return std::string("<style=\"") + style + "\">" + rt::RichText::Escape(text) + "</style>";
}

// Selected and clicked as a person would, so typing goes on in it.
void FocusForTyping(rt::InputField* field) {
    // A field in a hidden layer is left alone, so a caller may pass the copies of both
    // orientations and only the shown one is selected.
    if (!field || !field->GetSceneObject()->ActiveInHierarchy()) return;
    rt::EventSystem::SetSelectedGameObject(field->GetSceneObject());
    field->ActivateInputField();
}

}  // namespace

// Only the ID of the given user is used; the name comes from the matching record in GameData,
// searched as white, then black, then spectators. A record whose name equals the localized guest
// name counts as unnamed and gets its role instead, so a guest with the white pieces reads WHITE,
// and an ID found nowhere reads Spectator.
std::string ScenePlay::GetChatUserDisplayName(const std::shared_ptr<Zandrovia::PlayerUserPublic>& user) {
    if (!user) return ChessUtils::GetLocalizedString("general.user.guest", "guest");
    const std::string guest = ChessUtils::GetLocalizedString("general.user.guest", std::nullopt);
    auto named = [&guest](const GameData::PlayerPtr& u) { return u && u->GetDisplayName() != guest; };
    const GameData::PlayerPtr white = GameData::GetWhiteUser();
    const GameData::PlayerPtr black = GameData::GetBlackUser();
    if (white && white->GetID() == user->GetID())
        return named(white) ? white->GetDisplayName() : ChessUtils::GetLocalizedString("chat.user.white", "WHITE");
    if (black && black->GetID() == user->GetID())
        return named(black) ? black->GetDisplayName() : ChessUtils::GetLocalizedString("chat.user.black", "BLACK");
    const GameData::PlayerPtr spectator = GameData::GetSpectatorById(user->GetID());
    return named(spectator) ? spectator->GetDisplayName()
                            : ChessUtils::GetLocalizedString("chat.user.spectator", "Spectator");
}

// Appends one line to the kept log and to the labels that exist. The UUID must be that of the
// current game, so a line arriving late from another game is dropped.
void ScenePlay::PostChatMessage(const std::string& gameUUID, const std::string& message, ChatMessageType messageType,
                                std::shared_ptr<Zandrovia::PlayerUserPublic> authorUser, int messageId) {
    const std::optional<std::string>& current = GameData::GetGameUUID();
    if (gameUUID.empty() || !current || *current != gameUUID) {
        rt::Debug::LogError("PostChatMessage for a wrong game UUID: " + gameUUID);
        return;
    }
    // An ID of -1 means that there is none: such lines are neither checked nor remembered. Other
    // IDs are recorded before the line is shown, so a second delivery of the same message stops
    // here.
    if (messageId != -1) {
        const std::vector<int32_t>& shown = GameData::GetShownChatMessageIds();
        if (std::find(shown.begin(), shown.end(), messageId) != shown.end()) {
            rt::Debug::LogError("PostChatMessage already added: " + std::to_string(messageId));
            return;
        }
        GameData::AddShownChatMessageIds(messageId);
    }
    // A line without an author counts as author 0. With spectators present, a line of user 7, then
    // one without an author, then another of user 7 gives the last one a new heading.
    const int authorId = authorUser ? authorUser->GetID() : 0;
    // A change of type puts an extra line break first. After an OWN line, another OWN line gets
    // one break and an OTHERS line two, hence a blank line between them; a heading adds two more
    // breaks before the author's name.
    std::string entry = messageType == previousChatMessageType ? "" : "\n";
    if (messageType == ChatMessageType::OTHERS && !GameData::GetSpectators().empty() &&
        authorId != previousChatMessageAuthorUserId)
        entry += "\n\n" + Styled("UserChatStart", GetChatUserDisplayName(authorUser));
    entry += "\n" + Styled(StyleFor(messageType), message);
    chatLog_ += entry;
    if (portrait_chatText) ChatOverlay::AppendEntry(portrait_chatText.Get(), entry);
    if (landscape_chatText && !Game::IsVRPlatform()) ChatOverlay::AppendEntry(landscape_chatText.Get(), entry);
    ScrollChatAndCount(messageType, startGeneration).Detach();
    // Updated last, because the breaks and the heading above compare with the line before this
    // one.
    previousChatMessageType = messageType;
    previousChatMessageAuthorUserId = authorId;
}

rt::Task<> ScenePlay::ScrollChatAndCount(ChatMessageType type, uint64_t generation) {
    // Taken before the wait, since the scene may be destroyed during the 50 ms; after it the scene
    // is reached through self, not through this.
    rt::Handle<ScenePlay> self(this);
    co_await rt::Delay(50);
    // A line of a closed scene or of a game since replaced is neither scrolled nor counted.
    if (!StillCurrent(self, generation)) co_return;
    self->ScrollChatToEnd();
    // Checked after the wait, so a chat opened in the meantime adds nothing to the badge; our own
    // lines never count.
    if (!self->IsChatOpen() && type != ChatMessageType::OWN)
        self->UpdateCntUnreadChatMessages(self->cntUnreadChatMessages + 1);
}

void ScenePlay::ScrollChatToEnd() {
    for (auto& scroll : {portrait_chatScroll, landscape_chatScroll}) {
        if (!scroll) continue;
        // A hidden overlay has not followed its log; its layout is brought up to date first.
        if (scroll->GetSceneObject()->ActiveInHierarchy())
            rt::LayoutRebuilder::ForceRebuildLayoutImmediate(scroll->GetSceneObject()->GetComponent<rt::RectTransform>());
        scroll->SetNormalizedPosition({0, 0});
    }
}

bool ScenePlay::IsChatOpen() const {
    return (portrait_chatOverlay && portrait_chatOverlay->ActiveSelf()) ||
           (landscape_chatOverlay && landscape_chatOverlay->ActiveSelf());
}

void ScenePlay::ClearChatMessages() {
    chatLog_.clear();
    for (auto& log : {portrait_chatText, landscape_chatText})
        if (log) ChatOverlay::ClearEntries(log.Get());
    UpdateCntUnreadChatMessages(0);
}

void ScenePlay::UpdateCntUnreadChatMessages(int cnt) {
    cntUnreadChatMessages = cnt;
    for (auto& badge : {portrait_txtChatUnread, landscape_txtChatUnread}) {
        if (!badge) continue;
        badge->SetText(std::to_string(cnt));
        // The label's parent is switched, not the label alone, so at 0 the whole badge goes.
        if (rt::SceneObject* image = badge->GetSceneObject()->Parent()) image->SetActive(cnt != 0);
    }
}

void ScenePlay::ToggleChat() {
    const bool open = !(portrait_chatOverlay && portrait_chatOverlay->ActiveSelf());
    for (auto& overlay : {portrait_chatOverlay, landscape_chatOverlay})
        if (overlay) overlay->SetActive(open);
    ActivateUIMode(open, false);
    if (!open) {
        MakeSureSquareIsSelectedIfNeeded();
        return;
    }
    // Only the copy in the shown layer can take the typing.
    for (auto& input : {portrait_chatInput, landscape_chatInput}) FocusForTyping(input.Get());
    ScrollChatToEnd();
    UpdateCntUnreadChatMessages(0);
}

void ScenePlay::SubmitChat(rt::InputField* field) {
    if (!field || field->text().empty()) return;
    const std::string text = field->text();
    field->SetText("");
    const std::optional<std::string>& uuid = GameData::GetGameUUID();
    // The lambda captures nothing and takes its values as parameters: those are copied into the
    // coroutine and outlive the call, while captures would go with the temporary lambda at the end
    // of the statement.
    [](std::string gameUUID, std::string line, rt::Handle<rt::InputField> input) -> rt::Task<> {
        const bool sent = co_await ScenePlay::Online().postChatMessage(std::move(gameUUID), line);
        // A failed post gives the line back, unless another has been typed meanwhile.
        if (!sent && input && input->text().empty()) input->SetText(line);
    }(uuid.value_or(""), text, rt::Handle<rt::InputField>(field)).Detach();
    if (Game::IsVRPlatform()) return;
    // The field ends its edit after the submit; typing goes on in it from the next frame.
    rt::Dispatcher::Enqueue([input = rt::Handle<rt::InputField>(field)] { FocusForTyping(input.Get()); });
}
