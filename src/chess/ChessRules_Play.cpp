// Rules engine: playing and taking back moves, the history, move lookups and position counts.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>

#include "chess/ChessRules.h"
#include "chess/ChessRules_Tables.h"
#include "runtime/Debug.h"

using namespace chess_tables;

namespace {

// Move numbers come from outside input up to the 32-bit limit, so the conversions work in 64
// bits and saturate at the ends of the int range.
int ClampToInt(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// One generator for every engine, seeded once from a varying source.
std::mt19937& RandomSeed() {
    // The language makes initialisation of this static thread-safe, but not later draws from it,
    // so a caller holds RandomSeedLock while using the generator.
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

std::mutex& RandomSeedLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

// Checked entry point: it takes the lock, rejects bad input with an error log and nullopt, and
// leaves the position untouched in that case. It does not test whether the move is legal.
std::optional<HistoryEntry> ChessRules::make_move(const Move& move, bool generateFENs) {
    std::lock_guard lock(monitor);
    // The order matters: both squares are validated before `move.from` is used as a board index.
    if (!is_square(move.from) || !is_square(move.to) || !board[move.from]) {
        rt::Debug::LogError("make_move: no piece to move from " + std::to_string(move.from));
        return std::nullopt;
    }
    // A promotion whose piece is not chosen yet must never reach the board.
    if (move.isPromotion() &&
        (move.promotion == PieceTypes::PAWN || move.promotion == PieceTypes::KING)) {
        rt::Debug::LogError("make_move: promotion without a piece to promote to");
        return std::nullopt;
    }
    return make_move_unchecked(move, generateFENs);
}

// Takes no lock and checks nothing, so the caller must hold `monitor` and guarantee a piece on
// `move.from`; the code below dereferences `board[to]` on that assumption.
HistoryEntry ChessRules::make_move_unchecked(const Move& move, bool generateFENs) {
    const int us = turn;
    const int them = swap_color(us);
    gameOverForThisMove = -1;

    // The snapshot must be complete before the board or any state changes, because undo_move
    // restores these fields from it instead of recomputing them.
    HistoryEntry entry;
    entry.move = move;
    entry.kingWhite = kings[WHITE];
    entry.kingBlack = kings[BLACK];
    entry.turn = turn;
    entry.castlingWhite = castling[WHITE];
    entry.castlingBlack = castling[BLACK];
    entry.ep_square = ep_square;
    entry.half_moves = half_moves_50mr;
    entry.move_number = move_number;
    if (generateFENs) entry.fenBeforeTheMove = generate_fen();

    const int from = move.from;
    const int to = move.to;
    board[to] = board[from];
    board[from].reset();

    if (move.flags & BITS::EP_CAPTURE) {
        // The captured pawn stands beside the origin square, not on `to`. White going from 52 to
        // 35 removes the pawn on 51, which is 35 + 16.
        const int capSq = us == WHITE ? to + 16 : to - 16;
        if (is_square(capSq)) board[capSq].reset();
    }
    if (move.flags & BITS::PROMOTION) board[to] = Piece{move.promotion, us};

    if (board[to]->type == PieceTypes::KING) {
        kings[board[to]->color] = to;
        // The rook jumps to the king's other side: with the white king arriving on 118, the rook
        // goes from 119 to 117. On the queen side the king arrives on 114 and the rook goes from
        // 112 to 115.
        if ((move.flags & BITS::KSIDE_CASTLE) && is_square(to + 1) && is_square(to - 1)) {
            board[to - 1] = board[to + 1];
            board[to + 1].reset();
        } else if ((move.flags & BITS::QSIDE_CASTLE) && is_square(to - 2) && is_square(to + 1)) {
            board[to + 1] = board[to - 2];
            board[to - 2].reset();
        }
        castling[us] = 0;
    }

    // A rook leaving its corner loses only that side's right. White moving from 119 clears flag 32
    // and keeps 64.
    if (castling[us]) {
        for (const RookRecord& r : ROOKS[us]) {
            if (r.square == from && (castling[us] & r.flag)) {
                castling[us] &= ~r.flag;
                break;
            }
        }
    }
    // A capture on the opponent's corner also ends that right, otherwise castling could remain
    // allowed with no rook there.
    if (castling[them]) {
        for (const RookRecord& r : ROOKS[them]) {
            if (r.square == to && (castling[them] & r.flag)) {
                castling[them] &= ~r.flag;
                break;
            }
        }
    }

    // Stores the square the pawn skipped: a white double step from 100 to 68 gives 84. Every other
    // move clears the previous target, so it lasts for one reply only.
    ep_square = (move.flags & BITS::BIG_PAWN) ? (us == WHITE ? to + 16 : to - 16) : EMPTY;

    // Tests the type recorded in the move, not the piece on the board, so a promotion still counts
    // as a pawn move after the pawn has been replaced.
    if (move.type == PieceTypes::PAWN || (move.flags & (BITS::CAPTURE | BITS::EP_CAPTURE))) {
        half_moves_50mr = 0;
    } else {
        // Clocks read from outside input may already sit at the top of their range; they stay
        // there, so every FEN written afterwards loads again.
        if (half_moves_50mr < std::numeric_limits<int>::max()) ++half_moves_50mr;
    }
    if (us == BLACK && move_number < std::numeric_limits<int>::max()) ++move_number;
    turn = them;

    // Runs after the turn, clocks and rights are updated, so the FEN describes the finished
    // position. Moves played without FENs are not counted.
    if (generateFENs) {
        std::string fen = generate_fen();
        PositionCountsAdd(fen, 1);
        entry.fenAfterTheMove = std::move(fen);
    }
    history.push_back(entry);
    return entry;
}

std::optional<Move> ChessRules::undo_move() {
    std::lock_guard lock(monitor);
    if (history.empty()) return std::nullopt;
    HistoryEntry entry = std::move(history.back());
    // Mirrors the count added when the move was played; an entry without a FEN never added one.
    if (entry.fenAfterTheMove) PositionCountsAdd(*entry.fenAfterTheMove, -1);
    gameOverForThisMove = -1;
    history.pop_back();

    kings[BLACK] = entry.kingBlack;
    kings[WHITE] = entry.kingWhite;
    turn = entry.turn;
    castling[BLACK] = entry.castlingBlack;
    castling[WHITE] = entry.castlingWhite;
    ep_square = entry.ep_square;
    half_moves_50mr = entry.half_moves;
    move_number = entry.move_number;

    const Move& move = entry.move;
    // Relies on `turn` having been restored above, so `us` is the side that made the move.
    const int us = turn;
    const int them = swap_color(us);
    // The colour has to be read before `move.to` is cleared below. Placing `move.type` on the
    // origin square also turns a promoted piece back into a pawn.
    const int color = board[move.to] ? board[move.to]->color : us;
    board[move.from] = Piece{move.type, color};
    board[move.to].reset();

    if (move.flags & BITS::CAPTURE) {
        board[move.to] = Piece{move.captured, them};
    } else if (move.flags & BITS::EP_CAPTURE) {
        const int capSq = us == WHITE ? move.to + 16 : move.to - 16;
        if (is_square(capSq)) board[capSq] = Piece{PieceTypes::PAWN, them};
    }
    if ((move.flags & BITS::KSIDE_CASTLE) && is_square(move.to + 1) && is_square(move.to - 1)) {
        board[move.to + 1] = board[move.to - 1];
        board[move.to - 1].reset();
    } else if ((move.flags & BITS::QSIDE_CASTLE) && is_square(move.to - 2) && is_square(move.to + 1)) {
        board[move.to - 2] = board[move.to + 1];
        board[move.to + 1].reset();
    }
    return std::move(entry.move);
}

std::vector<HistoryEntry> ChessRules::getHistory() {
    std::lock_guard lock(monitor);
    // Returns a copy made under the lock, so later moves do not disturb the caller's list.
    return history;
}

std::optional<Move> ChessRules::getMove(const std::string& fromPretty, const std::string& toPretty,
                                        std::optional<PieceTypes> promotion, bool makePretty) {
    std::lock_guard lock(monitor);
    const int from = getValueForSquareLabel(fromPretty);
    const int to = getValueForSquareLabel(toPretty);
    if (from < 0 || to < 0) return std::nullopt;
    std::vector<Move> candidates;
    generate_into(candidates, from, std::nullopt, true);
    const bool pieceRequested =
        promotion && *promotion != PieceTypes::PAWN && *promotion != PieceTypes::KING;
    for (Move& m : candidates) {
        if (m.from != from || m.to != to) continue;
        // A candidate with PAWN here is not a promotion, so a requested piece is ignored for
        // ordinary moves. For promotions the loop continues until the requested piece matches.
        if (!pieceRequested || m.promotion == PieceTypes::PAWN || m.promotion == *promotion) {
            // Without a requested piece a promotion keeps its flag with PAWN: still to be chosen.
            if (!pieceRequested) m.promotion = PieceTypes::PAWN;
            return makePretty ? make_pretty(m) : m;
        }
    }
    return std::nullopt;
}

std::optional<Move> ChessRules::GetRandomNextMove() {
    std::lock_guard lock(monitor);
    std::vector<Move> candidates;
    generate_into(candidates, -1, std::nullopt, true);
    // Also protects the draw below: with no candidates, `size() - 1` would wrap around to a huge
    // upper bound.
    if (candidates.empty()) return std::nullopt;
    size_t index;
    {
        std::lock_guard randomLock(RandomSeedLock());
        index = std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(RandomSeed());
    }
    return make_pretty(candidates[index]);
}

// Writes origin and target labels separated by spaces. The promotion piece is left out, so
// promotions differing only in that piece read the same.
std::string ChessRules::getHistoryAsString() {
    std::lock_guard lock(monitor);
    std::string s;
    for (const HistoryEntry& e : history) {
        if (!s.empty()) s += ' ';
        s += algebraic(e.move.from);
        s += algebraic(e.move.to);
    }
    return s;
}

bool ChessRules::isWhiteTurn() {
    std::lock_guard lock(monitor);
    return turn == WHITE;
}

int ChessRules::getMoveNumber() {
    std::lock_guard lock(monitor);
    return move_number;
}

int ChessRules::getHalfMoveNumber() {
    std::lock_guard lock(monitor);
    // This is the ply counted from the start of numbering, not the fifty-move clock.
    return CalculatePlyFromMoveNumber(move_number, turn == WHITE);
}

int ChessRules::CalculatePlyFromMoveNumber(int moveNumber, bool isWhite) {
    // Plies start at zero: move 1 gives 0 for White and 1 for Black, move 3 gives 4 and 5.
    return ClampToInt(int64_t{moveNumber} * 2 - (isWhite ? 1 : 0) - 1);
}

int ChessRules::CalculateMoveNumberFromPly(int ply) {
    const int64_t n = int64_t{ply} + 1;
    // Rounds down for negatives too, where plain division would round towards zero. Ply -3 gives n
    // = -2, half = -1 and move -1, the inverse of the function above.
    const int64_t half = n >= 0 ? n / 2 : -((-n + 1) / 2);
    return ClampToInt(half + (ply % 2 == 0 ? 1 : 0));
}

std::string ChessRules::GetPositionFromFEN(const std::string& fen) {
    // The first four fields: the clocks do not make a position different.
    size_t pos = 0;
    for (int field = 0; field < 4; ++field) {
        pos = fen.find(' ', pos);
        // With fewer than four spaces there are no clocks to cut off, so the text is returned
        // whole.
        if (pos == std::string::npos) return fen;
        if (field < 3) ++pos;
    }
    return fen.substr(0, pos);
}

void ChessRules::PositionCountsAdd(const std::string& fen, int increaseBy) {
    // A missing key starts at zero, so the first occurrence is stored as 1.
    positionCounts[GetPositionFromFEN(fen)] += increaseBy;
}

int ChessRules::PositionCountsGet(const std::string& fen) {
    // Uses `find` so that asking about an unknown position does not insert it.
    const auto it = positionCounts.find(GetPositionFromFEN(fen));
    if (it == positionCounts.end()) return 0;
    if (it->second <= 0) rt::Debug::LogError("<1: " + std::to_string(it->second));
    return it->second;
}
