// Rules engine: checkmate, stalemate, the draw rules and the material count.
#include "chess/ChessRules.h"

namespace {

// Indexed by the numeric value of PieceTypes, so a change to the order of that enum must be
// matched here.
constexpr int MATERIAL[6] = {1, 3, 3, 5, 9, 0};

}  // namespace

bool ChessRules::game_over() {
    // The tests called below lock monitor again on the same thread, so it must stay a recursive
    // mutex.
    std::lock_guard lock(monitor);
    // The values 0 and 1 are a stored answer; anything else means the tests must run.
    if (gameOverForThisMove == 0 || gameOverForThisMove == 1) return gameOverForThisMove == 1;
    const bool over = half_moves_50mr >= 100 || in_checkmate() || in_stalemate() ||
                      insufficient_material() || in_threefold_repetition();
    // Stored after the tests, because in_checkmate and in_stalemate can generate legal moves, and
    // that sets this field back to -1.
    gameOverForThisMove = over ? 1 : 0;
    return over;
}

bool ChessRules::in_checkmate() {
    std::lock_guard lock(monitor);
    return king_attacked(turn) && !has_legal_move();
}

bool ChessRules::in_stalemate() {
    std::lock_guard lock(monitor);
    return !king_attacked(turn) && !has_legal_move();
}

bool ChessRules::is_draw_50_move() {
    std::lock_guard lock(monitor);
    return half_moves_50mr >= 100;
}

bool ChessRules::insufficient_material() {
    std::lock_guard lock(monitor);
    int counts[6] = {};
    int total = 0;
    int bishopsOnColor[2] = {};
    for (int sq = 0; sq < 128; ++sq) {
        if (!is_square(sq) || !board[sq]) continue;
        const PieceTypes type = board[sq]->type;
        ++counts[static_cast<int>(type)];
        ++total;
        if (type == PieceTypes::BISHOP) ++bishopsOnColor[(rank(sq) + file(sq)) % 2];
    }
    const int bishops = counts[static_cast<int>(PieceTypes::BISHOP)];
    if (total == 2) return true;
    if (total == 3 && (bishops == 1 || counts[static_cast<int>(PieceTypes::KNIGHT)] == 1)) return true;
    // Kings and bishops alone are a draw when all the bishops stand on one shade: counts of {2, 0}
    // return true, {1, 1} false.
    if (total == bishops + 2) return bishopsOnColor[0] == 0 || bishopsOnColor[1] == 0;
    return false;
}

bool ChessRules::in_threefold_repetition() {
    std::lock_guard lock(monitor);
    return PositionCountsGet(generate_fen()) > 2;
}

int ChessRules::GetMaterialBalance() {
    std::lock_guard lock(monitor);
    int balance = 0;
    for (int sq = 0; sq < 128; ++sq) {
        if (!is_square(sq) || !board[sq]) continue;
        const int value = MATERIAL[static_cast<int>(board[sq]->type)];
        // White counts up and Black down: a white rook against a black bishop gives 5 - 3 = 2.
        balance += board[sq]->color == WHITE ? value : -value;
    }
    return balance;
}
