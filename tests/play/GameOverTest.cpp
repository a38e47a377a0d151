// The end of a game as tables over the game's fields: the result text of every row, the rating
// line, the follow-up buttons and the auto-resign texts.
#include "PlayFixture.h"

#include "core/ChessUtils_Text.h"
#include "net/User.h"

#include <gmock/gmock.h>

namespace {

using S = GAME_STATES_SERVER;

// Side to move is white: the queen on h4 mates the king on e1 along the diagonal that the f and g
// pawns have opened. The result rows use it through the next constant.
constexpr const char* MATE_BLACK_TO_MOVE = "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3";
constexpr const char* WHITE_MATED_BY_FOOL = MATE_BLACK_TO_MOVE;  // white to move, mated
constexpr const char* BLACK_MATED = "rnbqkbnr/ppppp2p/5p2/6pQ/4P3/2N5/PPPP1PPP/R1B1KBNR b KQkq - 1 3";
// Black's king on h8 is not attacked, but the queen on f7 and the king on g6 cover g8, g7 and h7,
// and Black has no other piece to move.
constexpr const char* STALEMATE = "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1";
constexpr const char* BARE_KINGS = "8/8/4k3/8/8/4K3/8/8 w - - 0 1";
// The half-move clock stands at 100, which is 50 moves by each side. The rook matters: with bare
// kings the position would already be drawn for lack of material.
constexpr const char* FIFTY_MOVES = "8/8/4k3/8/8/4K3/4R3/8 w - - 100 80";
// A position in which nothing has ended, so the text of a row that uses it must come from the flag
// or the server's state, not from the board.
constexpr const char* START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Looks the expected text up by its key, so those rows follow the string table. Rows with a
// literal are tied to the exact English wording.
std::string L(const char* key) { return ChessUtils::GetLocalizedString(key, std::nullopt); }

// The text functions are static and read the game's fields, so a test fills the fields through Set
// and calls them without playing a game.
class GameOverTextTest : public playtest::PlayFixture {
protected:
    // Writes every field that the result text depends on, so nothing carries over from the row
    // before. Whether it is a network game follows from the type, and a FEN that can't be loaded
    // fails the test.
    void Set(GameTypes type, std::optional<PieceColors> ours, std::optional<S> server, const char* fen,
             bool spectator = false) {
        auto& f = GameData::fields();
        f.gameType = type;
        f.ourColor = ours;
        f.stateServer = server;
        f.isSpectator = spectator;
        f.isNetworkGame = type == GameTypes::PLAYER_VS_PLAYER_NETWORK;
        ASSERT_TRUE(f.chessRules.load(std::string(fen)));
    }
};

// The number at the start of a name is the row's place in the result table; several cases may
// share one. whose is the side whose time ran out, and an empty server means that the result has
// to be read from the board.
struct Row {
    const char* name;
    bool timeIsUp;
    std::optional<PieceColors> whose;
    std::optional<PieceColors> ours;
    std::optional<S> server;
    bool spectator;
    const char* fen;
    std::string expected;
};

TEST_F(GameOverTextTest, EachRowOfTheResultTable) {
    using C = PieceColors;
    // Worked through for row 1: without a colour of our own, black's flag gives White the win, and
    // white's flag, or no side at all, gives it to Black. From row 4 on, the same server state
    // reads differently by who is looking: WHITE_AUTO_RESIGN is "White resigned." to a spectator
    // and a notice about the lost connection to White.
    const std::vector<Row> rows = {
        {"1 timeout, no colour, black's flag", true, C::BLACK, {}, {}, false, START, L("message.gameOver.timeout.whiteWins")},
        {"1 timeout, no colour, white's flag", true, C::WHITE, {}, {}, false, START, L("message.gameOver.timeout.blackWins")},
        {"1 timeout, no colour, no side", true, {}, {}, {}, false, START, L("message.gameOver.timeout.blackWins")},
        {"2 our flag as white", true, C::WHITE, C::WHITE, {}, false, START, L("message.gameOver.youTimeoutBlackWins")},
        {"2 our flag as black", true, C::BLACK, C::BLACK, {}, false, START, L("message.gameOver.youTimeoutWhiteWins")},
        {"3 their flag, we are white", true, C::BLACK, C::WHITE, {}, false, START, L("message.gameOver.blackTimeoutYouWin")},
        {"3 their flag, we are black", true, C::WHITE, C::BLACK, {}, false, START, L("message.gameOver.whiteTimeoutYouWin")},
        {"4 opponent auto-resigned", false, {}, C::WHITE, S::BLACK_AUTO_RESIGN, false, START, "Your opponent resigned."},
        {"4 we auto-resigned", false, {}, C::WHITE, S::WHITE_AUTO_RESIGN, false, START,
         "You have been automatically resigned due to losing connection."},
        {"5 spectator, white auto-resigned", false, {}, {}, S::WHITE_AUTO_RESIGN, true, START, "White resigned."},
        {"5 spectator, black auto-resigned", false, {}, {}, S::BLACK_AUTO_RESIGN, true, START, "Black resigned."},
        {"6 spectator, player left", false, {}, {}, S::PLAYER_LEFT, true, START, "One of the players left the game."},
        {"6 spectator, white resigned", false, {}, {}, S::WHITE_RESIGN, true, START, L("message.gameOver.whiteResigned")},
        {"7 opponent resigned", false, {}, C::BLACK, S::WHITE_RESIGN, false, START, "Your opponent resigned."},
        {"7 we resigned", false, {}, C::BLACK, S::BLACK_RESIGN, false, START, "You resigned."},
        {"7 a player in PLAYER_LEFT", false, {}, C::WHITE, S::PLAYER_LEFT, false, START, "You resigned."},
        {"8 one screen, white mated", false, {}, {}, {}, false, WHITE_MATED_BY_FOOL, L("message.gameOver.checkmate.blackWins")},
        {"8 one screen, black mated", false, {}, {}, {}, false, BLACK_MATED, L("message.gameOver.checkmate.whiteWins")},
        {"8 we mate", false, {}, C::WHITE, {}, false, BLACK_MATED, "Checkmate, you win!"},
        {"8 we are mated", false, {}, C::WHITE, {}, false, WHITE_MATED_BY_FOOL, L("message.gameOver.checkmate.blackWins")},
        {"9 threefold by the server", false, {}, C::WHITE, S::DRAW_THREEFOLD_REPETITION, false, START,
         "The game ended in a draw due to a threefold repetition."},
        {"10 stalemate", false, {}, C::WHITE, {}, false, STALEMATE, "The game ended in a draw due to a stalemate."},
        {"11 insufficient material", false, {}, C::WHITE, {}, false, BARE_KINGS,
         "The game ended in a draw due to insufficient material."},
        {"12 fifty moves", false, {}, C::WHITE, {}, false, FIFTY_MOVES,
         "The game ended in a draw\n(50 moves without a capture or moved pawns)."},
        {"13 timeout vs insufficient", false, {}, C::WHITE, S::DRAW_TIMEOUT_INSUFFICIENT_MATERIAL, false, START,
         "The game ended in a draw\n(timeout vs insufficient material)."},
        {"14 offered draw", false, {}, C::WHITE, S::DRAW_OFFERED_BY_BLACK, false, START, "The game ended in a draw."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Played against the computer and without a game document, so no rating line is added to
        // any of the texts.
        Set(GameTypes::PLAYER_VS_COMPUTER, row.ours, row.server, row.fen, row.spectator);
        EXPECT_EQ(ScenePlay::GetGameOverText(row.timeIsUp, row.whose, std::nullopt), row.expected);
    }
    // The fallback for an unexplained draw has the same wording as row 14. Only this log line
    // would reveal that a draw row had ended up there.
    EXPECT_FALSE(HasLog(rt::LogLevel::LOG, "BUG: draw"));
}

// FINISHED names no reason and the start position offers none. The player still reads a plain
// draw, while the log records the state that led to it.
TEST_F(GameOverTextTest, AnUnexplainedDrawIsReportedAsAFault) {
    Set(GameTypes::PLAYER_VS_COMPUTER, PieceColors::WHITE, S::FINISHED, START);
    EXPECT_EQ(ScenePlay::GetGameOverText(false, std::nullopt, std::nullopt), "The game ended in a draw.");
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "FIX | BUG: draw FINISHED"));
}

TEST_F(GameOverTextTest, RatingLineForRatedPublicGames) {
    Set(GameTypes::PLAYER_VS_PLAYER_NETWORK, PieceColors::WHITE, S::BLACK_RESIGN, START);
    GameData::fields().isPublicGame = true;
    // The line needs a logged-in user, as the checks at the end of this test show.
    Zandrovia::User::GetCurrentUser()->loggedIn = true;
    // Takes White's change first and Black's second, either of which may be missing.
    auto doc = [](std::optional<int32_t> white, std::optional<int32_t> black) {
        GameDataPublic d;
        d.endGameRatingChanges = GameDataPublic_endGameRatingChanges{white, black};
        return d;
    };
    const std::string title = "\n\n<color=#888888>rating:</color> ";
    // We are White, so the first number counts. A gain is green with a plus sign, a loss is red,
    // and 0 is grey and written "+0".
    EXPECT_EQ(ScenePlay::GetRatingLine(doc(8, -8)), title + "<b><color=#338833>+8</color></b>");
    EXPECT_EQ(ScenePlay::GetRatingLine(doc(-8, 8)), title + "<b><color=#883333>-8</color></b>");
    EXPECT_EQ(ScenePlay::GetRatingLine(doc(0, 0)), title + "<b><color=#888888>+0</color></b>");
    // Our own change is missing, which leaves a bare grey "+"; the opponent's 3 is not used in its
    // place.
    EXPECT_EQ(ScenePlay::GetRatingLine(doc(std::nullopt, 3)), title + "<b><color=#888888>+</color></b>");
    GameData::fields().ourColor = PieceColors::BLACK;
    EXPECT_EQ(ScenePlay::GetRatingLine(doc(-8, 8)), title + "<b><color=#338833>+8</color></b>");
    // As Black we read the second number, 8, and the line is appended directly to the result text,
    // its two line breaks included.
    EXPECT_EQ(ScenePlay::GetGameOverText(false, std::nullopt, doc(1, 8)),
              "You resigned." + title + "<b><color=#338833>+8</color></b>");

    // No line without a document, for a private game, a guest, a spectator or the analysis view.
    EXPECT_EQ(ScenePlay::GetRatingLine(std::nullopt), "");
    // From here one condition at a time is broken and then restored, so each empty result has a
    // single cause. The document holds 8 for both sides, so the chosen colour can't be the reason.
    GameData::fields().isPublicGame = false;
    EXPECT_EQ(ScenePlay::GetRatingLine(doc(8, 8)), "");
    GameData::fields().isPublicGame = true;
    GameData::fields().isSpectator = true;
    EXPECT_EQ(ScenePlay::GetRatingLine(doc(8, 8)), "");
    GameData::fields().isSpectator = false;
    Zandrovia::User::GetCurrentUser()->loggedIn = false;
    EXPECT_EQ(ScenePlay::GetRatingLine(doc(8, 8)), "");
}

TEST_F(GameOverTextTest, AutoResignTextsNameTheSideForSpectators) {
    GameData::fields().isSpectator = true;
    // The first argument is true when White is the side that lost its connection, and the second
    // is the number of seconds left.
    EXPECT_EQ(ScenePlay::AutoResignText(true, 59), "White lost connection, auto resign in 59...");
    EXPECT_EQ(ScenePlay::AutoResignText(false, 3), "Black lost connection, auto resign in 3...");
    GameData::fields().isSpectator = false;
    // A player reads "Opponent" in place of the colour.
    EXPECT_EQ(ScenePlay::AutoResignText(false, 58), "Opponent lost connection, auto resign in 58...");
    // A negative number of seconds means that no countdown is running, and the result is empty
    // instead of a text with -1 in it.
    EXPECT_EQ(ScenePlay::AutoResignText(true, -1), std::nullopt);
}

}  // namespace
