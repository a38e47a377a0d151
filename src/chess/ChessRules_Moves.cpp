// Rules engine: move generation, the legality filter, attack tests and premove candidates.
#include <cassert>

#include "chess/ChessRules.h"
#include "chess/ChessRules_Tables.h"

using namespace chess_tables;

namespace {

// Rows are 16 apart and the file takes the low three bits, so stepping off the side sets bit 8 and
// leaving the top or bottom sets bit 128. From 7, a step of 1 gives 8, which fails. Small negative
// values fail too, as their two's complement form has bit 128 set.
constexpr bool OnBoard(int sq) {
    return (sq & 0x88) == 0;
}

// Pins of the side to move: the pinned square and the step from its king towards it.
struct Pins {
    // There can be at most one pin in each of the eight directions from the king. Entries from
    // count onwards are uninitialised.
    int square[8];
    int step[8];
    int count = 0;

    // Zero stands for "not pinned", which is unambiguous because no direction has a step of 0.
    int StepOf(int sq) const {
        for (int i = 0; i < count; ++i) {
            if (square[i] == sq) return step[i];
        }
        return 0;
    }
};

}  // namespace

// Looks outwards from the target square for a piece that could reach it, instead of generating the
// attacker's moves. Neither the side to move nor a pin on the attacker matters. Whatever stands on
// the target itself is ignored, so a piece can be "attacked" by its own defenders.
bool ChessRules::attacked(int color, int square) const {
    if (!is_square(square)) return false;
    auto is = [&](int sq, PieceTypes type) {
        if (!OnBoard(sq)) return false;
        const auto& p = board[sq];
        return p && p->color == color && p->type == type;
    };
    // A White pawn attacks the squares 15 and 17 below its own value; a Black one above.
    const int pawnFrom = color == WHITE ? 1 : -1;
    // For White and square 35 this looks at 50 and 52, the two squares from which a white pawn
    // captures onto 35.
    if (is(square + 15 * pawnFrom, PieceTypes::PAWN) || is(square + 17 * pawnFrom, PieceTypes::PAWN)) {
        return true;
    }
    for (int step : KNIGHT_OFFSETS) {
        if (is(square + step, PieceTypes::KNIGHT)) return true;
    }
    for (int step : KING_OFFSETS) {
        if (is(square + step, PieceTypes::KING)) return true;
    }
    for (int step : QUEEN_OFFSETS) {
        const bool diagonal = step == 17 || step == -17 || step == 15 || step == -15;
        for (int sq = square + step; OnBoard(sq); sq += step) {
            const auto& p = board[sq];
            if (!p) continue;
            if (p->color == color &&
                (p->type == PieceTypes::QUEEN ||
                 p->type == (diagonal ? PieceTypes::BISHOP : PieceTypes::ROOK))) {
                return true;
            }
            break;
        }
    }
    return false;
}

bool ChessRules::king_attacked(int color) const {
    // A side without a king cannot be in check.
    if (kings[color] == EMPTY) return false;
    return attacked(swap_color(color), kings[color]);
}

bool ChessRules::in_check() {
    std::lock_guard lock(monitor);
    return king_attacked(turn);
}

Move ChessRules::build_move(int from, int to, int flags, std::optional<PieceTypes> promotion) const {
    Move m;
    fill_move(m, from, to, flags, promotion);
    return m;
}

void ChessRules::fill_move(Move& m, int from, int to, int flags, std::optional<PieceTypes> promotion) const {
    assert(is_square(from) && is_square(to) && board[from]);
    m.to = to;
    m.from = from;
    m.flags = flags;
    m.type = board[from]->type;
    if (promotion) {
        m.flags |= BITS::PROMOTION;
        m.promotion = *promotion;
    }
    m.color = turn;
    // PAWN is also the filler for an empty target, so `captured` has a meaning only alongside a
    // capture flag. In en passant the target is empty too, and there the filler is the right
    // piece.
    m.captured = board[to] ? board[to]->type : PieceTypes::PAWN;
}

void ChessRules::add_move(std::vector<Move>& moves, int from, int to, int flags) const {
    // Built in place: a move is large, and generation makes millions of them.
    if (board[from]->type == PieceTypes::PAWN && (rank(to) == RANK_8 || rank(to) == RANK_1)) {
        // One pawn move to the last row becomes four entries. Testing for both end rows is enough,
        // as a pawn cannot move back to its own.
        for (PieceTypes p : {PieceTypes::QUEEN, PieceTypes::ROOK, PieceTypes::BISHOP, PieceTypes::KNIGHT}) {
            fill_move(moves.emplace_back(), from, to, flags, p);
        }
    } else {
        fill_move(moves.emplace_back(), from, to, flags, std::nullopt);
    }
}

// Plays the move on the bare board, asks whether the mover's king is attacked and puts
// everything back: the effect of make_move, king_attacked and undo_move without the history.
bool ChessRules::is_legal_after(int from, int to, int flags) {
    auto& b = board;
    const int us = turn;
    const std::optional<Piece> moving = b[from];
    const std::optional<Piece> target = b[to];
    int capSq = -1;
    std::optional<Piece> captured;
    int rookFrom = -1;
    int rookTo = -1;
    b[to] = moving;
    b[from].reset();
    if (flags & BITS::EP_CAPTURE) {
        // The pawn taken stands one row behind the target: White capturing onto 35 removes the
        // pawn on 51.
        capSq = us == WHITE ? to + 16 : to - 16;
        captured = b[capSq];
        b[capSq].reset();
    }
    if (flags & BITS::KSIDE_CASTLE) {
        rookFrom = to + 1;
        rookTo = to - 1;
    } else if (flags & BITS::QSIDE_CASTLE) {
        rookFrom = to - 2;
        rookTo = to + 1;
    }
    std::optional<Piece> rookToOld;
    if (rookFrom >= 0) {
        rookToOld = b[rookTo];
        b[rookTo] = b[rookFrom];
        b[rookFrom].reset();
    }
    // kings[us] still holds the old square here, so a king move must be tested on `to`.
    const int king = moving->type == PieceTypes::KING ? to : kings[us];
    const bool ok = king == EMPTY || !attacked(swap_color(us), king);
    if (rookFrom >= 0) {
        b[rookFrom] = b[rookTo];
        b[rookTo] = rookToOld;
    }
    if (capSq >= 0) b[capSq] = captured;
    b[from] = moving;
    b[to] = target;
    return ok;
}

// Takes the lock and delegates. generate_into does not lock, so its other callers must hold
// monitor already. Even a plain query needs the lock, since the legality tests change the board
// for a moment.
void ChessRules::generate_moves(std::vector<Move>& moves, int fromSquareValue,
                                std::optional<PieceTypes> forPieceType, bool legal) {
    std::lock_guard lock(monitor);
    generate_into(moves, fromSquareValue, forPieceType, legal);
}

std::vector<Move> ChessRules::generate_moves(int fromSquareValue, std::optional<PieceTypes> forPieceType,
                                             bool legal) {
    std::vector<Move> moves;
    generate_moves(moves, fromSquareValue, forPieceType, legal);
    return moves;
}

// Replaces the contents of `moves`. A negative square value means the whole board, while another
// value that is no square leaves the list empty. Pins are found first; then each candidate goes
// through `allowed`, or past it by the `free` shortcut, before it is stored.
void ChessRules::generate_into(std::vector<Move>& moves, int fromSquareValue,
                               std::optional<PieceTypes> forPieceType, bool legal) {
    moves.clear();
    // No position has more than 218 moves; one reservation spares every later growth.
    if (moves.capacity() < 256) moves.reserve(256);
    const int us = turn;
    const int them = swap_color(us);
    int first = 0;
    int last = 119;
    if (fromSquareValue >= 0) {
        if (!is_square(fromSquareValue)) return;
        first = last = fromSquareValue;
    }

    // Most moves are decided without playing them: only moves of the king, en-passant
    // captures, castling, moves out of check and moves of pinned pieces off their line
    // need a closer look.
    const int king = kings[us];
    const bool filter = legal && king != EMPTY;
    const bool inCheck = filter && attacked(them, king);
    Pins pins;
    if (filter && !inCheck) {
        for (int step : QUEEN_OFFSETS) {
            const bool diagonal = step == 17 || step == -17 || step == 15 || step == -15;
            int own = -1;
            for (int sq = king + step; OnBoard(sq); sq += step) {
                const auto& p = board[sq];
                if (!p) continue;
                if (p->color == us) {
                    // A second own piece on the ray shields the first, so neither of them is
                    // pinned.
                    if (own >= 0) break;
                    own = sq;
                    continue;
                }
                if (own >= 0 && (p->type == PieceTypes::QUEEN ||
                                 p->type == (diagonal ? PieceTypes::BISHOP : PieceTypes::ROOK))) {
                    pins.square[pins.count] = own;
                    pins.step[pins.count] = step;
                    ++pins.count;
                }
                break;
            }
        }
    }

    // Whether a pseudo-legal move of the side to move keeps its king safe.
    auto allowed = [&](int from, int to, int flags) {
        if (!filter) return true;
        // En passant empties two squares at once, which can open a row that the pin search,
        // looking for a single own piece, saw as blocked.
        if (inCheck || (flags & BITS::EP_CAPTURE)) return is_legal_after(from, to, flags);
        if (from == king) {
            // Castling has tested its squares already; a king step is tested with the
            // king lifted, so that it cannot hide behind itself from a slider.
            if (flags & (BITS::KSIDE_CASTLE | BITS::QSIDE_CASTLE)) return true;
            const std::optional<Piece> lifted = board[king];
            board[king].reset();
            // With the king on 100 and an enemy rook on 96, a step to 101 is refused because the
            // lifted king no longer blocks the row at 100.
            const bool ok = !attacked(them, to);
            board[king] = lifted;
            return ok;
        }
        const int pinStep = pins.StepOf(from);
        // A pinned piece may move along its line, up to and including the pinner. With the king on
        // 116 and a pinned rook on 84 the step is -16: a move to 52 lies in that direction, one to
        // 85 does not. Adding 119 turns differences of -119 to 119 into indexes 0 to 238.
        return pinStep == 0 || ATTACK_TABLES.rays[king - to + 119] == pinStep;
    };
    auto consider = [&](int from, int to, int flags) {
        if (allowed(from, to, flags)) add_move(moves, from, to, flags);
    };

    for (int s = first; s <= last; ++s) {
        if (!OnBoard(s)) {
            // Together with the loop's ++s this jumps eight values: 8 becomes 16, the start of the
            // next row.
            s += 7;
            continue;
        }
        const auto& piece = board[s];
        if (!piece || piece->color != us) continue;
        if (forPieceType && piece->type != *forPieceType) continue;

        if (piece->type == PieceTypes::PAWN) {
            const int* offsets = PAWN_OFFSETS[us];
            const int t = s + offsets[0];
            if (OnBoard(t) && !board[t]) {
                consider(s, t, BITS::NORMAL);
                const int t2 = s + offsets[1];
                // Tried even when the legality test has just refused the single step, because the
                // longer one may block a check that the shorter one does not. It sits inside the
                // first test because a pawn cannot jump over a piece.
                if (rank(s) == (us == BLACK ? RANK_7 : RANK_2) && OnBoard(t2) && !board[t2]) {
                    consider(s, t2, BITS::BIG_PAWN);
                }
            }
            for (int j = 2; j < 4; ++j) {
                const int tc = s + offsets[j];
                if (!OnBoard(tc)) continue;
                const auto& target = board[tc];
                if (target) {
                    if (target->color == them) consider(s, tc, BITS::CAPTURE);
                } else if (tc == ep_square) {
                    // Only a pawn that has just passed the square can be taken there.
                    const int capSq = us == WHITE ? tc + 16 : tc - 16;
                    if (OnBoard(capSq) && board[capSq] && board[capSq]->color == them &&
                        board[capSq]->type == PieceTypes::PAWN) {
                        consider(s, tc, BITS::EP_CAPTURE);
                    }
                }
            }
            continue;
        }

        // Pieces other than pawns never promote, so their moves are built here directly.
        const PieceTypes type = piece->type;
        // Outside check, a piece that is neither the king nor pinned cannot expose its king, so
        // its moves skip the test for each target.
        const bool free = !filter || (!inCheck && s != king && pins.StepOf(s) == 0);
        auto emit = [&](int to, int flags, PieceTypes captured) {
            if (!free && !allowed(s, to, flags)) return;
            Move& m = moves.emplace_back();
            m.to = to;
            m.from = s;
            m.flags = flags;
            m.type = type;
            m.color = us;
            m.captured = captured;
        };
        const Offsets& offs = PIECE_OFFSETS[static_cast<int>(type)];
        const bool single = type == PieceTypes::KNIGHT || type == PieceTypes::KING;
        for (int j = 0; j < offs.count; ++j) {
            const int step = offs.steps[j];
            for (int t = s + step; OnBoard(t); t += step) {
                const auto& target = board[t];
                if (target) {
                    if (target->color == them) emit(t, BITS::CAPTURE, target->type);
                    break;
                }
                emit(t, BITS::NORMAL, PieceTypes::PAWN);
                if (single) break;
            }
        }
    }

    const bool rangeHasKing = fromSquareValue < 0 || fromSquareValue == king;
    if (king != EMPTY && rangeHasKing && (!forPieceType || *forPieceType == PieceTypes::KING)) {
        // Rejects a target outside the king's row before the board is read there: from 118, two
        // steps right give 120, which is in neither range.
        auto onHomeRow = [](int sq) { return (sq >= 0 && sq <= 7) || (sq >= 112 && sq <= 119); };
        auto sameRow = [&](int a, int b) { return onHomeRow(a) && onHomeRow(b) && rank(a) == rank(b); };
        if (castling[us] & BITS::KSIDE_CASTLE) {
            const int t = king + 2;
            if (sameRow(king, t) && !board[king + 1] && !board[t] && !attacked(them, king) &&
                !attacked(them, king + 1) && !attacked(them, t)) {
                consider(king, t, BITS::KSIDE_CASTLE);
            }
        }
        if (castling[us] & BITS::QSIDE_CASTLE) {
            const int t = king - 2;
            // All three squares beside the king must be empty, but attacks matter just on the
            // king's own path: from 116 that is 116, 115 and 114, while 113 may be attacked.
            if (sameRow(king, t) && OnBoard(king - 3) && !board[king - 1] && !board[king - 2] &&
                !board[king - 3] && !attacked(them, king) && !attacked(them, king - 1) &&
                !attacked(them, t)) {
                consider(king, t, BITS::QSIDE_CASTLE);
            }
        }
    }
    if (legal) gameOverForThisMove = -1;
}

// Does not lock, so the caller must hold monitor. It builds the full list even though one move
// would settle the answer.
bool ChessRules::has_legal_move() {
    std::vector<Move> moves;
    generate_into(moves, -1, std::nullopt, true);
    return !moves.empty();
}

// Lists candidates for the side that is not to move; a piece of the side to move gives an empty
// list. No legality filter runs, because the opponent's move will change the board first.
std::vector<Move> ChessRules::generatePremoveMoves(int squareValue) {
    std::lock_guard lock(monitor);
    std::vector<Move> moves;
    if (!is_square(squareValue) || !board[squareValue] || board[squareValue]->color == turn) return moves;
    const Piece piece = *board[squareValue];
    const int us = piece.color;
    const int them = swap_color(us);
    const int s = squareValue;

    if (piece.type != PieceTypes::PAWN) {
        const Offsets& offs = PIECE_OFFSETS[static_cast<int>(piece.type)];
        const bool single = piece.type == PieceTypes::KNIGHT || piece.type == PieceTypes::KING;
        for (int j = 0; j < offs.count; ++j) {
            const int step = offs.steps[j];
            for (int t = s + step; OnBoard(t); t += step) {
                if (board[t]) {
                    // Squares held by own pieces are listed as captures too, for the case that the
                    // opponent takes there first. A rook on 112 facing an enemy piece on 64 also
                    // gets 48, 32, 16 and 0 when these are empty.
                    add_move(moves, s, t, BITS::CAPTURE);
                    // The side to move may still get out of the way; our own piece stays.
                    if (board[t]->color == us) break;
                } else {
                    add_move(moves, s, t, BITS::NORMAL);
                }
                if (single) break;
            }
        }
    } else {
        const int* offsets = PAWN_OFFSETS[us];
        const int t = s + offsets[0];
        // An enemy piece ahead does not rule out the step, since it may move away; an own piece
        // does. The double step still needs its target empty.
        if (OnBoard(t) && (!board[t] || board[t]->color == them)) {
            add_move(moves, s, t, BITS::NORMAL);
            const int t2 = s + offsets[1];
            if (rank(s) == (us == BLACK ? RANK_7 : RANK_2) && OnBoard(t2) && !board[t2]) {
                add_move(moves, s, t2, BITS::BIG_PAWN);
            }
        }
        for (int j = 2; j < 4; ++j) {
            const int tc = s + offsets[j];
            if (!OnBoard(tc)) continue;
            // Added even when the square is empty, because the opponent may move a piece there. On
            // ep_square the same from and to are listed again with different flags.
            add_move(moves, s, tc, BITS::CAPTURE);
            if (tc == ep_square) add_move(moves, s, tc, BITS::EP_CAPTURE);
        }
    }

    // Castling is judged more strictly than other premoves: empty squares and attacks must already
    // be right on the present board.
    if (s == kings[us]) {
        auto onHomeRow = [](int sq) { return (sq >= 0 && sq <= 7) || (sq >= 112 && sq <= 119); };
        auto sameRow = [&](int a, int b) { return onHomeRow(a) && onHomeRow(b) && rank(a) == rank(b); };
        const int k = s;
        if (castling[us] & BITS::KSIDE_CASTLE) {
            const int t = k + 2;
            if (sameRow(k, t) && !board[k + 1] && !board[t] && !attacked(them, k) &&
                !attacked(them, k + 1) && !attacked(them, t)) {
                add_move(moves, k, t, BITS::KSIDE_CASTLE);
            }
        }
        if (castling[us] & BITS::QSIDE_CASTLE) {
            const int t = k - 2;
            if (sameRow(k, t) && OnBoard(k - 3) && !board[k - 1] && !board[k - 2] && !board[k - 3] &&
                !attacked(them, k) && !attacked(them, k - 1) && !attacked(them, t)) {
                add_move(moves, k, t, BITS::QSIDE_CASTLE);
            }
        }
    }
    return moves;
}
