// Saved games on the server, the game history, and the legacy saved-game files on the device.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "AccountsFixture.h"

namespace accounts_test {
namespace {

namespace fs = std::filesystem;

// A legacy file's bytes: header record, one string record, end record.
std::vector<uint8_t> Serialized(const std::string& text) {
    // These 22 bytes come before the length prefix, so the prefix starts at index 22 and, when it
    // is one byte long, the text starts at 23. LegacySavedGameReaderTest alters bytes by these
    // positions; changing the layout here means changing its indexes too.
    std::vector<uint8_t> b = {0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 0x06, 1, 0, 0, 0};
    // The length is written seven bits at a time, lowest first, with the top bit set while more
    // bytes follow. 15 is the single byte 0x0F; 300 becomes 0xAC 0x02. An empty text still writes
    // one zero byte, because the exit test comes after the push.
    for (uint64_t n = text.size();; n >>= 7) {
        b.push_back(static_cast<uint8_t>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
        if (n <= 0x7F) break;
    }
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(0x0B);
    return b;
}

// The two initial timers and the AI level are left unset so that the save test can see them sent
// as null. The quotes inside the label make the same test cover JSON escaping.
User::APIRequestSaveGame AGame(const std::string& uuid) {
    User::APIRequestSaveGame g;
    g.gameUUID = uuid;
    g.lastFEN = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";
    g.label = "Opening \"test\"";
    g.pgn = "1. e4 *";
    g.userColor = 'w';
    g.moveTimes = {1200, 800};
    g.incrementTimerSeconds = 2;
    g.gameTypeId = GAME_TYPES_SERVER::PVE;
    return g;
}

class SavedGamesTest : public AccountsFixture {
protected:
    fs::path Folder() const { return fs::path(DataDir()) / "saved-games"; }
    void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes, int ageSeconds) {
        fs::create_directories(Folder());
        const fs::path p = Folder() / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement.
        // That has to happen before last_write_time, since a later write would replace the time
        // set there.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Older files also carry older change times, for file systems whose birth times tie.
        const auto when = fs::file_time_type::clock::now() - std::chrono::seconds(ageSeconds);
        fs::last_write_time(p, when);
    }
};

TEST_F(SavedGamesTest, ASaveWritesEveryMemberInOrder) {
    SignIn("sam@example.test", "Sam");
    // SaveGame answers with a number: 0 for success, otherwise a code.
    EXPECT_EQ(WaitFrozen(User::SaveGame(AGame("g-1"))), 0);
    auto sent = Requests("/api//profile/saved-games");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["method"], "POST");
    EXPECT_EQ(RecordedHeader(sent[0], "Content-type"), "application/json");
    EXPECT_EQ(sent[0]["body"],
              R"({"gameUUID":"g-1","lastFEN":"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1",)"
              R"("label":"Opening \"test\"","pgn":"1. e4 *","userColor":"w","moveTimes":[1200,800],)"
              R"("initialTimerSecondsWhite":null,"initialTimerSecondsBlack":null,"incrementTimerSeconds":2,)"
              R"("aiLevel":null,"gameTypeId":4})");

    // The list reads it back in the form the server keeps.
    auto [games, total] = WaitFrozen(User::GetSavedGames(1, 10));
    ASSERT_TRUE(games);
    ASSERT_EQ(games->size(), 1u);
    EXPECT_EQ(total, 1);
    EXPECT_EQ((*games)[0].GetGameUUID(), "g-1");
    EXPECT_EQ((*games)[0].GetOurColor(), PieceColors::WHITE);
    EXPECT_EQ((*games)[0].moveTimes, (std::vector<int32_t>{1200, 800}));

    // Refusals and answers without a code.
    auto bad = AGame("");
    EXPECT_EQ(WaitFrozen(User::SaveGame(bad)), 400);
    // A reply that claims success but has no code counts as 503 and not as 0, the same as a plain
    // HTTP 500. A caller can therefore take 0 as the server's own confirmation.
    server_.Reply({{"path", "/api/profile/saved-games"}, {"method", "POST"}, {"times", 1}, {"body", {{"success", true}}}});
    EXPECT_EQ(WaitFrozen(User::SaveGame(AGame("g-2"))), 503);
    server_.Reply({{"path", "/api/profile/saved-games"}, {"method", "POST"}, {"times", 1}, {"status", 500}});
    EXPECT_EQ(WaitFrozen(User::SaveGame(AGame("g-2"))), 503);
}

// Totals count what the server holds, not what the page returned. Three saved games in pages of
// two leave only "s-2" on page 2 with a total of 3, and the first page of online games returns two
// entries while rows is 3.
TEST_F(SavedGamesTest, ListsPageAndCarryTheirTotals) {
    const int id = SignIn("pat@example.test", "Pat");
    Json saved = Json::array(), online = Json::array();
    for (int i = 0; i < 3; ++i) {
        saved.push_back({{"gameUUID", "s-" + std::to_string(i)}, {"userId", id}, {"label", "L"}, {"lastFEN", "8/8/8/8/8/8/8/8 w - - 0 1"},
                         {"pgn", "*"}, {"gameTypeId", 4}, {"userColor", "b"}, {"moveTimes", "1|2"}, {"dateCreated", 1700000000 + i}});
        Json shortGame = {{"gameUUID", "o-" + std::to_string(i)}, {"whiteUserId", id}, {"blackUserId", 900 + i},
                          {"result", "w"}, {"lastFen", "8/8/8/8/8/8/8/8 w - - 0 1"}, {"cntMoves", 10 + i}, {"gameType", "r"},
                          {"dateCreated", 1700000000}, {"whiteUserDisplayName", "Pat"}, {"blackUserDisplayName", "Opp"}};
        Json full = shortGame;
        full["pgn"] = "1. e4 e5 *";
        full["moveTimes"] = "100|200";
        // The list serves the short form; the lookup of one game serves the full form with moves
        // and times. The server keeps move times as text joined by bars, so "100|200" must come
        // back as the numbers 100 and 200.
        online.push_back({{"short", shortGame}, {"full", full}});
    }
    server_.Control("POST", "/accounts/saved-games", {{"userId", id}, {"savedGames", saved}});
    server_.Control("POST", "/accounts/online-games", {{"userId", id}, {"games", online}});

    auto [page2, total] = WaitFrozen(User::GetSavedGames(2, 2));
    ASSERT_TRUE(page2);
    EXPECT_EQ(total, 3);
    ASSERT_EQ(page2->size(), 1u);
    EXPECT_EQ((*page2)[0].GetGameUUID(), "s-2");
    EXPECT_EQ(Requests("/api//profile/saved-games?").back()["url"], "/api//profile/saved-games?page=2&pageSize=2");

    auto [games, rows] = WaitFrozen(User::GetOnlineGamesAsync(1, 2));
    ASSERT_TRUE(games);
    EXPECT_EQ(rows, 3);
    ASSERT_EQ(games->size(), 2u);
    EXPECT_EQ((*games)[1].GetGameUUID(), "o-1");
    // The colour is worked out from the ids: whiteUserId is the signed-in user, so our side is
    // white.
    EXPECT_EQ((*games)[1].GetOurColor(), PieceColors::WHITE);

    auto one = WaitFrozen(User::GetOnlineGameAsync("o-2"));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->GetPGN(), "1. e4 e5 *");
    EXPECT_EQ(one->GetMoveTimes(), (std::vector<int32_t>{100, 200}));
    EXPECT_EQ(WaitFrozen(User::GetOnlineGameAsync("no such game")), std::nullopt);
    EXPECT_EQ(Requests("/api//profile/game/").back()["url"], "/api//profile/game/no%20such%20game");

    server_.Reply({{"path", "/api/profile/my-games"}, {"times", 1}, {"body", {{"success", false}}}});
    auto [none, zero] = WaitFrozen(User::GetOnlineGamesAsync(1, 2));
    EXPECT_EQ(none, std::nullopt);
    EXPECT_EQ(zero, 0);
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, R"(GetOnlineGamesAsync error: {"success":false})"));
}

// List and lookup calls check for a signed-in user before sending, while SaveGame sends regardless
// and passes on the server's 401. The zero-request check has to stand before the save.
TEST_F(SavedGamesTest, SignedOutListsSendNothingButASaveGoesOut) {
    auto [saved, total] = WaitFrozen(User::GetSavedGames(1, 5));
    EXPECT_EQ(saved, std::nullopt);
    EXPECT_EQ(total, 0);
    auto [games, rows] = WaitFrozen(User::GetOnlineGamesAsync(1, 5));
    EXPECT_EQ(games, std::nullopt);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(WaitFrozen(User::GetOnlineGameAsync("x")), std::nullopt);
    EXPECT_EQ(server_.Requests().size(), 0u);
    EXPECT_EQ(WaitFrozen(User::SaveGame(AGame("g-out"))), 401) << "the server decides";
    EXPECT_EQ(Count("POST", "/api//profile/saved-games"), 1u);
}

TEST_F(SavedGamesTest, OfflineSavesAreDeletedOnlyOnTheDevice) {
    const int id = SignIn("dan@example.test", "Dan");
    ASSERT_EQ(WaitFrozen(User::SaveGame(AGame("srv-1"))), 0);
    auto [games, total] = WaitFrozen(User::GetSavedGames(1, 10));
    ASSERT_TRUE(games && games->size() == 1u);
    WriteFile("dev-1.save", Serialized(R"({"gameUID":"dev-1","pgn":"1. d4 *"})"), 10);
    auto offline = User::GetSavedGamesOffline();
    ASSERT_EQ(offline.size(), 1u);
    // Earlier requests remain in the server's record, so the local delete is judged by the count
    // staying equal, not by it being zero.
    const size_t before = server_.Requests().size();

    // DeleteSavedGame takes both kinds of game through a shared pointer and goes by the kind it is
    // given. An offline game only loses its file, and a second try reports false because the file
    // is gone.
    EXPECT_TRUE(WaitFrozen(User::DeleteSavedGame(std::make_shared<SavedGameOffline>(offline[0]))));
    EXPECT_FALSE(fs::exists(Folder() / "dev-1.save"));
    EXPECT_EQ(server_.Requests().size(), before) << "nothing is sent";
    EXPECT_FALSE(WaitFrozen(User::DeleteSavedGame(std::make_shared<SavedGameOffline>(offline[0])))) << "already gone";

    server_.Control("POST", "/accounts/saved-games", {{"userId", id}, {"savedGames", {{{"gameUUID", "srv 1/x"}, {"userId", id}}}}});
    // The id is changed on a copy so that it matches the entry just placed on the server. The
    // local file written next claims the same id, which makes its survival meaningful.
    auto serverGame = std::make_shared<SavedGame>((*games)[0]);
    serverGame->gameUUID = "srv 1/x";
    WriteFile("srv 1.save", Serialized(R"({"gameUID":"srv 1/x"})"), 5);
    EXPECT_TRUE(WaitFrozen(User::DeleteSavedGame(serverGame)));
    EXPECT_EQ(Requests("/api//profile/saved-games/").back()["url"], "/api//profile/saved-games/srv%201%2Fx");
    EXPECT_EQ(Requests("/api//profile/saved-games/").back()["method"], "DELETE");
    EXPECT_TRUE(fs::exists(Folder() / "srv 1.save")) << "the device's files are not touched";
    EXPECT_FALSE(WaitFrozen(User::DeleteSavedGame(serverGame))) << "the server has it no more";
}

TEST_F(SavedGamesTest, LegacyFilesNewestFirstWithBrokenOnesHandled) {
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "Königsgambit, Läufer nach c4 ♞ — ";
    const std::string older = Json{{"gameUID", "a1"}, {"pgn", longText}, {"userColor", "b"}}.dump();
    const std::string newer = Json{{"gameUID", "b2"}, {"pgn", "1. e4 *"}, {"opponentUserDisplayName", "Ünal"}}.dump();
    // Lengths from 128 up need more than one prefix byte, so this file covers the path that joins
    // several.
    ASSERT_GT(older.size(), 1000u) << "a length prefix of two bytes";
    auto truncated = Serialized(newer);
    // Six bytes fewer removes the end record and the last five bytes of text, so the prefix
    // promises more than the file holds.
    truncated.resize(truncated.size() - 6);

    // The files are written oldest first with falling ages, so creation order and change time
    // agree on the expected order. notes.txt is the newest and has valid content; only its
    // extension keeps it out of the list.
    WriteFile("a1.save", Serialized(older), 300);
    WriteFile("empty.save", {}, 200);
    WriteFile("truncated.save", truncated, 150);
    WriteFile("b2.save", Serialized(newer), 100);
    WriteFile("notes.txt", Serialized(newer), 50);

    auto list = User::GetSavedGamesOffline();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].GetGameUUID(), "b2");
    EXPECT_EQ(list[0].opponentUserDisplayName, "Ünal");
    EXPECT_EQ(list[1].GetGameUUID(), "a1");
    EXPECT_EQ(list[1].GetPGN(), longText);
    EXPECT_FALSE(fs::exists(Folder() / "empty.save"));
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "FIX | broken saved file, deleting"));
    EXPECT_TRUE(fs::exists(Folder() / "truncated.save")) << "what cannot be read is kept";

    // The files are still there, so this empty list comes from the platform alone. The platform is
    // put back before the folder is removed, so the last check tests the absent folder and nothing
    // else.
    Game::SetPlatform(Game::Platform::TVOS);
    EXPECT_TRUE(User::GetSavedGamesOffline().empty());
    Game::SetPlatform(Game::Platform::ANDROID_MOBILE);
    fs::remove_all(Folder());
    EXPECT_TRUE(User::GetSavedGamesOffline().empty());
}

TEST(LegacySavedGameReaderTest, AcceptsOnlyAWholeWellFormedFile) {
    const std::string text = R"({"gameUID":"x"})";
    // The text is 15 bytes long: 22 leading bytes, the prefix 0x0F at index 22, text at 23 to 37
    // and the end record at 38. The rows that write to b[24] to b[26] damage only text, so the
    // structure stays valid and the UTF-8 check has to refuse them.
    auto good = Serialized(text);
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> change;
        bool readable;
    };
    const Case cases[] = {
        {"as written", [](auto&) {}, true},
        {"no end record", [](auto& b) { b.pop_back(); }, false},
        {"cut inside the text", [](auto& b) { b.resize(b.size() - 4); }, false},
        {"a length beyond the file", [](auto& b) { b[22] = 0x7F; }, false},
        {"a length prefix of six bytes", [](auto& b) {
             // Five continuation bytes and a sixth with the final value: the number ends properly
             // but is longer than the five bytes allowed for a length.
             b.erase(b.begin() + 22);
             b.insert(b.begin() + 22, {0x80, 0x80, 0x80, 0x80, 0x80, 0x01});
         }, false},
        {"a fifth length byte over 31 bits", [](auto& b) {
             // The first byte gives 15, the true length, and the fifth adds 16 times 2^28, which
             // is 2^32. A reader that let this wrap in 32 bits would get 15 again and accept the
             // file, so the fifth byte needs a range check of its own.
             b.erase(b.begin() + 22);
             b.insert(b.begin() + 22, {0x8F, 0x80, 0x80, 0x80, 0x10});
         }, false},
        {"another record type", [](auto& b) { b[17] = 0x05; }, false},
        {"another format version", [](auto& b) { b[9] = 2; }, false},
        {"an overlong UTF-8 slash", [](auto& b) { b[24] = 0xC0; b[25] = 0xAF; }, false},
        {"a UTF-16 surrogate", [](auto& b) { b[24] = 0xED; b[25] = 0xA0; b[26] = 0x80; }, false},
        {"a lone continuation byte", [](auto& b) { b[24] = 0x80; }, false},
        {"empty", [](auto& b) { b.clear(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each change works on a fresh copy, so damage does not add up over the rows.
        auto bytes = good;
        c.change(bytes);
        auto read = Zandrovia::detail::ReadSerializedString(bytes);
        EXPECT_EQ(read.has_value(), c.readable);
        if (c.readable) {
            EXPECT_EQ(*read, text);
        }
    }
}

// The name of the file to delete comes from inside the file: it may not lead out of the folder.
TEST_F(SavedGamesTest, ALegacyGameIdThatIsNoPlainNameDeletesNothing) {
    WriteFile("x.save", Serialized(R"({"gameUID":"../prefs"})"), 10);
    // This is the file that "../prefs" plus the extension would reach from inside the folder, so
    // its survival is the real test.
    std::ofstream(fs::path(DataDir()) / "prefs.save") << "do not delete";
    auto list = User::GetSavedGamesOffline();
    ASSERT_EQ(list.size(), 1u);
    // Each id is refused before a path is built from it. Besides the climbing one, these are an
    // empty name, one with a separator and the two directory names.
    for (const char* id : {"../prefs", "", "a/b", ".", ".."}) {
        SCOPED_TRACE(id);
        SavedGameOffline game(Json{{"gameUID", id}});
        EXPECT_FALSE(User::DeleteSavedGameOffline(game));
    }
    EXPECT_TRUE(fs::exists(fs::path(DataDir()) / "prefs.save"));
    EXPECT_TRUE(fs::exists(Folder() / "x.save"));
}

}  // namespace
}  // namespace accounts_test
