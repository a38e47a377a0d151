// The my-games dialog against a scripted game source: pages, rows, colours and results, the
// preview, stale answers and the keyboard links; the row's date and opponent texts.
#include <gtest/gtest.h>

#include "DialogTestScenes.h"
#include "chess/ChessRules.h"
#include "core/ChessUtils_Text.h"
#include "dialogs/MyGamesDialog.h"
#include "play/Chessboard2D.h"
#include "runtime/input/EventSystem.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "ui/Theme.h"

#include "runtime/Localization.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ctime>
#include <deque>

namespace {

using dialogtest::DialogFixture;
using Games = std::pair<std::optional<std::vector<OnlineGameShort>>, int32_t>;
using namespace std::chrono;

// Builds a time in UTC. The tests set TZ to UTC as well, so the numbers given here are the ones
// the texts show.
ChessUtils::DateTime At(int year, int month, int day, int hour, int minute) {
    return ChessUtils::DateTime(sys_days(std::chrono::year(year) / month / day) + hours(hour) + minutes(minute));
}

// n sets the UUID, and an even n makes the opponent's rating provisional. Result and colour are
// independent, so a test can pair them freely. The name holds tags to show up missing escapes.
OnlineGameShort MakeGame(int n, char result, PieceColors our, std::string fen = ChessRules::DEFAULT_FEN) {
    OnlineGameShort g;
    g.gameUUID = "g" + std::to_string(n);
    g.result = result;
    g.ourColor = our;
    g.lastFEN = std::move(fen);
    g.dateCreated = At(2026, 3, 4, 5, 6);
    g.opponentUser = Zandrovia::PlayerUserPublic::NewFrom(Zandrovia::UserPublic(7, "<b>x</b>", 1500, n % 2 == 0, "FR", ""));
    return g;
}

// A page request not answered yet. The dialog waits on the task of answer until the test sets a
// result.
struct Request {
    int page, pageSize;
    rt::TaskCompletionSource<Games> answer;
};

// Puts the test in the place of the game source. Each page the dialog asks for is recorded in
// requests and left pending, and the test completes it by index with Answer. Answers can so come
// late, or in another order than the questions, which a real server would do only by chance. The
// source is a static, so TearDown puts the saved one back.
class MyGamesDialogTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        setenv("TZ", "UTC", 1);
        tzset();
        ChessUtils::SetWallClock([] { return At(2026, 12, 29, 12, 0); });
        menu = LoadMainMenu();
        ASSERT_NE(menu, nullptr);
        // Copied before the replacement below, which captures this and must not outlive the
        // fixture.
        saved = MyGamesDialog::GetOnlineGames();
        MyGamesDialog::GetOnlineGames() = [this](int page, int size) {
            requests.push_back({page, size, {}});
            // The task comes from the source stored in requests, since that is the one Answer
            // completes later.
            return requests.back().answer.GetTask();
        };
        dialog = MyGamesDialog::Create(menu->portrait.root.Get(), false);
        dialog->isPortraitMode = true;
        dialog->Init();
    }
    void TearDown() override {
        MyGamesDialog::GetOnlineGames() = saved;
        ChessUtils::SetWallClock(nullptr);
        DialogFixture::TearDown();
    }
    void Answer(size_t i, Games g) {
        requests.at(i).answer.SetResult(std::move(g));
        // Lets the dialog go on with the result, so the rows are there when Answer returns.
        Settle();
    }
    std::vector<OnlineGameShort> Page(int count, int first = 0) {
        std::vector<OnlineGameShort> out;
        // Results go round in w, b, d, x and colours alternate, so the first four rows are a win
        // as white, a win as black, a draw and an unknown result. first changes the UUIDs, which
        // tells the games of two pages apart.
        for (int i = 0; i < count; ++i) out.push_back(MakeGame(first + i, "wbdx"[i % 4], i % 2 ? PieceColors::BLACK : PieceColors::WHITE));
        return out;
    }
    size_t Pieces() { return dialog->chessboard ? dialog->chessboard->pieces.size() : 0; }

    dialogtest::TestSceneMainMenu* menu = nullptr;
    MyGamesDialog* dialog = nullptr;
    MyGamesDialog::PageRequest saved;
    // A deque, because push_back leaves its elements where they are. A pending request keeps its
    // place while later ones are added.
    std::deque<Request> requests;
};

TEST(ListEntryGameText, DateShowsTheYearOnlyForEarlierYearsAndTheOpponentIsEscaped) {
    setenv("TZ", "UTC", 1);
    tzset();
    ChessUtils::SetWallClock([] { return At(2026, 12, 29, 12, 0); });
    // The clock stands in December 2026. A game from March of that year is shown without the year,
    // one from 2024 with it.
    EXPECT_EQ(ListEntryGame::FormatDate(At(2026, 3, 4, 5, 6)), "04 Mar, 05:06");
    EXPECT_EQ(ListEntryGame::FormatDate(At(2024, 11, 30, 23, 59)), "30 Nov 2024, 23:59");
    ChessUtils::SetWallClock(nullptr);
    Zandrovia::UserPublic provisional(1, "<i>eve</i>", 1234, true, "DE", "");
    // Each opening bracket of the name becomes <lt>, while the bold tags around the rating stay
    // real markup. The question mark belongs to a provisional rating.
    EXPECT_EQ(ListEntryGame::OpponentText(&provisional), "<lt>i>eve<lt>/i> <b>(1234?)</b>");
    Zandrovia::UserPublic settled(2, "bob", 900, false, "DE", "");
    EXPECT_EQ(ListEntryGame::OpponentText(&settled), "bob <b>(900)</b>");
}

// The month names follow the selected locale: a runtime whose assets hold an English and a German table.
class ListEntryGameLocaleTest : public rt::test::RuntimeFixture {
protected:
    rt::RuntimeOptions Options() override {
        assets_ = std::filesystem::path(DataDir()) / "assets";
        std::filesystem::create_directories(assets_ / "l10n");
        // Both tables are empty objects, so the month names in the test below cannot come from
        // them, only from the choice of locale.
        std::ofstream(assets_ / "l10n/en.json") << "{}";
        std::ofstream(assets_ / "l10n/de.json") << "{}";
        rt::RuntimeOptions options;
        options.assetsDir = assets_.string();
        options.locale = "en";
        return options;
    }
    std::filesystem::path assets_;
};

TEST_F(ListEntryGameLocaleTest, DatesUseTheSelectedLocalesMonthNames) {
    setenv("TZ", "UTC", 1);
    tzset();
    ChessUtils::SetWallClock([] { return At(2026, 12, 29, 12, 0); });
    Frames(1);
    struct Case {
        const char* locale;
        std::string thisYear, earlier;
    };
    // German writes März out without a dot but shortens November to "Nov.", so both texts are
    // needed. The two escaped bytes are the UTF-8 form of ä.
    for (const Case& c : {Case{"en", "04 Mar, 05:06", "30 Nov 2024, 23:59"},
                          Case{"de", "04 M\xC3\xA4rz, 05:06", "30 Nov. 2024, 23:59"}}) {
        SCOPED_TRACE(c.locale);
        rt::Localization::SelectLocale(c.locale);
        Frames(1);
        EXPECT_EQ(ListEntryGame::FormatDate(At(2026, 3, 4, 5, 6)), c.thisYear);
        EXPECT_EQ(ListEntryGame::FormatDate(At(2024, 11, 30, 23, 59)), c.earlier);
    }
    ChessUtils::SetWallClock(nullptr);
}

TEST_F(MyGamesDialogTest, PagesResultsAndPreview) {
    dialog->Open();
    Settle();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].page, 1);
    const int size = requests[0].pageSize;
    // The checks below read rows 0 to 3, one for each kind of result.
    ASSERT_GE(size, 4);
    // One game more than two full pages makes three pages.
    Answer(0, {Page(size), size * 2 + 1});
    EXPECT_EQ(dialog->totalPages, 3);
    auto rows = dialog->Rows();
    ASSERT_EQ(rows.size(), static_cast<size_t>(size));
    EXPECT_EQ(rows[0]->txtResult->text(), "win");
    EXPECT_EQ(rows[0]->txtResult->color, Theme::RESULT_WIN);
    EXPECT_EQ(rows[1]->txtResult->text(), "win") << "'b' with our colour black";
    EXPECT_EQ(rows[2]->txtResult->text(), "draw");
    EXPECT_EQ(rows[2]->txtResult->color, Theme::RESULT_OTHER);
    EXPECT_EQ(rows[3]->txtResult->text(), "-");
    EXPECT_EQ(rows[0]->imgYourColor->color, rt::Color::White());
    EXPECT_EQ(rows[1]->imgYourColor->color, rt::Color::Black());
    // The last row has nothing below it to be separated from.
    EXPECT_FALSE(rows.back()->separator->ActiveSelf());

    // Arrow keys preview without marking; View stays disabled.
    ASSERT_NE(dialog->chessboard.Get(), nullptr);
    // The board exists as soon as the list is there, but it stays empty until a row has the focus.
    EXPECT_EQ(Pieces(), 0u);
    rows[1]->onFocused(rows[1]);
    EXPECT_EQ(Pieces(), 32u);
    // The player's own side is at the bottom. Black in row 1 puts white on top, and white in row 0
    // turns the board round.
    EXPECT_EQ(dialog->chessboard->GetBoardRotation(), Chessboard::BoardRotation::WHITE_TOP_PIECES_FACING_TOP);
    EXPECT_FALSE(dialog->btnView->interactable());
    rows[0]->containerButton->RaiseClick();
    EXPECT_TRUE(dialog->btnView->interactable());
    EXPECT_EQ(dialog->currentlyMarkedGameUUID, std::optional<std::string>("g0"));
    EXPECT_EQ(dialog->chessboard->GetBoardRotation(), Chessboard::BoardRotation::BLACK_TOP_PIECES_FACING_TOP);

    dialog->btnPreviousPage->RaiseClick();
    Settle();
    EXPECT_EQ(requests.size(), 1u) << "nothing before page 1";
    // A double click asks for pages 2 and 3; only the newer answer builds rows.
    dialog->btnNextPage->RaiseClick();
    // Both clicks come before either answer. The dialog already knows of three pages, so the
    // second click moves on from page 2 without waiting for it.
    dialog->btnNextPage->RaiseClick();
    Settle();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].page, 2);
    EXPECT_EQ(requests[2].page, 3);
    EXPECT_FALSE(dialog->btnView->interactable()) << "a page change unmarks";
    Answer(2, {Page(1, 100), size * 2 + 1});
    // The older answer comes last and is full. If the dialog took it, the list would start with
    // g200 and not hold the single g100.
    Answer(1, {Page(size, 200), size * 2 + 1});
    ASSERT_EQ(dialog->Rows().size(), 1u);
    EXPECT_EQ(dialog->Rows()[0]->onlineGame->gameUUID, std::optional<std::string>("g100"));
    dialog->btnNextPage->RaiseClick();
    Settle();
    EXPECT_EQ(requests.size(), 3u) << "nothing past the last page";
}

TEST_F(MyGamesDialogTest, ARefusedFenLeavesThePreviewEmpty) {
    dialog->Open();
    Settle();
    std::vector<OnlineGameShort> games = {MakeGame(0, 'w', PieceColors::WHITE, "8/8/8/8/8/8/8/8 x"),
                                          MakeGame(1, 'w', PieceColors::WHITE)};
    Answer(0, {games, 2});
    auto rows = dialog->Rows();
    rows[1]->onFocused(rows[1]);
    EXPECT_EQ(Pieces(), 32u);
    // The good position is shown first, so zero pieces here means the board was cleared, not that
    // it was never filled.
    rows[0]->onFocused(rows[0]);
    EXPECT_EQ(Pieces(), 0u);
}

TEST_F(MyGamesDialogTest, ReopeningDuringALoadShowsEachGameOnce) {
    dialog->Open();
    Settle();
    dialog->OnBtnClose_Clicked().Detach();
    Settle();
    dialog->Open();
    Settle();
    ASSERT_EQ(requests.size(), 2u);
    // Answers the opening that was closed. It must add nothing, even though the dialog is open
    // again and waiting.
    Answer(0, {Page(3), 3});
    EXPECT_TRUE(dialog->Rows().empty());
    Answer(1, {Page(3), 3});
    // Three rows and not six, because only the answer to the second opening counts.
    EXPECT_EQ(dialog->Rows().size(), 3u);
}

TEST_F(MyGamesDialogTest, NavigationLinksInBothOrientationsAndWithoutRows) {
    for (bool portrait : {true, false}) {
        SCOPED_TRACE(portrait ? "portrait" : "landscape");
        dialog->isPortraitMode = portrait;
        dialog->Open();
        Settle();
        // Each pass adds one request, so the last one belongs to the opening just made.
        Answer(requests.size() - 1, {Page(2), 2});
        auto rows = dialog->Rows();
        rt::Button* r0 = rows[0]->containerButton.Get();
        rt::Button* r1 = rows[1]->containerButton.Get();
        EXPECT_EQ(r0->navigation.selectOnUp.Get(), dialog->btnClose.Get());
        EXPECT_EQ(r0->navigation.selectOnDown.Get(), r1);
        EXPECT_EQ(r1->navigation.selectOnDown.Get(), dialog->btnPreviousPage.Get());
        // View is reached to the right of the rows in landscape. In portrait it is reached
        // downwards, from the previous-page button.
        EXPECT_EQ(r0->navigation.selectOnRight.Get(), portrait ? nullptr : static_cast<rt::Selectable*>(dialog->btnView.Get()));
        EXPECT_EQ(dialog->btnClose->navigation.selectOnDown.Get(), r0);
        EXPECT_EQ(dialog->btnPreviousPage->navigation.selectOnUp.Get(), r1);
        EXPECT_EQ(dialog->btnPreviousPage->navigation.selectOnDown.Get(),
                  portrait ? static_cast<rt::Selectable*>(dialog->btnView.Get()) : nullptr);
        EXPECT_EQ(dialog->btnNextPage->navigation.selectOnLeft.Get(), dialog->btnPreviousPage.Get());
        EXPECT_EQ(dialog->btnNextPage->navigation.selectOnRight.Get(),
                  portrait ? nullptr : static_cast<rt::Selectable*>(dialog->btnView.Get()));
        dialog->OnBtnClose_Clicked().Detach();
        Settle();
    }
    dialog->Open();
    Settle();
    // The vector is spelled out, since a bare {} would give an empty optional instead of a list
    // without games.
    Answer(requests.size() - 1, {std::vector<OnlineGameShort>{}, 0});
    // With no rows the links must be empty, not left on rows of the opening before. No games also
    // means zero pages, not one.
    EXPECT_EQ(dialog->btnClose->navigation.selectOnDown.Get(), nullptr);
    EXPECT_EQ(dialog->btnPreviousPage->navigation.selectOnUp.Get(), nullptr);
    EXPECT_EQ(dialog->totalPages, 0);
}

}  // namespace
