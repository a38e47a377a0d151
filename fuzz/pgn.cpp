// PGN reading: a game that loads is written by pgn() as text that loads to the same game.
#include <string>

#include "FuzzCheck.h"
#include "chess/ChessRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ChessRules rules;
    if (!rules.load_pgn(text)) {
        // A refused text leaves the start position.
        FUZZ_CHECK(rules.generate_fen() == ChessRules::DEFAULT_FEN);
        return 0;
    }
    const std::string written = rules.pgn("\n", 0, true);
    ChessRules again;
    FUZZ_CHECK(again.load_pgn(written));
    FUZZ_CHECK(again.generate_fen() == rules.generate_fen());
    FUZZ_CHECK(again.getHistoryAsString() == rules.getHistoryAsString());
    FUZZ_CHECK(again.pgn("\n", 0, true) == written);
    return 0;
}
