// The saved-games dialog against scripted sources: server saves then legacy ones, the opponent
// texts by game type (a computer level outside the table included), Load and close handing the
// save to the caller, the loaded save marked again, deleting, paging and stale answers.
#include <gtest/gtest.h>

#include "DialogTestScenes.h"
#include "chess/Chess.h"
#include "chess/ChessRules.h"
#include "core/ChessUtils_Text.h"
#include "core/SavedGame.h"
#include "dialogs/SavedGamesDialog.h"
#include "play/Chessboard2D.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Selectable.h"
#include "ui/MainMenuDialogs.h"
#include "ui/MessageDialog.h"

#include <cstdlib>
#include <ctime>
#include <deque>

namespace {

using dialogtest::DialogFixture;
using Page = std::pair<std::optional<std::vector<SavedGame>>, int32_t>;
using Json = nlohmann::json;

// Builds the save through SavedGame::FromJSON, the parser itself, from a full set of default
// fields. If parsing fails, the expectation records it with the JSON text and an empty save is
// returned, so the calling test runs on.
SavedGame Server(const std::string& uuid, GAME_TYPES_SERVER type = GAME_TYPES_SERVER::PVE, Json extra = Json::object()) {
    Json j = {{"gameUUID", uuid},  {"userId", 1},  {"label", "label " + uuid}, {"lastFEN", ChessRules::DEFAULT_FEN},
              {"pgn", "*"},        {"aiLevel", 3}, {"gameTypeId", static_cast<int>(type)}, {"userColor", "w"},
              {"dateCreated", 1767000000}};
    // Extra keys overwrite the defaults, so {"aiLevel", nullptr} replaces the 3 with a JSON null
    // instead of removing the key.
    for (auto& [k, v] : extra.items()) j[k] = v;
    auto g = SavedGame::FromJSON(j);
    EXPECT_TRUE(g) << j.dump();
    return g ? *g : SavedGame{};
}
// The ids run on from first: Servers(3, 9) gives s9, s10 and s11, which is what a second page
// holds after nine saves on the first.
std::vector<SavedGame> Servers(int n, int first = 0) {
    std::vector<SavedGame> out;
    for (int i = 0; i < n; ++i) out.push_back(Server("s" + std::to_string(first + i)));
    return out;
}
SavedGameOffline Legacy(const std::string& uid) {
    return SavedGameOffline(Json{{"gameUID", uid}, {"pgn", "1. e4 *"}, {"fen", ChessRules::DEFAULT_FEN}, {"userColor", "b"}});
}

// One page request the dialog has made. Its answer stays pending until a test completes it, so a
// test can look at the dialog while it waits and can answer requests out of order.
struct Request {
    int page, pageSize;
    rt::TaskCompletionSource<Page> answer;
};

// Swaps the dialog's three static hooks for scripted ones. Page requests queue up in requests,
// legacy saves come from offline, and deletes are written to deleted and wait on deleteAnswer.
class SavedGamesDialogTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        setenv("TZ", "UTC", 1);
        // Makes the C library read the changed TZ. The expected row date is written in UTC and
        // would otherwise depend on the machine's zone.
        tzset();
        ChessUtils::SetWallClock([] { return ChessUtils::UnixTimestampToDateTime(1798545600); });  // 2026-12-29
        menu = LoadMainMenu();
        ASSERT_NE(menu, nullptr);
        // The hooks are static and outlive the fixture, while the replacements below capture this.
        // The originals are kept here so that TearDown can put them back before the captured
        // pointer goes stale.
        savedPages = SavedGamesDialog::GetSavedGames();
        savedOffline = SavedGamesDialog::GetSavedGamesOffline();
        savedDelete = SavedGamesDialog::DeleteSavedGame();
        SavedGamesDialog::GetSavedGames() = [this](int page, int size) {
            requests.push_back({page, size, {}});
            return requests.back().answer.GetTask();
        };
        SavedGamesDialog::GetSavedGamesOffline() = [this] { return offline; };
        // All deletes in a test share the one deleteAnswer, so a test can script a single outcome,
        // true or false.
        SavedGamesDialog::DeleteSavedGame() = [this](std::shared_ptr<ISavedGame> save) {
            deleted.push_back(save);
            return deleteAnswer.GetTask();
        };
        // The last loaded save is static too. Left over from another test, it could get a row
        // marked as soon as a page arrives.
        SavedGamesDialog::selectedSavedGame.reset();
        dialog = SavedGamesDialog::Create(menu->portrait.root.Get(), false);
        dialog->Init();
    }
    void TearDown() override {
        SavedGamesDialog::GetSavedGames() = savedPages;
        SavedGamesDialog::GetSavedGamesOffline() = savedOffline;
        SavedGamesDialog::DeleteSavedGame() = savedDelete;
        SavedGamesDialog::selectedSavedGame.reset();
        SavedGamesDialog::currentlyMarkedSavedGame.reset();
        ChessUtils::SetWallClock(nullptr);
        DialogFixture::TearDown();
    }
    // Opens with a close callback that writes down what it was handed.
    void Open() {
        // After this the page request is queued but unanswered, so the list is still empty. A test
        // has to call Answer before it reads server rows.
        dialog->Open(nullptr, [this](std::shared_ptr<ISavedGame> save) { handed.push_back(save); });
        Settle();
    }
    // The index is the order in which the requests were made, counted from 0 over the whole test,
    // reopenings included. A missing request makes at() throw instead of reading past the end.
    void Answer(size_t i, Page p) {
        requests.at(i).answer.SetResult(std::move(p));
        Settle();
    }
    std::vector<std::string> Uuids() {
        std::vector<std::string> out;
        for (ListEntryGame* r : dialog->Rows()) out.push_back(r->savedGame->GetGameUUID().value_or("?"));
        return out;
    }
    // Null when no dialog is shown or when the topmost one is not a message box, so it also tells
    // whether a question or an error is up.
    static MessageDialog* Box() { return dynamic_cast<MessageDialog*>(Dialog::GetTopMostShownDialog()); }
    // Counts the previewed pieces: 32 for the starting position that the server saves carry, 0
    // without a board or once the preview has been emptied.
    size_t Pieces() { return dialog->chessboard ? dialog->chessboard->pieces.size() : 0; }

    dialogtest::TestSceneMainMenu* menu = nullptr;
    SavedGamesDialog* dialog = nullptr;
    SavedGamesDialog::PageRequest savedPages;
    SavedGamesDialog::OfflineRead savedOffline;
    SavedGamesDialog::DeleteRequest savedDelete;
    std::deque<Request> requests;
    std::vector<SavedGameOffline> offline;
    std::vector<std::shared_ptr<ISavedGame>> deleted;
    rt::TaskCompletionSource<bool> deleteAnswer;
    std::vector<std::shared_ptr<ISavedGame>> handed;
};

// With room for nine rows, four server saves leave space and the two legacy ones follow, six rows
// in all. Nine server saves fill the page, so d0 and d1 do not appear.
TEST_F(SavedGamesDialogTest, LegacySavesFollowTheServerSavesOnlyOnAPageThatIsNotFull) {
    offline = {Legacy("d0"), Legacy("d1")};
    struct Case {
        int server;
        std::vector<std::string> rows;
    };
    for (const Case& c : {Case{4, {"s0", "s1", "s2", "s3", "d0", "d1"}},
                          Case{9, {"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8"}}}) {
        SCOPED_TRACE(c.server);
        Open();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().page, 1);
        ASSERT_EQ(requests.back().pageSize, 9) << "nine rows of 120 in the portrait viewport";
        EXPECT_FALSE(dialog->txtPageNumber->GetSceneObject()->ActiveSelf()) << "hidden until a page came";
        // The second value is the server's total over all pages, not the size of this page. The
        // loop reuses one dialog, so the newest request is index 0 in the first pass and 1 in the
        // second.
        Answer(requests.size() - 1, {Servers(c.server), c.server});
        EXPECT_EQ(Uuids(), c.rows);
        EXPECT_EQ(dialog->totalPages, 1) << "legacy saves add no page";
        EXPECT_EQ(dialog->txtPageNumber->text(), "Page 1 of 1");
        EXPECT_FALSE(dialog->btnNextPage->interactable());
        EXPECT_FALSE(dialog->btnPreviousPage->interactable());
        auto rows = dialog->Rows();
        ListEntryGame* last = rows.back();
        if (c.server == 4) {
            EXPECT_EQ(last->txtLabel->text(), "Offline");
            EXPECT_EQ(last->txtOpponentName->text(), "");
            EXPECT_FALSE(last->opponentCountryFlag->GetSceneObject()->ActiveSelf());
        }
        EXPECT_TRUE(rows.front()->separator->ActiveSelf()) << "every separator as the template has it";
        EXPECT_TRUE(last->separator->ActiveSelf());
        // Closing has to empty the list, or the second pass would start with the rows of the
        // first.
        dialog->OnBtnClose_Clicked().Detach();
        Settle();
        EXPECT_TRUE(dialog->Rows().empty());
    }
}

TEST_F(SavedGamesDialogTest, OpponentTextsByGameTypeWithTheComputerLevelKeptInRange) {
    const auto& ratings = Chess::Chess::LEVEL_TO_RATING_MAPPING;
    // Levels are shown from 1 but the table starts at 0, so level 1 takes ratings[0] and level 20
    // takes ratings[19]. The cases expect 0, -3 and null to become 1, and 21 to become 20.
    auto level = [&](int shown) {
        return "AI level " + std::to_string(shown) + " <b>(" + std::to_string(ratings[shown - 1]) + ")</b>";
    };
    // User 1 plays white, so the opponent is the black side: rating 1234 and not 1400, with a flag
    // for DE. Each '<' in the name must come out as "<lt>", so that a player's name cannot act as
    // markup in the label.
    Json opponent = {{"userColor", "w"},       {"whiteUserId", 1},          {"whitePVPRandomRating", 1400},
                     {"blackUserId", 2},       {"blackUserDisplayName", "<i>eve</i>"}, {"blackPVPRandomRating", 1234},
                     {"blackUserCountryCode", "DE"}};
    struct Case {
        SavedGame save;
        std::string text;
        bool flag;
    };
    std::vector<Case> cases = {
        {Server("pve5", GAME_TYPES_SERVER::PVE, {{"aiLevel", 5}}), level(5), false},
        {Server("pve0", GAME_TYPES_SERVER::PVE, {{"aiLevel", 0}}), level(1), false},
        {Server("pve-3", GAME_TYPES_SERVER::PVE, {{"aiLevel", -3}}), level(1), false},
        {Server("pve21", GAME_TYPES_SERVER::PVE, {{"aiLevel", 21}}), level(20), false},
        {Server("pveNone", GAME_TYPES_SERVER::PVE, {{"aiLevel", nullptr}}), level(1), false},
        {Server("puzzle", GAME_TYPES_SERVER::PUZZLE), "Puzzle", false},
        {Server("same", GAME_TYPES_SERVER::PVP_FRIEND_SINGLE_SCREEN), "Friend, single screen", false},
        {Server("online", GAME_TYPES_SERVER::PVP_FRIEND_ONLINE, opponent), "<lt>i>eve<lt>/i> <b>(1234)</b>", true},
        {Server("lost", GAME_TYPES_SERVER::PVP_RANDOM), "", false},
    };
    std::vector<SavedGame> page;
    for (auto& c : cases) page.push_back(c.save);
    Open();
    Answer(0, {page, static_cast<int>(page.size())});
    auto rows = dialog->Rows();
    ASSERT_EQ(rows.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(*cases[i].save.gameUUID);
        EXPECT_EQ(rows[i]->txtOpponentName->text(), cases[i].text);
        EXPECT_EQ(rows[i]->opponentCountryFlag->GetSceneObject()->ActiveSelf(), cases[i].flag);
        EXPECT_EQ(rows[i]->txtLabel->text(), "label " + *cases[i].save.gameUUID);
    }
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "fix!")) << "a save of another type without an opponent";
    // 1767000000 seconds is 09:20 UTC on 29 December 2025.
    EXPECT_EQ(rows[0]->txtDate->text(), "29 Dec 2025, 09:20");
}

TEST_F(SavedGamesDialogTest, LoadHandsTheSaveToTheCallerAndReopeningMarksItAgain) {
    Open();
    Answer(0, {Servers(3), 3});
    auto rows = dialog->Rows();
    EXPECT_FALSE(dialog->btnLoad->interactable());
    EXPECT_FALSE(dialog->btnDelete->interactable());
    // The menu's arrow-key handler previews the row it reached.
    MainMenuDialogs::OnListRowFocused(rows[1]->GetSceneObject());
    EXPECT_EQ(Pieces(), 32u) << "arrow keys preview";
    EXPECT_FALSE(dialog->btnLoad->interactable()) << "without marking";
    // A click marks the row, which enables Load and Delete. Reaching it by arrow key only
    // previewed it.
    rows[2]->containerButton->RaiseClick();
    EXPECT_TRUE(dialog->btnLoad->interactable());
    EXPECT_TRUE(dialog->btnDelete->interactable());
    dialog->btnLoad->RaiseClick();
    Settle();
    EXPECT_FALSE(dialog->isShown);
    ASSERT_EQ(handed.size(), 1u);
    ASSERT_NE(handed[0], nullptr);
    EXPECT_EQ(handed[0]->GetGameUUID(), "s2");
    EXPECT_EQ(SavedGamesDialog::selectedSavedGame, handed[0]);

    // Reopened: the loaded save is marked and previewed again, the focus left where it was.
    Game::arrowKeyPressed = true;
    // Clearing the selection first means that a focus found on the Load button later was set by
    // the reopening.
    rt::EventSystem::SetSelectedGameObject(nullptr);
    Open();
    ASSERT_EQ(requests.size(), 2u);
    // Servers builds new objects, so the row to mark has to be found by its id. The pointer kept
    // from the first load matches none of them.
    Answer(1, {Servers(3), 3});
    rows = dialog->Rows();
    EXPECT_EQ(SavedGamesDialog::currentlyMarkedSavedGame->GetGameUUID(), "s2");
    EXPECT_TRUE(dialog->btnLoad->interactable());
    EXPECT_EQ(Pieces(), 32u);
    EXPECT_EQ(Selected(), dialog->btnLoad->GetSceneObject()) << "the row click's focus, not the first row";
    Game::arrowKeyPressed = false;

    // The close button hands none, and forgets the save loaded before.
    dialog->btnClose->RaiseClick();
    Settle();
    ASSERT_EQ(handed.size(), 2u);
    // A close without a choice still runs the callback, with null, so handed grows to two entries.
    EXPECT_EQ(handed[1], nullptr);
    EXPECT_EQ(SavedGamesDialog::selectedSavedGame, nullptr);
}

TEST_F(SavedGamesDialogTest, LoadAndDeleteStayDisabledAfterADeleteOrAPageChange) {
    Open();
    // Twelve saves at nine a page make two pages, the second holding three.
    Answer(0, {Servers(9), 12});
    EXPECT_EQ(dialog->totalPages, 2);
    EXPECT_TRUE(dialog->btnNextPage->interactable());
    dialog->Rows()[0]->containerButton->RaiseClick();
    dialog->btnNextPage->RaiseClick();
    Settle();
    // Both buttons go off as soon as the page changes, before the second page is answered, because
    // the marked row is no longer listed.
    EXPECT_FALSE(dialog->btnLoad->interactable());
    EXPECT_FALSE(dialog->btnDelete->interactable());
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].page, 2);
    Answer(1, {Servers(3, 9), 12});
    EXPECT_FALSE(dialog->btnLoad->interactable());
    EXPECT_TRUE(dialog->btnPreviousPage->interactable());
    EXPECT_FALSE(dialog->btnNextPage->interactable());

    // Delete asks first; No sends nothing.
    dialog->Rows()[1]->containerButton->RaiseClick();
    dialog->btnDelete->RaiseClick();
    Settle();
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->txtMessage->text(), "Are you sure you want to delete this save?");
    // Button 0 is No and button 1 is Yes.
    Box()->Buttons()[0]->RaiseClick();
    Settle();
    EXPECT_TRUE(deleted.empty());
    dialog->btnDelete->RaiseClick();
    Settle();
    Box()->Buttons()[1]->RaiseClick();
    Settle();
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0]->GetGameUUID(), "s10");
    deleteAnswer.SetResult(true);
    Settle();
    ASSERT_EQ(requests.size(), 3u) << "the same page again";
    EXPECT_EQ(requests[2].page, 2);
    EXPECT_EQ(Pieces(), 0u) << "the preview emptied";
    // The scripted reply lists s10 again although it was just deleted. Load and Delete must stay
    // off even when a row with the id marked before comes back.
    Answer(2, {Servers(2, 9), 11});
    EXPECT_EQ(Uuids(), (std::vector<std::string>{"s9", "s10"}));
    EXPECT_FALSE(dialog->btnLoad->interactable());
    EXPECT_FALSE(dialog->btnDelete->interactable());
}

TEST_F(SavedGamesDialogTest, AFailedDeleteKeepsTheListAndAFailedLoadShowsNoLegacySaves) {
    offline = {Legacy("d0")};
    Open();
    Answer(0, {Servers(2), 2});
    dialog->Rows()[0]->containerButton->RaiseClick();
    dialog->btnDelete->RaiseClick();
    Settle();
    Box()->Buttons()[1]->RaiseClick();
    Settle();
    deleteAnswer.SetResult(false);
    Settle();
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->txtMessage->text(), "Something went wrong. Please try again.");
    EXPECT_EQ(Uuids(), (std::vector<std::string>{"s0", "s1", "d0"}));
    // Still one request: a failed delete does not fetch the page again.
    EXPECT_EQ(requests.size(), 1u);
    Box()->Buttons()[0]->RaiseClick();
    Settle();

    dialog->OnBtnClose_Clicked().Detach();
    Settle();
    Open();
    // nullopt stands for a failed request, unlike an empty vector, which would be a page without
    // saves. The legacy save d0 is still on offer here, so the empty list shows that it was held
    // back.
    Answer(1, {std::nullopt, 0});
    EXPECT_TRUE(dialog->Rows().empty()) << "not even the legacy saves";
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->txtMessage->text(), "Network error. Please check your connection.");
    EXPECT_FALSE(dialog->btnNextPage->interactable());
}

TEST_F(SavedGamesDialogTest, APageArrivingAfterACloseIsDroppedSoReopeningShowsEachSaveOnce) {
    Open();
    dialog->OnBtnClose_Clicked().Detach();
    Settle();
    Open();
    ASSERT_EQ(requests.size(), 2u);
    // The first request is answered while the dialog is open again, so being shown is not enough
    // to accept a page; it must belong to the current opening. Otherwise the two answers would
    // list s0 to s2 twice, six rows instead of three.
    Answer(0, {Servers(3), 3});
    EXPECT_TRUE(dialog->Rows().empty());
    Answer(1, {Servers(3), 3});
    EXPECT_EQ(Uuids(), (std::vector<std::string>{"s0", "s1", "s2"}));
}

}  // namespace
