/*
 * Supplies menu texts by key, with built-in English as fallback. Get does the lookup; Bind
 * attaches a MenuText to a label, which Awake subscribes to string table changes so that Refresh
 * rewrites the label after each one.
 */
#include "ui/MenuText.h"

#include "core/ChessUtils_Text.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Label.h"

#include <array>
#include <utility>

namespace {

// So that a key is never what a person reads, even before the table has loaded.
constexpr std::array<std::pair<const char*, const char*>, 12> DEFAULTS{{
    {"common.gameConfig.timer.minutesPerPlayer", "{0} min"},
    {"main.btnDailyPuzzles", "DAILY PUZZLES"},
    {"main.btnPlayOnline", "PLAY ONLINE"},
    {"main.btnPlayWithAComputer", "PLAY THE COMPUTER"},
    {"main.btnPlayWithAFriend", "PLAY A FRIEND"},
    {"main.friend.btnHostGame", "HOST A GAME"},
    {"main.friend.btnJoinGame", "JOIN A GAME"},
    {"main.friend.btnPlayOnTheSameScreen", "SAME SCREEN"},
    {"main.puzzles.btnPlay", "PLAY"},
    {"main.puzzles.description", "There is a checkmate in {0:plural:1 move|{} moves}.\nYour goal is to find it."},
    {"main.puzzles.levelSlider.label", "LEVEL: {0}"},
    {"main.title", "Chess"},
}};

}  // namespace

std::optional<std::string> MenuText::Default(const std::string& key) {
    // The declared size of DEFAULTS must match its entries: a spare slot would hold null pointers,
    // which cannot be compared with a string.
    for (auto& [k, text] : DEFAULTS)
        if (key == k) return std::string(text);
    return std::nullopt;
}

std::string MenuText::Get(const std::string& key, const std::vector<rt::FormatArg>& args) {
    std::optional<std::string> fallback = Default(key);
    // Before the table has loaded the lookup gives "-": the English default reads better.
    if (!rt::Localization::IsReady() && fallback) return rt::Localization::Format("en", *fallback, args);
    // Also reached before the table has loaded when the key has no default.
    return ChessUtils::GetLocalizedString(key, fallback, args);
}

MenuText* MenuText::Bind(rt::Label* label, const std::string& key) {
    auto* text = label->GetSceneObject()->AddComponent<MenuText>();
    text->key = key;
    // Set here too, since a Refresh that ran before the key was assigned would have looked up an
    // unset key.
    label->SetText(Get(key));
    return text;
}

void MenuText::Awake() {
    rt::Handle<MenuText> self(this);
    KeepSubscription(rt::Localization::StringTableChanged().Subscribe([self] {
        if (self) self->Refresh();
    }));
    Refresh();
}

void MenuText::Refresh() {
    // No arguments are passed, so keys with placeholders, such as
    // "main.puzzles.levelSlider.label", need Get with values instead of Bind.
    if (auto* label = GetComponent<rt::Label>()) label->SetText(Get(key));
}
