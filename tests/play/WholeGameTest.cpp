// Whole games against the computer on the real engine, started as the set-up page starts them and
// played by clicks on squares, our moves chosen by stockfish. After every half-move the board's
// pieces, the rules engine, an independent replay and the move list agree; the computer answers
// 0.8 to 2.4 s after our move; the result box comes about 700 ms after the last move; QUIT leaves.
#include "PlayFixture.h"

#include "chess/ChildProcess.h"
#include "play/PGNExplorer.h"
#include "runtime/PlayerPrefs.h"

#include <sstream>

namespace {

using playtest::PlayFixture;

constexpr const char* kStockfish = "/usr/games/stockfish";

struct GameCase {
    int level;
    PieceColors ours;
};

class WholeGameTest : public PlayFixture, public ::testing::WithParamInterface<GameCase> {
protected:
    static bool Idle() { return !Scene()->processingMove && Animations::CntActiveAnimations() == 0 && LockCount() == 1; }

    std::string StockfishMove(ChildProcess& sf, const std::string& fen) {
        sf.Send("position fen " + fen);
        sf.Send("go depth 8");
        for (;;) {
            std::optional<std::string> line = sf.ReadLine();
            if (!line) return "";
            if (line->rfind("bestmove ", 0) == 0) return line->substr(9, line->find(' ', 9) - 9);
        }
    }

    void ExpectEverythingAgrees(const std::string& startFen) {
        // The move list takes a ply once its animation has ended.
        AdvanceUntil([&] {
            PGNExplorer* l = Board()->GetPGNExplorer();
            return l && l->GetPlies().size() == Rules().getHistory().size();
        }, 3000);
        const std::vector<HistoryEntry> history = Rules().getHistory();
        // An independent replay of the recorded moves reaches the same position.
        ChessRules replay(startFen);
        for (const HistoryEntry& e : history) {
            const std::optional<Move> m =
                replay.getMove(ChessRules::getLabelForSquareValue(e.move.from), ChessRules::getLabelForSquareValue(e.move.to),
                               e.move.isPromotion() ? std::optional<PieceTypes>(e.move.promotion) : std::nullopt, false);
            ASSERT_TRUE(m);
            ASSERT_TRUE(replay.make_move(*m, false));
        }
        ASSERT_EQ(replay.generate_fen(), Fen());
        // The board shows exactly the rules engine's pieces.
        for (int i = 0; i < 64; ++i) {
            const std::string label = ChessRules::getLabelForSquareIndex(i);
            const std::optional<Piece> piece = Rules().Get(label);
            PieceController* shown = Board()->GetPiece(label);
            ASSERT_EQ(piece.has_value(), shown != nullptr) << label << " in " << Fen();
            if (!piece) continue;
            EXPECT_EQ(shown->GetType(), piece->type) << label;
            EXPECT_EQ(shown->GetColor() == PieceColors::WHITE, piece->color == ChessRules::WHITE) << label;
        }
        // The move list holds the same moves.
        PGNExplorer* list = Board()->GetPGNExplorer();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetPlies().size(), history.size());
        for (size_t i = 0; i < history.size(); ++i) {
            EXPECT_EQ(list->GetPlies()[i].from, history[i].move.from);
            EXPECT_EQ(list->GetPlies()[i].to, history[i].move.to);
        }
    }
};

TEST_P(WholeGameTest, ToTheEndByClicks) {
    const GameCase c = GetParam();
    ChildProcess sf(kStockfish, {});
    ASSERT_TRUE(sf.Started());
    sf.Send("uci");
    sf.Send("setoption name Threads value 1");
    sf.Send("isready");
    Chess::Chess::GetInstance().Init();
    StartPVC(c.ours, c.level);
    const std::string startFen = Fen();
    // The first reply is timed from the moment the curtain went up.
    double lastMoveEnded = Scene()->timeOfLastMove;
    int halfMoves = 0;
    while (!Rules().game_over() && halfMoves < 400) {
        const size_t before = Rules().getHistory().size();
        const bool ourTurn = Scene()->IsOurTurn();
        if (ourTurn) {
            const std::string uci = StockfishMove(sf, Fen());
            ASSERT_GE(uci.size(), 4u) << Fen();
            ClickSquare(uci.substr(0, 2));
            ClickSquare(uci.substr(2, 2));
            if (uci.size() == 5) {
                PromotionSelectorDialog* selector = Scene()->portrait_promotionSelectorDialog.Get();
                ASSERT_TRUE(AdvanceUntil([&] { return selector->isShown; }, 2000));
                const std::map<char, rt::Button*> buttons = {{'q', selector->btnQueen.Get()},
                                                             {'n', selector->btnKnight.Get()},
                                                             {'r', selector->btnRook.Get()},
                                                             {'b', selector->btnBishop.Get()}};
                buttons.at(uci[4])->RaiseClick();
            }
            // Our move is done once it is animated and the lock is free (the computer may already think).
            ASSERT_TRUE(AdvanceUntil([&] { return Rules().getHistory().size() == before + 1 && Animations::CntActiveAnimations() == 0 && LockCount() == 1; }, 5000)) << uci;
        } else {
            ASSERT_TRUE(AdvanceUntil([&] { return Rules().getHistory().size() == before + 1; }, 10000)) << Fen();
            const double thought = GameData::GetEngineTimeMS() / 1000.0 - lastMoveEnded;
            EXPECT_GE(thought, 0.78) << "half-move " << halfMoves;
            EXPECT_LE(thought, 2.45) << "half-move " << halfMoves;
            ASSERT_TRUE(AdvanceUntil([&] { return Idle() || Rules().game_over(); }, 5000));
        }
        ++halfMoves;
        lastMoveEnded = Scene()->timeOfLastMove;
        // The last ply is checked once the result box is up, so waiting here moves no clock.
        if (!Rules().game_over()) ExpectEverythingAgrees(startFen);
        if (HasFailure()) return;
    }
    ASSERT_TRUE(Rules().game_over()) << "no end after " << halfMoves << " half-moves";
    const bool weMated = Rules().in_checkmate() && !Scene()->IsOurTurn();
    RecordProperty("halfMoves", halfMoves);
    RecordProperty("pgn", Rules().pgn("\n", 0, false));

    // The box is timed from the end of the last move's animation.
    ASSERT_TRUE(AdvanceUntil([] { return Animations::CntActiveAnimations() == 0; }, 3000));
    const double ended = rt::Runtime::Time();
    ASSERT_TRUE(AdvanceUntil([] { return TopMessageBox() != nullptr; }, 3000));
    EXPECT_NEAR(rt::Runtime::Time() - ended, 0.7, 0.1);
    EXPECT_EQ(GameData::GetState(), GameStates::ENDED);
    ExpectEverythingAgrees(startFen);
    MessageDialog* box = TopMessageBox();
    ASSERT_TRUE(AdvanceUntil([&] { return box->isShown; }, 2000));
    box->Buttons().back()->RaiseClick();  // QUIT
    ASSERT_TRUE(AdvanceUntil([] { return rt::SceneManager::GetActiveSceneName() == "MainMenu" && !Scene(); }, 5000));
    EXPECT_EQ(Game::lastPlayedPVCLevel, weMated && c.level < 20 ? c.level + 1 : c.level);
    EXPECT_EQ(rt::PlayerPrefs::GetInt("lastPlayedPVCLevel", 0), Game::lastPlayedPVCLevel);
}

INSTANTIATE_TEST_SUITE_P(Levels, WholeGameTest,
                         ::testing::Values(GameCase{1, PieceColors::WHITE}, GameCase{20, PieceColors::BLACK}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) +
                                    (info.param.ours == PieceColors::WHITE ? "AsWhite" : "AsBlack");
                         });

}  // namespace
