// Rules engine: class tables, construction, board primitives, square conversions and the monitor.
#include "chess/ChessRules.h"

#include "runtime/Debug.h"

namespace {

// The index of a label such as "e4", or -1.
int LabelToIndex(const std::string& label) {
    if (label.size() != 2) return -1;
    const char f = label[0];
    const char r = label[1];
    if (f < 'a' || f > 'h' || r < '1' || r > '8') return -1;
    // Index 0 is a8 and the rank digit counts down, so "e4" gives (8 - 4) * 8 + 4 = 36.
    return ('8' - r) * 8 + (f - 'a');
}

}  // namespace

// With no FEN the standard start position is loaded. A refused FEN makes load return false, and
// the board is then cleared, so construction finishes with a usable, empty position.
ChessRules::ChessRules(const std::optional<std::string>& fen) {
    if (!load(fen.value_or(DEFAULT_FEN), false)) {
        rt::Debug::LogError("ChessRules: refused FEN, starting from an empty board: " + fen.value_or(""));
        clear(false);
    }
}

std::string ChessRules::algebraic(int i) {
    return getLabelForSquareValue(i);
}

// Resets everything that describes a game. The monitor is re-entrant, so the generate_fen call
// below can take it again on the same thread.
void ChessRules::clear(bool keep_headers) {
    std::lock_guard lock(monitor);
    board.fill(std::nullopt);
    kings = {EMPTY, EMPTY};
    turn = WHITE;
    castling = {0, 0};
    half_moves_50mr = 0;
    move_number = 1;
    ep_square = EMPTY;
    history.clear();
    positionCounts.clear();
    if (!keep_headers) {
        header.clear();
        // headerIndex holds places in header, so the two must be emptied together or lookups would
        // point at tags that are gone.
        headerIndex.clear();
    }
    // history has to be empty by now, because update_setup returns early once moves have been
    // played. An empty board is not the standard start, so this writes the SetUp and FEN tags;
    // load rewrites them after placing its pieces.
    update_setup(generate_fen());
    gameOverForThisMove = -1;
}

bool ChessRules::put(const Piece& piece, int squareValue) {
    std::lock_guard lock(monitor);
    const int t = static_cast<int>(piece.type);
    // Type and colour are used as array indexes further down and in generate_fen, so they are
    // checked before anything is touched.
    if (t < 0 || t > 5 || (piece.color != WHITE && piece.color != BLACK)) return false;
    if (!is_square(squareValue)) return false;
    // At most one king per colour.
    if (piece.type == PieceTypes::KING && kings[piece.color] != EMPTY &&
        kings[piece.color] != squareValue) {
        return false;
    }
    // A king overwritten by another piece no longer stands anywhere.
    if (board[squareValue] && board[squareValue]->type == PieceTypes::KING &&
        kings[board[squareValue]->color] == squareValue) {
        // Runs before the new piece is stored, while the old king can still be seen. Otherwise
        // kings would keep naming a square that holds something else.
        kings[board[squareValue]->color] = EMPTY;
    }
    board[squareValue] = piece;
    if (piece.type == PieceTypes::KING) kings[piece.color] = squareValue;
    update_setup(generate_fen());
    return true;
}

std::optional<Piece> ChessRules::Get(const std::string& squareLabel) {
    std::lock_guard lock(monitor);
    const int value = getValueForSquareLabel(squareLabel);
    if (value < 0) return std::nullopt;
    return board[value];
}

std::string ChessRules::ascii() {
    std::lock_guard lock(monitor);
    std::string s = "   +------------------------+\n";
    for (int row = 0; row < 8; ++row) {
        s += ' ';
        s += static_cast<char>('8' - row);
        s += " |";
        for (int col = 0; col < 8; ++col) {
            // Each row takes 16 slots and only the first 8 are on the board, so e4 (row 4, column
            // 4) is slot 68.
            const auto& p = board[row * 16 + col];
            s += ' ';
            if (!p) {
                s += '.';
            } else {
                char c = PieceTypeStrings[static_cast<int>(p->type)][0];
                if (p->color == WHITE) c = static_cast<char>(c - 'a' + 'A');
                s += c;
            }
            s += ' ';
        }
        s += "|\n";
    }
    s += "   +------------------------+\n";
    s += "     a  b  c  d  e  f  g  h\n";
    return s;
}

// Lets a caller hold one position steady over several calls. The same thread can still use every
// method meanwhile, but each Lock needs its own ReleaseLock from that thread.
void ChessRules::Lock() {
    monitor.lock();
}

void ChessRules::ReleaseLock() {
    monitor.unlock();
}

int ChessRules::getValueForSquareLabel(const std::string& squareLabel) {
    const int index = LabelToIndex(squareLabel);
    return index < 0 ? -1 : SQUARE_VALUES[index];
}

int ChessRules::getValueForSquareIndex(int squareIndex) {
    if (squareIndex < 0 || squareIndex >= 64) return -1;
    return SQUARE_VALUES[squareIndex];
}

std::string ChessRules::getLabelForSquareValue(int squareValue) {
    const int index = getIndexForSquareValue(squareValue);
    return index < 0 ? std::string() : SQUARE_LABELS[index];
}

std::string ChessRules::getLabelForSquareIndex(int squareIndex) {
    if (squareIndex < 0 || squareIndex >= 64) return std::string();
    return SQUARE_LABELS[squareIndex];
}

int ChessRules::getIndexForSquareValue(int squareValue) {
    if (!is_square(squareValue)) return -1;
    // The high four bits are the row and the low three the column: 68 gives 4 * 8 + 4 = 36.
    return (squareValue >> 4) * 8 + (squareValue & 7);
}

int ChessRules::getIndexForSquareLabel(const std::string& squareLabel) {
    return LabelToIndex(squareLabel);
}
