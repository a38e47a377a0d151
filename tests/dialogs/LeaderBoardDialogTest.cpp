// The leaderboard dialog against a scripted page source: page size, the tab and pager rules,
// stale answers, rows and a failed page.
#include <gtest/gtest.h>

#include "DialogTestScenes.h"
#include "dialogs/LeaderBoardDialog.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/RectTransform.h"
#include "ui/MessageDialog.h"
#include "ui/Theme.h"

#include <deque>

namespace {

using dialogtest::DialogFixture;
using Json = nlohmann::json;

// Tests the leaderboard dialog by replacing its page source with a function that records what was
// asked and hands back an unfinished task. A test opens the dialog or clicks in it, checks the
// recorded request, then completes it through Answer with a body from Page, in whatever order the
// case needs. That control over the order is what makes late and outdated answers testable. Settle
// has to run after a click or an answer before the rows or the request list are read.
struct Request {
    std::optional<std::string> country;
    int pageSize;
    int page;
    rt::TaskCompletionSource<std::optional<Json>> answer;
};

// Ranks count up from firstRank and ids are 100 plus the rank: Page(2, 2, 3, 9) holds ranks 9, 10
// and 11 with ids 109 to 111. The number of users is independent of the page size asked for, so a
// test can make a short page.
Json Page(int current, int total, int count, int firstRank = 1) {
    Json users = Json::array();
    for (int i = 0; i < count; ++i)
        users.push_back({{"id", 100 + firstRank + i}, {"rank", firstRank + i}, {"displayName", "p" + std::to_string(firstRank + i)},
                         {"pvpRandomRating", 2000 - i}, {"countryCode", "DE"}});
    return {{"success", true}, {"totalPages", total}, {"currentPage", current}, {"users", users}};
}

class LeaderBoardDialogTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        menu = LoadMainMenu();
        ASSERT_NE(menu, nullptr);
        // The page source is reached through a reference shared by all dialogs, so the previous
        // one is kept for TearDown. The replacement goes in before the dialog is created, and it
        // captures this, so it must not outlive the fixture.
        saved = LeaderBoardDialog::GetLeaderBoard();
        LeaderBoardDialog::GetLeaderBoard() = [this](std::optional<std::string> c, int size, int page) {
            requests.push_back({std::move(c), size, page, {}});
            return requests.back().answer.GetTask();
        };
        dialog = LeaderBoardDialog::Create(menu->portrait.root.Get(), false);
        dialog->Init();
    }
    void TearDown() override {
        LeaderBoardDialog::GetLeaderBoard() = saved;
        DialogFixture::TearDown();
    }
    void OpenAndSettle() {
        dialog->Open();
        Settle();
    }
    // An empty optional plays a failed request. Using at() makes an index with no recorded request
    // throw instead of reading past the end.
    void Answer(size_t i, std::optional<Json> page) {
        requests.at(i).answer.SetResult(std::move(page));
        Settle();
    }
    std::vector<std::string> Ranks() {
        std::vector<std::string> out;
        for (auto* r : dialog->Rows()) out.push_back(r->txtRank->text());
        return out;
    }

    dialogtest::TestSceneMainMenu* menu = nullptr;
    LeaderBoardDialog* dialog = nullptr;
    LeaderBoardDialog::PageRequest saved;
    // A deque, because push_back leaves references to earlier elements valid while their answers
    // are still open.
    std::deque<Request> requests;
};

TEST(LeaderBoardPageSize, AtLeastOneRowAndRowsFillTheViewport) {
    struct Case {
        float viewport, row;
        // The result is rounded down: 1000 / 120 is 8.33 and gives 8. A row height of 0 means not
        // known yet, and a default takes over; 900 then gives 7, not 8. Even a viewport of 0
        // yields one row.
        int expected;
    } cases[] = {{1000, 0, 8}, {1000, 120, 8}, {900, 0, 7}, {60, 0, 1}, {0, 0, 1}, {500, 250, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(LeaderBoardDialog::ComputePageSize(c.viewport, c.row), c.expected) << c.viewport << " / " << c.row;
}

TEST_F(LeaderBoardDialogTest, FirstPageOfATabHasNoPageAndThePagerSkipsItsEdges) {
    OpenAndSettle();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].page, LeaderBoardDialog::NO_PAGE);
    EXPECT_FALSE(requests[0].country.has_value());
    const int size = requests[0].pageSize;
    ASSERT_GE(size, 1);
    const float v = dialog->scrollViewViewport->rect().height;
    // The row height is stretched to fit: if 8 rows share a viewport of 1000, each becomes 125
    // high, so no gap is left under a full page.
    EXPECT_NEAR(dialog->correctedListEntryHeight * size, v, 0.01f) << "a full page fills the viewport";
    Answer(0, Page(1, 2, size));
    EXPECT_EQ(dialog->Rows().size(), static_cast<size_t>(size));
    EXPECT_EQ(Ranks().front(), "1.");
    EXPECT_FALSE(dialog->Rows().back()->separator->ActiveSelf()) << "a full page's last row";
    EXPECT_TRUE(dialog->Rows().front()->separator->ActiveSelf());

    dialog->btnPreviousPage->RaiseClick();
    dialog->btnFirstPage->RaiseClick();
    Settle();
    EXPECT_EQ(requests.size(), 1u) << "nothing before page 1";
    dialog->btnNextPage->RaiseClick();
    Settle();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].page, 2);
    // Ranks go on from the first page, and 3 rows stand for a page that is not full.
    Answer(1, Page(2, 2, 3, size + 1));
    EXPECT_EQ(dialog->Rows().size(), 3u);
    EXPECT_TRUE(dialog->Rows().back()->separator->ActiveSelf()) << "a short page keeps every separator";
    dialog->btnNextPage->RaiseClick();
    dialog->btnLastPage->RaiseClick();
    Settle();
    EXPECT_EQ(requests.size(), 2u) << "nothing past the last page";
}

TEST_F(LeaderBoardDialogTest, ATabClickAsksForItsFirstPageEvenWhileAnotherIsPending) {
    OpenAndSettle();
    ASSERT_EQ(requests.size(), 1u);
    // The worldwide first page is still running (currentPage -10); the tab click must still ask.
    dialog->SelectTab(std::string("DE"));
    Settle();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].page, LeaderBoardDialog::NO_PAGE);
    EXPECT_EQ(requests[1].country, std::optional<std::string>("DE"));
    Answer(1, Page(1, 1, 2, 50));
    // Answered in reverse order: the older worldwide request completes last, with 4 rows from rank
    // 1, and must not replace the two German rows.
    Answer(0, Page(1, 1, 4, 1));
    EXPECT_EQ(Ranks(), (std::vector<std::string>{"50.", "51."})) << "the late worldwide answer is dropped";
}

TEST_F(LeaderBoardDialogTest, ReopeningDuringALoadShowsEachRowOnceAndAFailureShowsTheNetworkError) {
    OpenAndSettle();
    dialog->OnBtnClose_Clicked().Detach();
    Settle();
    OpenAndSettle();
    ASSERT_EQ(requests.size(), 2u);
    // Both openings asked for the same page, so the content cannot tell the answers apart; the
    // dialog has to know which opening a request belongs to. Accepting both would list the ranks
    // twice.
    Answer(0, Page(1, 1, 3));
    EXPECT_TRUE(dialog->Rows().empty()) << "the first opening's answer is stale";
    Answer(1, Page(1, 1, 3));
    EXPECT_EQ(Ranks(), (std::vector<std::string>{"1.", "2.", "3."}));

    // No country means the worldwide tab, which is already the current one. Selecting it still
    // sends a new request.
    dialog->SelectTab(std::nullopt);
    Settle();
    ASSERT_EQ(requests.size(), 3u);
    Answer(2, std::nullopt);
    EXPECT_TRUE(dialog->Rows().empty());
    EXPECT_EQ(Dialog::GetTopMostShownDialog() != dialog, true) << "a message box is on top";
}

}  // namespace
