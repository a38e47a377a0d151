// ChessUtils: Chess960 and handicap positions, FEN reading, move inference, rotation.
#include "core/ChessUtils_Position.h"

#include "platform/Analytics.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <vector>

namespace ChessUtils {

namespace {

// Null until GetRandomObject first needs it. The check there takes no lock, so all callers have to
// stay on one thread.
std::unique_ptr<std::mt19937> rnd;

// Splits on runs of whitespace, so a leading or doubled blank yields no empty field, and empty
// text yields no fields at all.
std::vector<std::string> SplitFields(const std::string& fen) {
    std::vector<std::string> fields;
    std::istringstream in(fen);
    std::string field;
    while (in >> field) fields.push_back(field);
    return fields;
}

// Both bounds can be drawn, so a pick among n items is Draw(0, n - 1); the low bound must not
// exceed the high one.
int Draw(int lowInclusive, int highInclusive) {
    return std::uniform_int_distribution<int>(lowInclusive, highInclusive)(GetRandomObject());
}

// Runs of digits become one digit, so a removed piece next to empty squares still gives a
// placement that every FEN reader accepts.
std::string MergeDigits(const std::string& placement) {
    std::string out;
    int run = 0;
    for (char c : placement) {
        if (c >= '0' && c <= '9') {
            // Digits add up until a letter or slash ends the run: "3p4" with its pawn replaced by
            // '1' arrives as "314" and leaves as "8".
            run += c - '0';
            continue;
        }
        if (run > 0) out += std::to_string(run);
        run = 0;
        out += c;
    }
    // A placement that ends in empty squares has no later character to flush the last run.
    if (run > 0) out += std::to_string(run);
    return out;
}

// Row 0, column 0 gives "a8" and row 7, column 4 gives "e1". The first operand is made a string
// because two plain char pointers cannot be added.
std::string SquareName(int row, int col) { return std::string(boardCols[col]) + boardRows[row]; }

}  // namespace

std::mt19937& GetRandomObject() {
    if (!rnd) {
        auto seed = static_cast<std::mt19937::result_type>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count());
        rnd = std::make_unique<std::mt19937>(seed);
    }
    return *rnd;
}

std::string GenerateRandomChess960Fen() {
    // Built square by square rather than by shuffling and rejecting: bishops on one light and
    // one dark square, the queen, the two knights, then rook, king, rook on what is left. Each
    // of the 4 * 4 * 6 * 10 = 960 rows has the same chance.
    std::string row(8, ' ');
    // Even indexes 0, 2, 4, 6 and odd indexes 1, 3, 5, 7 are the two square colours, so the
    // bishops can neither clash nor share a colour.
    row[static_cast<size_t>(2 * Draw(0, 3))] = 'b';
    row[static_cast<size_t>(2 * Draw(0, 3) + 1)] = 'b';
    // Counts free squares only, from the left and from 0. Each upper bound below is therefore one
    // less than the squares still free: six for the queen, then five and four for the knights.
    auto placeOnFree = [&row](int nth, char piece) {
        for (char& square : row) {
            if (square != ' ') continue;
            if (nth-- == 0) {
                square = piece;
                return;
            }
        }
    };
    placeOnFree(Draw(0, 5), 'q');
    placeOnFree(Draw(0, 4), 'n');
    placeOnFree(Draw(0, 3), 'n');
    // Three squares are left, and filling them from the left puts the king between the rooks. With
    // bishops on 2 and 5, the queen on 3 and knights on 0 and 7, the row becomes "nrbqkbrn".
    placeOnFree(0, 'r');
    placeOnFree(0, 'k');
    placeOnFree(0, 'r');

    std::string upper = row;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return row + "/pppppppp/8/8/8/8/PPPPPPPP/" + upper + " w - - 0 1";
}

std::string GetHandicapFen(const std::string& originalFen, PieceColors removePieceFromColor, PieceTypes pieceType) {
    // Without a blank the whole text counts as placement and the rest stays empty.
    const size_t blank = originalFen.find(' ');
    std::string placement = originalFen.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : originalFen.substr(blank);

    char letter = ChessRules::PieceTypeStrings[static_cast<int>(pieceType)][0];
    if (removePieceFromColor == PieceColors::WHITE)
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));

    // Offsets into the text, not board squares. They run in FEN order, from rank 8 down and from
    // the a-file across.
    std::vector<size_t> positions;
    for (size_t i = 0; i < placement.size(); ++i)
        if (placement[i] == letter) positions.push_back(i);
    if (positions.empty()) {
        Analytics::LogEvent("FIX", std::string("GetHandicapFen: no piece to remove: ") + letter);
        return originalFen;
    }

    // The list is not empty here, so the upper bound is at least 0.
    const size_t pick = static_cast<size_t>(Draw(0, static_cast<int>(positions.size()) - 1));
    // One character replaces one character, so the other offsets stay valid; MergeDigits joins the
    // '1' with its neighbours at the end.
    placement[positions[pick]] = '1';

    std::string newRest = rest;
    if (pieceType == PieceTypes::ROOK) {
        // In the standard start position the first rook in text order stands on the a-file, so
        // pick 0 maps to the queen-side letter and pick 1 to the king-side one.
        char right = pick == 0 ? 'q' : 'k';
        if (removePieceFromColor == PieceColors::WHITE)
            right = static_cast<char>(std::toupper(static_cast<unsigned char>(right)));
        // Only the castling field is touched: the side-to-move field can hold a "b".
        std::vector<std::string> fields = SplitFields(rest);
        // The placement is already split off, so field 0 is the side to move and field 1 the
        // castling rights. "KQkq" without 'K' becomes "Qkq", and a field left empty becomes "-".
        if (fields.size() >= 2) {
            std::string& castling = fields[1];
            std::string kept;
            for (char c : castling)
                if (c != right) kept += c;
            castling = kept.empty() ? "-" : kept;
            newRest.clear();
            for (const auto& f : fields) newRest += " " + f;
        }
    }
    return MergeDigits(placement) + newRest;
}

int GetHalfMoveNumberFromFen(const std::string& fen) {
    const std::vector<std::string> fields = SplitFields(fen);
    if (fields.size() != 6) return 1;
    int fullMove = 0;
    try {
        size_t used = 0;
        fullMove = std::stoi(fields[5], &used);
        // stoi stops at the first character it cannot use, so "12x" would otherwise pass as 12.
        if (used != fields[5].size()) return 1;
    } catch (const std::exception&) {
        return 1;
    }
    // A server's move number may sit near the top of the int range; the count saturates there,
    // as the rules engine's own half-move number does.
    const int64_t halfMove = int64_t{fullMove} * 2 - 1 - (fields[1] == "w" ? 1 : 0);
    return static_cast<int>(std::clamp<int64_t>(halfMove, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

BoardGrid GetBoardPositions(const std::string& fen, bool whiteMoves) {
    BoardGrid grid{};
    const std::string placement = fen.substr(0, fen.find(' '));
    int row = 0, col = 0;
    for (char c : placement) {
        if (c == '/') {
            ++row;
            col = 0;
        } else if (c >= '0' && c <= '9') {
            col += c - '0';
        } else {
            // Malformed text may run past the board; such squares are dropped.
            const bool isUpper = std::isupper(static_cast<unsigned char>(c)) != 0;
            if (row < 8 && col >= 0 && col < 8 && isUpper == whiteMoves)
                grid[static_cast<size_t>(row)][static_cast<size_t>(col)] = true;
            ++col;
        }
    }
    return grid;
}

std::pair<std::optional<std::string>, std::optional<std::string>> GetMoveFromFenDiff(const std::string& fen1,
                                                                                     const std::string& fen2) {
    const std::vector<std::string> fields = SplitFields(fen1);
    if (fields.size() < 2) return {std::nullopt, std::nullopt};
    std::string side = fields[1];
    for (char& c : side) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool whiteMoves = side == "w";
    const BoardGrid before = GetBoardPositions(fen1, whiteMoves);
    // Uses the mover's colour again, although the turn has passed by fen2. A captured enemy piece
    // therefore leaves no trace in either grid, and a capture looks like a plain move.
    const BoardGrid after = GetBoardPositions(fen2, whiteMoves);

    auto appeared = [&](int r, int c) { return !before[r][c] && after[r][c]; };
    std::optional<std::string> from, to;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            if (before[r][c] && !after[r][c]) {
                from = SquareName(r, c);
            } else if (appeared(r, c)) {
                to = SquareName(r, c);
                // Castling shows two arrivals on one row: the king's square decides.
                if (c == 2 && appeared(r, 3)) {
                    from = SquareName(r, 4);
                    to = SquareName(r, 2);
                } else if (c == 5 && appeared(r, 6)) {
                    to = SquareName(r, 6);
                }
            }
            // Must follow the castling checks, or the rook's square could be returned as part of
            // the move.
            if (from && to) return {from, to};
        }
    }
    return {std::nullopt, std::nullopt};
}

std::pair<float, float> RotatePoint(float cx, float cy, float x, float y, float angle) {
    // Degrees to radians. An angle of 90 about (0, 0) takes (1, 0) to about (0, -1).
    const float a = angle * 0.017453292f;
    const float dx = x - cx, dy = y - cy;
    return {dx * std::cos(a) + dy * std::sin(a) + cx, dy * std::cos(a) - dx * std::sin(a) + cy};
}

}  // namespace ChessUtils
