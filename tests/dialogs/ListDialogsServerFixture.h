// What the list-dialog tests against the local server share: the main menu loaded over the
// accounts fixture with the app's wall clock and time zone fixed, seeds of friends, saves,
// legacy save files and online games, and the steps a person takes in the dialogs.
#pragma once

#include "net/AccountsFixture.h"
#include "ui/MainMenuFixture.h"

#include "chess/Chess.h"
#include "chess/ChessRules.h"
#include "chess/UCIEngineFake.h"
#include "core/Animations.h"
#include "core/SavedGame.h"
#include "dialogs/FriendsDialog.h"
#include "dialogs/LeaderBoardDialog.h"
#include "dialogs/MyGamesDialog.h"
#include "dialogs/SavedGamesDialog.h"
#include "runtime/SceneManager.h"
#include "runtime/input/EventSystem.h"
#include "runtime/input/InputActions.h"
#include "runtime/input/InputSystem.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Toggle.h"
#include "runtime/ui/TextMeasure.h"
#include "runtime/ui/UISystem.h"
#include "ui/ContextMenu.h"
#include "ui/InputDialog.h"
#include "ui/MessageDialog.h"
#include "ui/PagePlayVSComputer.h"
#include "ui/SceneMainMenu.h"
#include "ui/SideMenuSceneMainMenu.h"
#include "ui/Theme.h"
#include "ui/UIInteractionsMainMenu.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

namespace lists_test {

using accounts_test::Json;
using Zandrovia::User;

// Drives the real main menu against the local server while the app's own time stands still. A test
// signs in and seeds its accounts, saves or games through server_, then calls LoadMenu and works
// the dialogs through the accessors built on Shown(). Seeded times are counted from now_, the
// moment the app's wall clock is fixed to, so a text such as "an hour ago" comes out the same on
// each run. Tweens move only when a helper advances the manual clock, whereas server replies take
// real time, which is why there is one helper for each and one for both together.
class ListDialogsServerTest : public accounts_test::AccountsFixture {
protected:
    // Virtual so that a derived fixture can load the menu at another size. SetUp calls it rather
    // than a constructor, so the override is the one that counts. The default is taller than wide,
    // which gives the portrait layout.
    virtual rt::Vector2 ScreenSize() { return {1080, 1920}; }

    void SetUp() override {
        AccountsFixture::SetUp();
        setenv("TZ", "UTC", 1);
        // setenv changes the environment alone; tzset makes the C library read TZ again, so later
        // local-time conversions use UTC.
        tzset();
        // Whole seconds, so that the app's now and UnixNow() are the same instant. A friend seeded
        // at -299 is then exactly 299 seconds old, with no fraction to tip a limit.
        now_ = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        // The lambda holds a copy of the time instead of this, so the clock does not depend on the
        // fixture object staying alive.
        ChessUtils::SetWallClock([now = now_] { return ChessUtils::DateTime(now); });
        rt::Screen::Reset();
        rt::Screen::SetSize(static_cast<int>(ScreenSize().x), static_cast<int>(ScreenSize().y));
        rt::EventSystem::Reset();
        mmtest::ResetMenuGlobals(engine);
        // Both are statics that outlive a test. They are cleared here and in TearDown, or a save
        // chosen in one test would still be chosen in the next.
        SavedGamesDialog::selectedSavedGame.reset();
        SavedGamesDialog::currentlyMarkedSavedGame.reset();
        rt::SceneManager::RegisterScene("MainMenu", [] { SceneMainMenu::BuildScene(); });
    }
    void TearDown() override {
        SavedGamesDialog::selectedSavedGame.reset();
        SavedGamesDialog::currentlyMarkedSavedGame.reset();
        rt::InputActions::RemoveAllHandlers();
        rt::EventSystem::Reset();
        AccountsFixture::TearDown();
        Game::ResetForTests();
    }

    // Compares the start counter with its value before the load, so a menu started by an earlier
    // load cannot satisfy the wait. As in the other void helpers, a failed ASSERT leaves only this
    // method, not the test that called it.
    void LoadMenu() {
        const int starts = SceneMainMenu::CntStarts();
        rt::SceneManager::LoadScene("MainMenu");
        ASSERT_TRUE(AwaitFrozen([starts] { return SceneMainMenu::CntStarts() > starts; }));
        Animate();
    }
    // The manual clock runs until no tween is left.
    void Animate() {
        // At most 600 steps of 10, so 6000 on the manual clock: a tween that never ends stops the
        // loop instead of hanging the test. The frame after it runs even when no tween was active.
        for (int i = 0; i < 600 && Animations::CntActiveAnimations() > 0; ++i) Advance(10);
        Frames(1);
    }
    // Real time for replies; frames (and tweens) run meanwhile.
    bool AwaitAnimated(const std::function<bool()>& condition, int realMs = 10000) {
        // The clock is moved inside the predicate, so each check advances the tweens by 10 and a
        // dialog can finish opening while its reply is still under way. realMs limits real time,
        // not the manual clock.
        return AwaitFrozen([&] {
            if (Animations::CntActiveAnimations() > 0) Advance(10);
            return condition();
        }, realMs);
    }

    // ---- the menu ----
    SceneMainMenu::Layout Shown() { return SceneMainMenu::instance->Current(); }
    SideMenuSceneMainMenu* SideMenu() { return Shown().sideMenu.Get(); }
    FriendsDialog* Friends() { return Shown().friendsDialog.Get(); }
    SavedGamesDialog* Saves() { return Shown().savedGamesDialog.Get(); }
    // Null when no dialog is shown and also when the topmost one is of another kind, so tests can
    // wait on it.
    static MessageDialog* Box() { return dynamic_cast<MessageDialog*>(Dialog::GetTopMostShownDialog()); }
    void CloseTop() {
        // The close task is detached, not awaited; Animate then runs the closing tween. With no
        // dialog shown there is nothing to close.
        if (Dialog* top = Dialog::GetTopMostShownDialog()) top->OnBtnClose_Clicked().Detach();
        Animate();
    }
    static std::string ButtonText(rt::Button* b) {
        rt::Label* l = b ? b->GetSceneObject()->GetComponentInChildren<rt::Label>(true) : nullptr;
        return l ? l->text() : "<none>";
    }
    static rt::Vector2 CenterOf(rt::SceneObject* o) { return mmtest::CenterOnScreen(o); }
    static void Click(rt::SceneObject* o) { rt::InputSystem::ClickAt(CenterOf(o)); }
    template <class T>
    static bool Active(const rt::Handle<T>& h) {
        return h && h->GetSceneObject()->ActiveInHierarchy();
    }

    // ---- friends ----
    // A friend of `me` last seen `seconds` from the app's now (negative: in the past).
    int AddFriend(int me, const std::string& name, int seconds) {
        // The account comes first because the friendship needs its id. With seconds = -360 the
        // friend was last online six minutes before the app's now, with +120 two minutes after it.
        const int id = SeedAccount({{"displayName", name}})["id"];
        server_.Control("POST", "/accounts/friends",
                        {{"a", me}, {"b", id}, {"lastOnline", UnixNow() + seconds}});
        return id;
    }
    bool AwaitRows(size_t n) {
        // Tests for equality, so a list that shows a friend twice runs into the time limit instead
        // of passing.
        return AwaitAnimated([&] { return Friends()->isShown && Friends()->Rows().size() == n; });
    }
    std::vector<std::string> FriendTexts() {
        std::vector<std::string> out;
        for (rt::SceneObject* row : Friends()->Rows())
            out.push_back(FriendsDialog::RowLabel(row, "txtFriendName")->text() + " | " +
                          FriendsDialog::RowLabel(row, "txtLastOnline")->text());
        return out;
    }
    rt::Button* RowButton(size_t i) { return Friends()->Rows().at(i)->GetComponent<rt::Button>(); }
    ContextMenu* Menu() { return Shown().contextMenu.Get(); }
    bool ContextMenuShown() { return Menu()->IsShown(); }
    std::vector<rt::Button*> ContextMenuButtons() {
        std::vector<rt::Button*> out;
        // Inactive children and children without a button are skipped, so the result holds just
        // the entries a person could click, in child order.
        for (rt::SceneObject* child : Menu()->contextMenuButtons->Children())
            if (child->ActiveSelf())
                if (auto* b = child->GetComponent<rt::Button>()) out.push_back(b);
        return out;
    }
    std::vector<std::string> ContextMenuTexts() {
        std::vector<std::string> out;
        for (rt::Button* b : ContextMenuButtons()) out.push_back(ButtonText(b));
        return out;
    }
    void ClickContextMenu(const std::string& text) {
        for (rt::Button* b : ContextMenuButtons())
            if (ButtonText(b) == text) {
                b->RaiseClick();
                Animate();
                // Leaves at once, since the click may change the menu whose buttons the loop is
                // walking.
                return;
            }
        ADD_FAILURE() << "no entry " << text;
    }
    InputDialog* Prompt() {
        InputDialog* p = Shown().inputDialog.Get();
        // Waits until the dialog has stopped moving, because Answer clicks at a screen position.
        // The result of the wait is ignored; the line below turns a prompt that never came into
        // null.
        AwaitAnimated([&] { return p->isShown && !p->IsAnimating(); }, 3000);
        return p->isShown ? p : nullptr;
    }
    void Answer(InputDialog* prompt, const std::string& text, bool ok) {
        ASSERT_NE(prompt, nullptr);
        // The field needs the focus before text is sent, or the input system has nowhere to put
        // it. An empty text sends no input and leaves the field as it was.
        prompt->inputField->ActivateInputField();
        if (!text.empty()) rt::InputSystem::Text(text);
        Click((ok ? prompt->btnOK : prompt->btnCancel)->GetSceneObject());
    }
    int SignInWith(const Json& account) {
        // Works on a copy, so the caller's account keeps no password. The account must hold an
        // email, which is read back for the sign-in.
        Json a = account;
        a["password"] = "pw-0ne!";
        const int id = SeedAccount(a)["id"];
        EXPECT_EQ(WaitFrozen(User::SignInWithPasswordAsync(a["email"], "pw-0ne!")), accounts_test::Code::OK);
        return id;
    }

    // ---- saved games ----
    // `n` server saves "s0".. of computer games at `level`, newest first, each a real position.
    void SeedSaves(int me, int n, int level) {
        Json saves = Json::array();
        // Each save is an hour older than the one before. With n = 4, s3 is three hours old and
        // the colours run b, w, w, b. The FEN is computed from the PGN, so the two agree.
        for (int i = 0; i < n; ++i) {
            const std::string pgn = i % 2 ? "1. e4 e5 2. Nf3 *" : "1. d4 d5 *";
            saves.push_back({{"gameUUID", "s" + std::to_string(i)}, {"userId", me}, {"label", "Game " + std::to_string(i)},
                             {"lastFEN", FenAfter(pgn)}, {"pgn", pgn}, {"aiLevel", level}, {"gameTypeId", 4},
                             {"userColor", i % 3 ? "w" : "b"}, {"moveTimes", "1000|2000"}, {"dateCreated", UnixNow() - 3600 * i}});
        }
        server_.Control("POST", "/accounts/saved-games", {{"userId", me}, {"savedGames", saves}});
    }
    std::filesystem::path LegacyFolder() const { return std::filesystem::path(DataDir()) / "saved-games"; }
    // A legacy save file, `ageSeconds` old.
    void WriteLegacy(const std::string& uid, int ageSeconds) {
        const std::string pgn = "1. c4 e5 *";
        const std::string text =
            Json{{"gameUID", uid}, {"pgn", pgn}, {"fen", FenAfter(pgn)}, {"userColor", "b"}, {"computerLevel", 3},
                 {"firstMoveTime", UnixNow() - ageSeconds}}
                .dump();
        // The record layout of the old saves: header, one length-prefixed string, end.
        std::vector<uint8_t> b = {0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 0x06, 1, 0, 0, 0};
        // Writes the length in groups of seven bits, lowest first, with the high bit set while
        // more follow. A length of 200 gives 0xC8 and then 0x01. The test stands inside the loop,
        // so even zero would write one byte.
        for (uint64_t n = text.size();; n >>= 7) {
            b.push_back(static_cast<uint8_t>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
            if (n <= 0x7F) break;
        }
        b.insert(b.end(), text.begin(), text.end());
        b.push_back(0x0B);
        std::filesystem::create_directories(LegacyFolder());
        const auto path = LegacyFolder() / (uid + ".save");
        // The temporary stream is closed at the end of this statement. The file time must be set
        // after that, as a later flush would replace it with the present.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(ageSeconds));
    }
    void OpenSavedGamesFromTheComputerPage() {
        // Raises the clicks on the buttons themselves, so it also works when the computer page is
        // already open, as on a second visit to the saves.
        Shown().pageMainBtnPlayWithAComputer->RaiseClick();
        Animate();
        Shown().pagePlayWithAComputer->btnSavedGame->RaiseClick();
        Animate();
        ASSERT_TRUE(Saves()->isShown);
    }
    bool AwaitSaves(size_t n) {
        return AwaitAnimated([&] { return Saves()->isShown && Saves()->Rows().size() == n; });
    }
    std::vector<std::string> SaveUuids() {
        std::vector<std::string> out;
        for (ListEntryGame* r : Saves()->Rows()) out.push_back(r->savedGame->GetGameUUID().value_or("?"));
        return out;
    }
    bool HasSave(const std::string& uuid) {
        for (const std::string& u : SaveUuids())
            if (u == uuid) return true;
        return false;
    }
    void ClickSave(const std::string& uuid) {
        // The return ends the search at the first match. A save without a UUID is an empty
        // optional and equals no text.
        for (ListEntryGame* r : Saves()->Rows())
            if (r->savedGame->GetGameUUID() == uuid) return r->containerButton->RaiseClick();
        ADD_FAILURE() << "no save " << uuid;
    }

    // ---- online games ----
    // `n` finished games of `me`, newest first, one a month back, results going round.
    void SeedOnlineGames(int me, int n) {
        Json games = Json::array();
        const char* results = "wbd-";
        for (int i = 0; i < n; ++i) {
            const std::string pgn = i % 2 ? "1. e4 c5 2. Nf3 d6 *" : "1. d4 Nf6 *";
            const bool white = i % 2 == 0;
            Json shortGame = {{"gameUUID", "o" + std::to_string(i)},
                              {"whiteUserId", white ? me : 900 + i},
                              {"blackUserId", white ? 900 + i : me},
                              {"result", std::string(1, results[i % 4])},
                              {"lastFen", FenAfter(pgn)},
                              {"cntMoves", 4},
                              {"gameType", "r"},
                              {"dateCreated", UnixNow() - 86400 * 30 * i},
                              {"whiteUserDisplayName", white ? "Me" : "<i>Opp " + std::to_string(i) + "</i>"},
                              {"blackUserDisplayName", white ? "<i>Opp " + std::to_string(i) + "</i>" : "Me"},
                              {"whitePVPRandomRating", 1500},
                              {"blackPVPRandomRating", 1600},
                              {"whiteUserCountryCode", "NO"},
                              {"blackUserCountryCode", "DE"}};
            // The full form is the list entry plus the moves and their times, so both describe the
            // same game.
            Json full = shortGame;
            full["pgn"] = pgn;
            full["moveTimes"] = "100|200";
            games.push_back({{"short", shortGame}, {"full", full}});
        }
        server_.Control("POST", "/accounts/online-games", {{"userId", me}, {"games", games}});
    }

    static std::string FenAfter(const std::string& pgn) {
        ChessRules rules;
        // EXPECT, since ASSERT cannot be used in a method that returns a value. A PGN that does
        // not load fails the test and names itself.
        EXPECT_TRUE(rules.load_pgn(pgn)) << pgn;
        return rules.generate_fen();
    }
    int64_t UnixNow() const { return std::chrono::duration_cast<std::chrono::seconds>(now_.time_since_epoch()).count(); }

    std::shared_ptr<UCIEngineFake> engine = std::make_shared<UCIEngineFake>();
    std::chrono::sys_seconds now_;
};

}  // namespace lists_test
