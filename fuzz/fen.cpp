// FEN reading: whatever load accepts validates, and the FEN written for it reads back to itself.
#include <string>

#include "FuzzCheck.h"
#include "chess/ChessRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int code = ChessRules::validate_fen(text);
    ChessRules rules;
    if (!rules.load(text)) return 0;
    FUZZ_CHECK(code == 0);
    const std::string written = rules.generate_fen();
    FUZZ_CHECK(ChessRules::validate_fen(written) == 0);
    ChessRules again;
    FUZZ_CHECK(again.load(written));
    FUZZ_CHECK(again.generate_fen() == written);
    // The position's numbers stay in range whatever the clocks were.
    FUZZ_CHECK(rules.getMoveNumber() > 0);
    FUZZ_CHECK(rules.getHalfMoveNumber() >= 0);
    for (const Move& move : rules.generate_moves()) {
        FUZZ_CHECK(rules.make_move(move, true).has_value());
        FUZZ_CHECK(ChessRules::validate_fen(rules.generate_fen()) == 0);
        FUZZ_CHECK(rules.undo_move().has_value());
    }
    FUZZ_CHECK(rules.generate_fen() == written);
    return 0;
}
