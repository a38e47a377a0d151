// Rules engine: FEN validation, loading and writing, and the PGN setup tags.
#include <charconv>
#include <cstring>

#include "chess/ChessRules.h"

namespace {

// Splits at every occurrence of `sep`; neighbouring separators give empty fields.
std::vector<std::string> Split(const std::string& text, char sep) {
    // There is always one more field than there are separators, so an empty text gives a single
    // empty field.
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t pos = text.find(sep, start);
        if (pos == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

// The whole text as a 32-bit decimal integer: no blanks, no plus sign, nothing after it.
std::optional<int32_t> ParseInt32(const std::string& text) {
    int32_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin == end) return std::nullopt;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // A number too large for 32 bits is reported through ec, and trailing text such as "12x"
    // leaves ptr short of the end. A leading minus does parse, so callers check the sign
    // themselves.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

// Returns 0 for an acceptable FEN, otherwise a code for the first check that failed. It covers
// field count, counters, row widths and the en passant rank against the side to move; piece
// letters, the side to move and the castling field are checked in load.
int ChessRules::validate_fen(const std::string& fen) {
    const std::vector<std::string> tokens = Split(fen, ' ');
    if (tokens.size() != 6) return 1;
    const auto moveNumber = ParseInt32(tokens[5]);
    if (!moveNumber || *moveNumber <= 0) return 2;
    const auto halfMoves = ParseInt32(tokens[4]);
    if (!halfMoves || *halfMoves < 0) return 3;
    const std::vector<std::string> rows = Split(tokens[0], '/');
    if (rows.size() != 8) return 7;
    for (const std::string& row : rows) {
        int squares = 0;
        bool previousWasNumber = false;
        for (char c : row) {
            if (c >= '0' && c <= '9') {
                // Two digits in a row are refused even when they add up, so "44" cannot stand for
                // "8".
                if (previousWasNumber) return 8;
                squares += c - '0';
                previousWasNumber = true;
            } else {
                squares += 1;
                previousWasNumber = false;
            }
        }
        // load relies on this width: its square counter lands on the next row only if each row
        // covers exactly 8 squares. "p3p3" passes as 1 + 3 + 1 + 3.
        if (squares != 8) return 10;
    }
    const std::string& ep = tokens[3];
    // A target on rank 3 lies behind a white pawn that has just advanced two squares, so Black
    // must be to move; rank 6 is the reverse. "e3" with "w" is therefore refused.
    if (ep.size() >= 2 && ((ep[1] == '3' && tokens[1] == "w") || (ep[1] == '6' && tokens[1] == "b"))) {
        return 11;
    }
    return 0;
}

bool ChessRules::load(const std::optional<std::string>& fenOrDefault, bool keep_headers) {
    std::lock_guard lock(monitor);
    const std::string fen = fenOrDefault.value_or(DEFAULT_FEN);
    gameOverForThisMove = -1;
    if (validate_fen(fen) != 0) return false;

    // Everything is read before anything changes, so a refused FEN leaves the position as it was.
    const std::vector<std::string> tokens = Split(fen, ' ');
    // Pieces and kings are collected in locals and copied to the members only after the last check
    // has passed.
    std::array<std::optional<Piece>, 128> placed{};
    std::array<int, 2> kingSquares{EMPTY, EMPTY};
    int square = 0;
    for (char c : tokens[0]) {
        if (c == '/') {
            // A finished row leaves the counter 8 past its start, and 8 more skip the unused half:
            // after rank 8 it goes from 8 to 16, which is a7.
            square += 8;
        } else if (c >= '0' && c <= '9') {
            square += c - '0';
        } else {
            const char* symbol = std::strchr(SYMBOLS, c);
            // strchr also matches the terminating zero of SYMBOLS, so a zero character in the text
            // has to be refused separately.
            if (c == '\0' || symbol == nullptr || !is_square(square)) return false;
            const int color = c < 'a' ? WHITE : BLACK;
            // SYMBOLS lists the six black letters and then the six white ones in the same order,
            // so the remainder gives the type for either colour: 'N' is at 7, and 7 % 6 = 1, the
            // knight.
            const auto type = static_cast<PieceTypes>((symbol - SYMBOLS) % 6);
            if (type == PieceTypes::KING) {
                // A second king of one colour is refused. A missing king is accepted and leaves
                // EMPTY in kings.
                if (kingSquares[color] != EMPTY) return false;
                kingSquares[color] = square;
            }
            placed[square] = Piece{type, color};
            ++square;
        }
    }
    if (tokens[1] != "w" && tokens[1] != "b") return false;
    const std::string& castle = tokens[2];
    if (castle.empty() || (castle != "-" && castle.find_first_not_of("KQkq") != std::string::npos)) {
        return false;
    }
    int ep = EMPTY;
    if (tokens[3] != "-") {
        ep = getValueForSquareLabel(tokens[3]);
        // A value of 0 or more means the label had exactly two characters, so reading its second
        // one is in bounds.
        if (ep < 0 || (tokens[3][1] != '3' && tokens[3][1] != '6')) return false;
    }

    // Must come before the assignments below, which it would otherwise wipe. It also zeroes the
    // castling rights, which are then only added to.
    clear(keep_headers);
    board = placed;
    kings = kingSquares;
    turn = tokens[1] == "b" ? BLACK : WHITE;
    // A right whose king or rook is not at home is dropped, so a king never castles with no rook.
    auto at = [&](int sq, PieceTypes type, int color) {
        return board[sq] && board[sq]->type == type && board[sq]->color == color;
    };
    // These are board slots: 116, 119 and 112 are e1, h1 and a1; 4, 7 and 0 are e8, h8 and a8.
    const bool whiteKingHome = at(116, PieceTypes::KING, WHITE);
    const bool blackKingHome = at(4, PieceTypes::KING, BLACK);
    if (castle.find('K') != std::string::npos && whiteKingHome && at(119, PieceTypes::ROOK, WHITE)) {
        castling[WHITE] |= BITS::KSIDE_CASTLE;
    }
    if (castle.find('Q') != std::string::npos && whiteKingHome && at(112, PieceTypes::ROOK, WHITE)) {
        castling[WHITE] |= BITS::QSIDE_CASTLE;
    }
    if (castle.find('k') != std::string::npos && blackKingHome && at(7, PieceTypes::ROOK, BLACK)) {
        castling[BLACK] |= BITS::KSIDE_CASTLE;
    }
    if (castle.find('q') != std::string::npos && blackKingHome && at(0, PieceTypes::ROOK, BLACK)) {
        castling[BLACK] |= BITS::QSIDE_CASTLE;
    }
    ep_square = ep;
    // Both counters parsed in validate_fen, so the optionals hold values here.
    half_moves_50mr = *ParseInt32(tokens[4]);
    move_number = *ParseInt32(tokens[5]);

    // The FEN is written afresh rather than reused, so the tags and the repetition count reflect
    // dropped castling rights: "KQkq" without a rook on h1 becomes "Qkq".
    const std::string loaded = generate_fen();
    update_setup(loaded);
    // The loaded position counts as its own first occurrence for repetition.
    PositionCountsAdd(loaded, 1);
    gameOverForThisMove = -1;
    return true;
}

std::string ChessRules::generate_fen() {
    std::lock_guard lock(monitor);
    std::string fen;
    fen.reserve(90);
    for (int row = 0; row < 8; ++row) {
        int empty = 0;
        for (int col = 0; col < 8; ++col) {
            const auto& p = board[row * 16 + col];
            if (!p) {
                ++empty;
                continue;
            }
            // A run of empty squares is written when a piece ends it, or after the loop when the
            // row ends. A lone pawn on e4 gives "4P3".
            if (empty > 0) {
                fen += static_cast<char>('0' + empty);
                empty = 0;
            }
            char c = PieceTypeStrings[static_cast<int>(p->type)][0];
            if (p->color == WHITE) c = static_cast<char>(c - 'a' + 'A');
            fen += c;
        }
        if (empty > 0) fen += static_cast<char>('0' + empty);
        if (row < 7) fen += '/';
    }
    fen += ' ';
    fen += colorStrings[turn];
    fen += ' ';
    const size_t castleStart = fen.size();
    if (castling[WHITE] & BITS::KSIDE_CASTLE) fen += 'K';
    if (castling[WHITE] & BITS::QSIDE_CASTLE) fen += 'Q';
    if (castling[BLACK] & BITS::KSIDE_CASTLE) fen += 'k';
    if (castling[BLACK] & BITS::QSIDE_CASTLE) fen += 'q';
    // If nothing was appended since castleStart, neither side has a right left and the field needs
    // its dash.
    if (fen.size() == castleStart) fen += '-';
    fen += ' ';
    fen += ep_square == EMPTY ? std::string("-") : algebraic(ep_square);
    fen += ' ';
    fen += std::to_string(half_moves_50mr);
    fen += ' ';
    fen += std::to_string(move_number);
    return fen;
}

// The tags describe the position the game began from, so they are frozen once history has a move.
// The whole FEN is compared, so the usual piece placement with different counters still gets tags.
void ChessRules::update_setup(const std::string& fen) {
    if (!history.empty()) return;
    if (fen != DEFAULT_FEN) {
        set_header("SetUp", "1");
        set_header("FEN", fen);
    } else {
        remove_header("SetUp");
        remove_header("FEN");
    }
}
