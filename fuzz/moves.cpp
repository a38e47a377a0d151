// Move texts: the first line is a FEN (the start position when it does not load), the rest are
// moves as a peer or an engine sends them ("e2e4", "e7e8q") or as SAN. Every move found is legal
// there, plays, and takes back to the same position.
#include <sstream>
#include <string>

#include "FuzzCheck.h"
#include "chess/ChessRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t eol = text.find('\n');
    ChessRules rules;
    if (!rules.load(text.substr(0, eol))) rules.load(ChessRules::DEFAULT_FEN);
    std::istringstream tokens(eol == std::string::npos ? std::string() : text.substr(eol + 1));
    std::string token;
    int played = 0;
    while (tokens >> token && played < 64) {
        const std::string before = rules.generate_fen();
        std::optional<PieceTypes> promotion;
        if (token.size() >= 5) {
            const auto piece = ChessRules::String2PieceTypes.find(token.substr(4, 1));
            if (piece != ChessRules::String2PieceTypes.end()) promotion = piece->second;
        }
        auto move = rules.getMove(token.substr(0, 2), token.size() > 2 ? token.substr(2, 2) : "", promotion, true);
        // A promotion without a chosen piece is looked up but refused by make_move, by design.
        if (move && (move->flags & BITS::PROMOTION) && move->promotion == PieceTypes::PAWN) {
            FUZZ_CHECK(!rules.make_move(*move, true).has_value());
        } else if (move) {
            FUZZ_CHECK(rules.make_move(*move, true).has_value());
            FUZZ_CHECK(rules.undo_move().has_value());
            FUZZ_CHECK(rules.generate_fen() == before);
        }
        // The same token as move text after the position's FEN tag (one token may hold several
        // moves, "e4$1e5"): every move it reads plays here to the same position.
        ChessRules san;
        if (san.load_pgn("[FEN \"" + before + "\"]\n\n" + token)) {
            for (const HistoryEntry& entry : san.getHistory()) {
                FUZZ_CHECK(rules.make_move(entry.move, true).has_value());
                ++played;
            }
            FUZZ_CHECK(rules.generate_fen() == san.generate_fen());
        }
    }
    return 0;
}
