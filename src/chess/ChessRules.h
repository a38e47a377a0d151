// The chess rules engine: one position on a 0x88 board with its move history, PGN tags and
// repetition counts. Every public operation holds the object's re-entrant monitor.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "chess/HistoryEntry.h"
#include "chess/Move.h"
#include "chess/Piece.h"

class ChessRules {
public:
    static constexpr int BLACK = 0;
    static constexpr int WHITE = 1;

    using BITS = ::BITS;

    static constexpr int RANK_8 = 0;
    static constexpr int RANK_7 = 1;
    static constexpr int RANK_2 = 6;
    static constexpr int RANK_1 = 7;

    // Square indexes 0-63, row by row from rank 8.
    enum class Squares : int {
        a8, b8, c8, d8, e8, f8, g8, h8,
        a7, b7, c7, d7, e7, f7, g7, h7,
        a6, b6, c6, d6, e6, f6, g6, h6,
        a5, b5, c5, d5, e5, f5, g5, h5,
        a4, b4, c4, d4, e4, f4, g4, h4,
        a3, b3, c3, d3, e3, f3, g3, h3,
        a2, b2, c2, d2, e2, f2, g2, h2,
        a1, b1, c1, d1, e1, f1, g1, h1
    };

    // Inline, so that they are ready before any engine that another file makes at start-up.
    static inline const std::array<std::string, 2> colorStrings = {"b", "w"};
    static inline const std::array<std::string, 6> PieceTypeStrings = {"p", "n", "b", "r", "q", "k"};
    static inline const std::map<std::string, PieceTypes> String2PieceTypes = {
        {"p", PieceTypes::PAWN}, {"n", PieceTypes::KNIGHT}, {"b", PieceTypes::BISHOP},
        {"r", PieceTypes::ROOK}, {"q", PieceTypes::QUEEN}, {"k", PieceTypes::KING}};
    static inline const std::map<PieceTypes, std::string> PieceTypes2String = {
        {PieceTypes::PAWN, "p"}, {PieceTypes::KNIGHT, "n"}, {PieceTypes::BISHOP, "b"},
        {PieceTypes::ROOK, "r"}, {PieceTypes::QUEEN, "q"}, {PieceTypes::KING, "k"}};
    static constexpr std::array<int, 64> SQUARE_VALUES = [] {
        std::array<int, 64> values{};
        for (int i = 0; i < 64; ++i) values[i] = (i / 8) * 16 + i % 8;
        return values;
    }();
    static inline const std::array<std::string, 64> SQUARE_LABELS = [] {
        std::array<std::string, 64> labels;
        for (int i = 0; i < 64; ++i) {
            labels[i] = {static_cast<char>('a' + i % 8), static_cast<char>('8' - i / 8)};
        }
        return labels;
    }();
    static inline const std::string DEFAULT_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

    // The start position without a FEN; a FEN that load refuses leaves an empty board (logged).
    explicit ChessRules(const std::optional<std::string>& fen = std::nullopt);
    ChessRules(const ChessRules&) = delete;
    ChessRules& operator=(const ChessRules&) = delete;

    // Board primitives and the monitor.
    std::optional<Piece> Get(const std::string& squareLabel);
    std::string ascii();
    void Lock();
    void ReleaseLock();
    static int swap_color(int c) { return c == WHITE ? BLACK : WHITE; }

    // Square conversions; a label or value outside the 64 squares gives -1 or "".
    static int getValueForSquareLabel(const std::string& squareLabel);
    static int getValueForSquareIndex(int squareIndex);
    static std::string getLabelForSquareValue(int squareValue);
    static std::string getLabelForSquareIndex(int squareIndex);
    static int getIndexForSquareValue(int squareValue);
    static int getIndexForSquareLabel(const std::string& squareLabel);

    // Move generation and attacks.
    std::vector<Move> generate_moves(int fromSquareValue = -1,
                                     std::optional<PieceTypes> forPieceType = std::nullopt,
                                     bool legal = true);
    // The same list written into `moves` (cleared first), so hot loops can reuse one vector.
    void generate_moves(std::vector<Move>& moves, int fromSquareValue,
                        std::optional<PieceTypes> forPieceType, bool legal);
    std::vector<Move> generatePremoveMoves(int squareValue);
    bool in_check();

    // Playing and taking back moves. make_move refuses (no entry) a move that does not start on
    // an occupied square or a promotion whose piece is still PAWN or KING.
    std::optional<HistoryEntry> make_move(const Move& move, bool generateFENs);
    std::optional<Move> undo_move();
    // A copy taken under the monitor, safe to walk on any thread.
    std::vector<HistoryEntry> getHistory();
    std::optional<Move> getMove(const std::string& fromPretty, const std::string& toPretty,
                                std::optional<PieceTypes> promotion, bool makePretty);
    std::optional<Move> GetRandomNextMove();
    std::string getHistoryAsString();
    bool isWhiteTurn();
    int getMoveNumber();
    int getHalfMoveNumber();
    static int CalculatePlyFromMoveNumber(int moveNumber, bool isWhite);
    static int CalculateMoveNumberFromPly(int ply);

    // FEN.
    bool load(const std::optional<std::string>& fen, bool keep_headers = false);
    static int validate_fen(const std::string& fen);
    std::string generate_fen();

    // SAN and PGN.
    std::string pgn(const std::string& newline = "\n", int max_width = 0, bool getHeader = true);
    bool load_pgn(const std::optional<std::string>& pgn);

    // Game end and material.
    bool game_over();
    bool in_checkmate();
    bool in_stalemate();
    bool is_draw_50_move();
    bool insufficient_material();
    bool in_threefold_repetition();
    int GetMaterialBalance();

private:
    static constexpr int EMPTY = -1;
    static constexpr const char* SYMBOLS = "pnbrqkPNBRQK";

    static bool is_square(int value) { return value >= 0 && value < 128 && (value & 0x88) == 0; }
    static int file(int i) { return i & 15; }
    static int rank(int i) { return i >> 4; }
    static std::string algebraic(int i);

    // Position primitives (callers hold the monitor).
    void clear(bool keep_headers);
    bool put(const Piece& piece, int squareValue);
    bool attacked(int color, int square) const;
    bool king_attacked(int color) const;
    void add_move(std::vector<Move>& moves, int from, int to, int flags) const;
    Move build_move(int from, int to, int flags, std::optional<PieceTypes> promotion) const;
    void fill_move(Move& m, int from, int to, int flags, std::optional<PieceTypes> promotion) const;
    bool is_legal_after(int from, int to, int flags);
    HistoryEntry make_move_unchecked(const Move& move, bool generateFENs);
    void generate_into(std::vector<Move>& moves, int fromSquareValue,
                       std::optional<PieceTypes> forPieceType, bool legal);
    bool has_legal_move();

    // FEN and setup tags.
    void update_setup(const std::string& fen);
    void PositionCountsAdd(const std::string& fen, int increaseBy);
    int PositionCountsGet(const std::string& fen);
    static std::string GetPositionFromFEN(const std::string& fen);

    // SAN and PGN.
    Move make_pretty(const Move& ugly_move);
    std::string move_to_san(const Move& move);
    std::string san_without_suffix(const Move& move, const std::vector<Move>& legalMoves) const;
    std::string get_disambiguator(const Move& move, const std::vector<Move>& legalMoves) const;
    static std::string stripped_san(const std::string& san);
    static std::optional<PieceTypes> InferPieceType(const std::string& san);
    std::optional<Move> move_from_san(const std::string& sanMove);
    void set_header(const std::string& key, const std::string& value);
    void remove_header(const std::string& key);

    int gameOverForThisMove = -1;
    std::unordered_map<std::string, int> positionCounts;
    std::array<std::optional<Piece>, 128> board{};
    std::array<int, 2> kings{EMPTY, EMPTY};
    int turn = WHITE;
    std::array<int, 2> castling{0, 0};
    int ep_square = EMPTY;
    int half_moves_50mr = 0;
    int move_number = 1;
    std::vector<HistoryEntry> history;
    // PGN tags in the order they were added.
    std::vector<std::pair<std::string, std::string>> header;
    // Each key's place in `header`, so a game with many tags is read in linear time.
    std::unordered_map<std::string, size_t> headerIndex;

    std::recursive_mutex monitor;
};
