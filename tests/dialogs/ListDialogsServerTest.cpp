// The friends, saved-games, leaderboard and my-games dialogs in the main menu, against the local
// server over TLS, opened from their side-menu entries or the set-up page and used as a person
// uses them. The app's wall clock and time zone are fixed; the server's seeds follow that clock.
#include "ListDialogsServerFixture.h"

#include "core/GameData.h"
#include "core/GameData_Fields.h"
#include "core/SceneLoadingTestStubs.h"
#include "dialogs/LoginDialog.h"

namespace lists_test {
namespace {

// ---- friends ----

TEST_F(ListDialogsServerTest, AGuestGetsTheSignInQuestionInsteadOfTheList) {
    // The guest has an account, an anonymous one, and is signed in with it. The question must come
    // up all the same, since friends need a registered user.
    ASSERT_TRUE(WaitFrozen(User::CreateAnonymousUser()));
    ASSERT_TRUE(WaitFrozen(User::SignInIfNeeded()));
    LoadMenu();
    SideMenu()->btnFriends->RaiseClick();
    Animate();
    MessageDialog* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->txtMessage->text(), "You need to sign in first.");
    // An ASSERT, because both buttons are indexed next.
    ASSERT_EQ(box->Buttons().size(), 2u);
    EXPECT_EQ(ButtonText(box->Buttons()[0].Get()), "SIGN IN");
    EXPECT_EQ(ButtonText(box->Buttons()[1].Get()), "NOT NOW");
    EXPECT_FALSE(Friends()->isShown);
    box->Buttons()[0]->RaiseClick();
    Animate();
    // The sign-in dialog of the current orientation opens.
    EXPECT_TRUE(SceneMainMenu::instance->Current().loginDialog->isShown);
    // The dialog asks before it loads, so no request goes out. The log keeps the path as the app
    // sends it, with two slashes, while the Reply rules below name it with one.
    EXPECT_EQ(Count("GET", "/api//profile/friends"), 0u);
}

TEST_F(ListDialogsServerTest, FriendsInServerOrderWithTheirLastSeenTimes) {
    const int me = SignIn("me@example.test", "Me");
    // The ages sit around the limit of Online. 299 seconds is one short of five minutes and still
    // counts as Online, 360 / 60 gives 6 minutes ago, and a time ahead of the app's clock gives
    // Online instead of a negative age.
    AddFriend(me, "Zed", -299);
    AddFriend(me, "<b>Al</b>", -360);
    AddFriend(me, "Cy", +120);
    LoadMenu();
    SideMenu()->btnFriends->RaiseClick();
    ASSERT_TRUE(AwaitRows(3));
    // This is the order of seeding. Sorting by name would put Al first, sorting by last seen would
    // put Cy first, so the check proves that the dialog does not sort.
    EXPECT_EQ(FriendTexts(), (std::vector<std::string>{"Zed | Online", "<b>Al</b> | 6 minutes ago", "Cy | Online"}));
    rt::Label* name = FriendsDialog::RowLabel(Friends()->Rows()[1], "txtFriendName");
    EXPECT_FALSE(name->richText()) << "a name is never markup";
    EXPECT_FALSE(name->wrap());

    // Picker mode: a click only calls the picker back.
    CloseTop();
    std::vector<std::string> picked;
    // The picker captures picked by reference, which is fine here because the vector lives until
    // the end of the test.
    Friends()->Open([&](std::shared_ptr<Zandrovia::FriendUserPublic> f) { picked.push_back(f->GetDisplayName()); });
    ASSERT_TRUE(AwaitRows(3));
    RowButton(2)->RaiseClick();
    Animate();
    EXPECT_EQ(picked, std::vector<std::string>{"Cy"});
    // Without a picker the same click would open the context menu. The dialog also stays open, so
    // closing it after a pick is not its own doing.
    EXPECT_FALSE(ContextMenuShown());
    EXPECT_TRUE(Friends()->isShown);
}

TEST_F(ListDialogsServerTest, UnfriendConfirmsWithTheNameShownLiterallyAndAFailureKeepsTheFriend) {
    const int me = SignIn("me@example.test", "Me");
    AddFriend(me, "Zed", -3600);
    AddFriend(me, "<b>Al</b>", -3600);
    LoadMenu();
    SideMenu()->btnFriends->RaiseClick();
    ASSERT_TRUE(AwaitRows(2));
    RowButton(1)->RaiseClick();
    Animate();
    ASSERT_TRUE(ContextMenuShown());
    EXPECT_EQ(ContextMenuTexts(), (std::vector<std::string>{"INVITE TO A GAME", "UNFRIEND"}));
    ClickContextMenu("UNFRIEND");
    MessageDialog* box = Box();
    ASSERT_NE(box, nullptr);
    // PlainText is what a person reads, so the tags in the name must turn up in it as plain
    // characters.
    EXPECT_EQ(box->txtMessage->PlainText(), "Are you sure you want to unfriend <b>Al</b>?");
    EXPECT_EQ(ButtonText(box->Buttons()[0].Get()), "NO");
    box->Buttons()[1]->RaiseClick();
    // One frame and no wait for the server. A longer wait could let the reloaded list arrive and
    // hide the moment when it is empty.
    Frames(1);
    EXPECT_TRUE(Friends()->Rows().empty()) << "cleared at once";
    ASSERT_TRUE(AwaitRows(1));
    EXPECT_EQ(FriendTexts(), std::vector<std::string>{"Zed | an hour ago"});
    // The name is percent-encoded as one path segment. The slash in it must become %2F, or it
    // would split the path and name another resource.
    EXPECT_EQ(Count("DELETE", "/api//profile/friends/%3Cb%3EAl%3C%2Fb%3E"), 1u);

    // The server refuses the next unfriend: the error shows, the reloaded list keeps Zed.
    server_.Reply({{"path", "/api/profile/friends/Zed"}, {"method", "DELETE"}, {"times", 1}, {"body", {{"success", false}}}});
    Animate();
    RowButton(0)->RaiseClick();
    Animate();
    ClickContextMenu("UNFRIEND");
    Box()->Buttons()[1]->RaiseClick();
    // Box() is tested first, because no box may be up between the confirmation closing and the
    // error opening.
    ASSERT_TRUE(AwaitFrozen([&] { return Box() && Box()->txtMessage->text() == "Something went wrong. Please try again."; }));
    ASSERT_TRUE(AwaitRows(1));
    EXPECT_EQ(FriendTexts(), std::vector<std::string>{"Zed | an hour ago"});
}

TEST_F(ListDialogsServerTest, AddingAFriendSendsNothingForACancelOrBlanksAndRetriesWithTheTypedName) {
    SignIn("me@example.test", "Me");
    LoadMenu();
    SideMenu()->btnFriends->RaiseClick();
    Animate();
    ASSERT_TRUE(Friends()->isShown);
    // Three ways to send nothing: a name typed but cancelled, OK on an empty field, and OK on
    // blanks alone.
    for (auto [text, ok] : {std::pair<const char*, bool>{"bob", false}, {"", true}, {"   ", true}}) {
        SCOPED_TRACE(text);
        Friends()->btnAddFriend->RaiseClick();
        InputDialog* prompt = Prompt();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->txtTitle->text(), "Enter your friend's email\nor display name:");
        Answer(prompt, text, ok);
        Animate();
    }
    // Counted after all three rounds, so a request from any of them would show.
    EXPECT_EQ(Count("POST", "/api//profile/friend-requests/send"), 0u);

    Friends()->btnAddFriend->RaiseClick();
    Answer(Prompt(), "bob", true);
    ASSERT_TRUE(AwaitFrozen([&] { return Box() != nullptr; }));
    EXPECT_EQ(Box()->txtMessage->text(), "No user with this email or display name was found.");
    ASSERT_EQ(Box()->Buttons().size(), 1u);
    // The account is created between the two tries, so the same name fails the first time and is
    // found the second time.
    Registered("bob@example.test", "bob");
    Animate();
    Box()->Buttons()[0]->RaiseClick();
    InputDialog* again = Prompt();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->inputField->text(), "bob") << "the typed name filled in";
    // OK is clicked without typing anything, so the request can carry only the name that the
    // prompt filled in.
    Click(again->btnOK->GetSceneObject());
    ASSERT_TRUE(AwaitFrozen([&] { return Box() && Box()->txtMessage->text() == "A friend request has been sent."; }));
    Animate();
    EXPECT_FALSE(Friends()->isShown);
    // Two requests, the one that found nobody and the retry. The server has stored one friend
    // request, from the retry.
    EXPECT_EQ(Count("POST", "/api//profile/friend-requests/send"), 2u);
    EXPECT_EQ(server_.Control("GET", "/accounts/invitations")["friendRequests"].size(), 1u);
}

TEST_F(ListDialogsServerTest, ReopeningDuringADelayedLoadShowsEachFriendOnce) {
    const int me = SignIn("me@example.test", "Me");
    AddFriend(me, "Zed", -3600);
    AddFriend(me, "Al", -3600);
    // Holds back the first list by 400 ms and then passes on the server's real answer. The rule
    // covers one request, so the second overtakes it.
    server_.Reply({{"path", "/api/profile/friends"}, {"method", "GET"}, {"times", 1}, {"delayMs", 400}, {"pass", true}});
    LoadMenu();
    SideMenu()->btnFriends->RaiseClick();
    Animate();
    // Closing and reopening happen while the first request is still open, which leaves two answers
    // on the way for one list.
    CloseTop();
    SideMenu()->btnFriends->RaiseClick();
    Animate();
    ASSERT_TRUE(AwaitRows(2));
    Settle(600);  // the delayed first answer has come too
    EXPECT_EQ(Friends()->Rows().size(), 2u);
    // Both openings asked the server, so there was a late answer to ignore, and the two rows are
    // not simply the result of a request never sent.
    EXPECT_EQ(Count("GET", "/api//profile/friends"), 2u);
}

TEST_F(ListDialogsServerTest, InvitingOpensTheHostDialogAndClosingItShowsTheRebuiltList) {
    const int me = SignIn("me@example.test", "Me");
    AddFriend(me, "Zed", -3600);
    LoadMenu();
    SideMenu()->btnFriends->RaiseClick();
    ASSERT_TRUE(AwaitRows(1));
    int invited = 0;
    // OpenHostGameDialog gives a reference to a replaceable function. The replacement below
    // captures locals of this test, so the saved one is put back before they go out of scope.
    FriendsDialog::HostGameOpening saved = FriendsDialog::OpenHostGameDialog();
    std::function<void()> closeHost;
    FriendsDialog::OpenHostGameDialog() = [&](std::shared_ptr<Zandrovia::FriendUserPublic> f, std::function<void()> onClose) {
        EXPECT_EQ(f->GetDisplayName(), "Zed");
        ++invited;
        // Keeps the callback, so the test can play the closing of the host dialog later, at a
        // moment of its choice.
        closeHost = std::move(onClose);
    };
    RowButton(0)->RaiseClick();
    Animate();
    ClickContextMenu("INVITE TO A GAME");
    Animate();
    EXPECT_EQ(invited, 1);
    EXPECT_FALSE(Friends()->isShown);
    // Al is added while the list is hidden, so a second row can come only from a new request, not
    // from showing the old rows again.
    AddFriend(me, "Al", -3600);
    // Calling an empty std::function throws, so the test stops here if no callback was handed
    // over.
    ASSERT_TRUE(closeHost);
    closeHost();
    ASSERT_TRUE(AwaitRows(2)) << "rebuilt from the server";
    EXPECT_EQ(Friends()->Rows().size(), 2u);
    FriendsDialog::OpenHostGameDialog() = saved;
}

// ---- saved games ----

TEST_F(ListDialogsServerTest, SavedGamesFromTheServerThenTheDeviceLoadIntoTheComputerPage) {
    const int me = SignIn("me@example.test", "Me");
    SeedSaves(me, 4, 5);
    // Device saves list newest file first, ties by name: the older one is written first, so the
    // order is the same whether the two files get one timestamp or two.
    WriteLegacy("old-2", 200);
    WriteLegacy("old-1", 100);
    LoadMenu();
    OpenSavedGamesFromTheComputerPage();
    // Four server saves and two device files make six, which fits in a page of nine.
    ASSERT_TRUE(AwaitSaves(6));
    EXPECT_EQ(SaveUuids(), (std::vector<std::string>{"s0", "s1", "s2", "s3", "old-1", "old-2"}));
    EXPECT_EQ(Requests("/api//profile/saved-games?").back()["url"], "/api//profile/saved-games?page=1&pageSize=9");
    auto rows = Saves()->Rows();
    // Levels count from 1 and the table from 0, so level 5 is entry 4.
    const int rating = Chess::Chess::LEVEL_TO_RATING_MAPPING[4];
    EXPECT_EQ(rows[0]->txtOpponentName->text(), "AI level 5 <b>(" + std::to_string(rating) + ")</b>");
    // Rows 4 and 5 are the device files. They carry the label Offline and leave the opponent's
    // name empty.
    EXPECT_EQ(rows[4]->txtLabel->text(), "Offline");
    EXPECT_EQ(rows[4]->txtOpponentName->text(), "");

    // Load hands the save to the page: its level and the saved-game choice.
    rows[2]->containerButton->RaiseClick();
    Saves()->btnLoad->RaiseClick();
    Animate();
    EXPECT_FALSE(Saves()->isShown);
    PagePlayVSComputer* page = Shown().pagePlayWithAComputer.Get();
    EXPECT_EQ(static_cast<int>(page->GetLevelSlider()->value()), 5);
    EXPECT_EQ(page->btnSavedGame->GetSceneObject()->Tag(), "selected");
    ASSERT_NE(SavedGamesDialog::selectedSavedGame, nullptr);
    EXPECT_EQ(SavedGamesDialog::selectedSavedGame->GetGameUUID(), "s2");

    // Deleting a legacy save removes its file; deleting a server save removes it there.
    OpenSavedGamesFromTheComputerPage();
    ASSERT_TRUE(AwaitSaves(6));
    EXPECT_EQ(SavedGamesDialog::currentlyMarkedSavedGame->GetGameUUID(), "s2") << "marked again";
    size_t left = 6;
    // One save of each kind, since each is deleted in its own way. left goes from 6 to 5 to 4.
    for (const char* uuid : {"old-1", "s1"}) {
        SCOPED_TRACE(uuid);
        --left;
        ClickSave(uuid);
        Saves()->btnDelete->RaiseClick();
        Animate();
        Box()->Buttons()[1]->RaiseClick();
        // Checks the count and the UUID together: the count alone would also accept the removal of
        // the wrong save.
        ASSERT_TRUE(AwaitFrozen([&] { return Saves()->Rows().size() == left && !HasSave(uuid); }));
        // The deleted save was the marked one. With nothing marked, neither button may act.
        EXPECT_FALSE(Saves()->btnLoad->interactable());
        EXPECT_FALSE(Saves()->btnDelete->interactable());
    }
    EXPECT_FALSE(std::filesystem::exists(LegacyFolder() / "old-1.save"));
    EXPECT_TRUE(std::filesystem::exists(LegacyFolder() / "old-2.save"));
    // Four were seeded and s1 was deleted. The legacy saves were never on the server and do not
    // count.
    EXPECT_EQ(server_.Control("GET", "/accounts/saved-games/" + std::to_string(me)).size(), 3u);

    // The close button hands none: the page goes back to standard chess.
    Saves()->btnClose->RaiseClick();
    Animate();
    // Closing clears the choice made earlier with Load, although s2 itself still exists.
    EXPECT_EQ(SavedGamesDialog::selectedSavedGame, nullptr);
    EXPECT_NE(page->btnSavedGame->GetSceneObject()->Tag(), "selected");
}

TEST_F(ListDialogsServerTest, NineServerSavesFillThePageAndLeaveTheLegacyOnesOut) {
    const int me = SignIn("me@example.test", "Me");
    // Nine saves equal the page size of the request, so the first page has no room for device
    // files.
    SeedSaves(me, 9, 3);
    WriteLegacy("old-1", 100);
    WriteLegacy("old-2", 200);
    LoadMenu();
    OpenSavedGamesFromTheComputerPage();
    ASSERT_TRUE(AwaitSaves(9));
    // The wait above ends as soon as nine rows stand there. This gives device rows that come late
    // the time to show up.
    Settle(200);
    EXPECT_EQ(Saves()->Rows().size(), 9u);
    EXPECT_FALSE(HasSave("old-1"));
    // Eleven saves exist, yet the two legacy ones add no second page.
    EXPECT_EQ(Saves()->txtPageNumber->text(), "Page 1 of 1");
    EXPECT_FALSE(Saves()->btnNextPage->interactable());
}

// ---- leaderboard and my games over the wire ----

TEST_F(ListDialogsServerTest, LeaderboardOverTheWireWithTheOwnRowTintedAndTheCountryTab) {
    for (int i = 0; i < 20; ++i)
        SeedAccount({{"displayName", "P" + std::to_string(i)}, {"countryCode", i % 2 ? "DE" : "NO"},
                     {"pvpRandomRating", 2000 - i * 10}});
    // 1985 falls between P1 with 1990 and P2 with 1980, so the own row is third. Me is also the
    // eleventh German, next to the ten odd-numbered players.
    SignInWith({{"email", "me@example.test"}, {"displayName", "Me"}, {"countryCode", "DE"}, {"pvpRandomRating", 1985}});
    LoadMenu();
    SideMenu()->btnLeaderBoard->RaiseClick();
    LeaderBoardDialog* board = Shown().leaderBoardDialog.Get();
    ASSERT_TRUE(AwaitAnimated([&] { return !board->Rows().empty(); }));
    auto sent = Requests("/api//v5/leaderboard");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["url"], "/api//v5/leaderboard?&pageSize=" + std::to_string(board->pageSize)) << "no page on a tab's first";
    // The page size is the dialog's own, so the expected count is capped by it. There are 21
    // accounts in all.
    ASSERT_EQ(static_cast<int>(board->Rows().size()), std::min(board->pageSize, 21));
    std::vector<std::string> tinted;
    for (auto* row : board->Rows())
        if (row->parentButton->colors.normalColor == Theme::LIST_OWN_ROW) tinted.push_back(row->txtUsername->text());
    EXPECT_EQ(tinted, std::vector<std::string>{"Me"}) << "P0 2000, P1 1990, Me 1985";
    EXPECT_EQ(board->Rows()[2]->txtRank->text(), "3.");
    EXPECT_TRUE(Active(board->btnCountryTab)) << "the user has a country";

    board->btnCountryTab->RaiseClick();
    ASSERT_TRUE(AwaitAnimated([&] { return board->Rows().size() == std::min<size_t>(board->pageSize, 11); }));
    EXPECT_EQ(Requests("/api//v5/leaderboard/DE").size(), 1u);
    for (auto* row : board->Rows()) {
        const std::string name = row->txtUsername->text();
        // Me is tested first, because std::stoi would throw on the "e" that is left after the
        // first letter. P13 gives 13, which is odd and so German.
        const bool german = name == "Me" || (name.size() > 1 && (std::stoi(name.substr(1)) % 2) == 1);
        EXPECT_TRUE(german) << name << " is not on the country tab";
    }
}

TEST_F(ListDialogsServerTest, MyGamesNineteenGamesPageOverTheWire) {
    const int me = SignIn("me@example.test", "Me");
    SeedOnlineGames(me, 19);
    LoadMenu();
    SideMenu()->btnMyGames->RaiseClick();
    MyGamesDialog* games = Shown().myGamesDialog.Get();
    ASSERT_TRUE(AwaitAnimated([&] { return !games->Rows().empty(); }));
    const int size = games->pageSize;
    // Rounds up. With a page size of 8, for example, (19 + 7) / 8 gives 3 pages, and the last one
    // holds 19 - 16 = 3 games.
    const int pages = (19 + size - 1) / size;
    EXPECT_EQ(games->totalPages, pages);
    EXPECT_EQ(Requests("/api//profile/my-games").back()["url"],
              "/api//profile/my-games?page=1&pageSize=" + std::to_string(size));
    auto rows = games->Rows();
    EXPECT_EQ(rows[0]->txtResult->text(), "win");
    EXPECT_EQ(rows[1]->txtResult->text(), "win") << "'b' with our colour black";
    EXPECT_EQ(rows[2]->txtResult->text(), "draw");
    EXPECT_EQ(rows[3]->txtResult->text(), "-");
    // The opening brackets of the name are escaped because this label does read markup, for the
    // bold rating. The opponent in o1 plays white, hence 1500.
    EXPECT_EQ(rows[1]->txtOpponentName->text(), "<lt>i>Opp 1<lt>/i> <b>(1500)</b>");
    for (int p = 2; p <= pages; ++p) {
        games->btnNextPage->RaiseClick();
        // Each page must have arrived before the next click, so that every page is really loaded
        // and shown.
        ASSERT_TRUE(AwaitAnimated([&] { return games->currentPage == p && !games->Rows().empty(); })) << p;
    }
    EXPECT_EQ(static_cast<int>(games->Rows().size()), 19 - (pages - 1) * size);
    const size_t before = Requests("/api//profile/my-games").size();
    games->btnNextPage->RaiseClick();
    // Gives an unwanted request time to reach the server before the count is compared.
    Settle(150);
    EXPECT_EQ(Requests("/api//profile/my-games").size(), before) << "nothing past the last page";
}

TEST_F(ListDialogsServerTest, ViewOpensTheMarkedGameForAnalysisInThePlayScene) {
    // A stub takes the place of the play scene, so the test ends at what is handed over in
    // GameData and needs no real board.
    rt::SceneManager::RegisterScene("Play", [] {
        rt::SceneObject::Create("Stub Play")->AddComponent<scenestubs::StubScenePlay>();
    });
    const int me = SignIn("me@example.test", "Me");
    SeedOnlineGames(me, 3);
    LoadMenu();
    SideMenu()->btnMyGames->RaiseClick();
    MyGamesDialog* games = Shown().myGamesDialog.Get();
    ASSERT_TRUE(AwaitAnimated([&] { return games->Rows().size() == 3u; }));
    EXPECT_FALSE(games->btnView->interactable());
    games->Rows()[1]->containerButton->RaiseClick();
    ASSERT_TRUE(games->btnView->interactable());
    games->btnView->RaiseClick();
    // The button goes off with the click and before any reply, so a second click cannot start a
    // second load.
    EXPECT_FALSE(games->btnView->interactable()) << "one request at a time";
    ASSERT_TRUE(AwaitAnimated([] { return rt::SceneManager::GetActiveSceneName() == "Play"; }, 15000));
    EXPECT_EQ(Requests("/api//profile/game/").back()["url"], "/api//profile/game/o1");
    const auto& f = GameData::fields();
    EXPECT_EQ(f.gameUUID, std::optional<std::string>("o1"));
    EXPECT_EQ(f.ourColor, std::optional<PieceColors>(PieceColors::BLACK));
    EXPECT_TRUE(f.isPublicGame) << "a random-opponent game";
    EXPECT_EQ(f.moveTimes, (std::vector<int32_t>{100, 200}));
}

}  // namespace
}  // namespace lists_test
