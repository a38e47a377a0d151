// perft: counts the leaf nodes of the move tree of a position with the rules engine, or with the
// native engine's own generator (--native).
//   perft --fen "<FEN>" --depth N [--divide] [--native]
// The count stands alone on the last line; --divide first prints "e2e4: N" per root move.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chess/ChessRulesPerft.h"
#include "engine/NativePerft.h"

namespace {

struct Options {
    std::string fen = ChessRules::DEFAULT_FEN;
    int depth = 1;
    bool divide = false;
    bool time = false;
    bool native = false;
};

int Usage() {
    std::fprintf(stderr, "usage: perft [--fen FEN] --depth N [--divide] [--time] [--native]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--fen" && hasValue) {
            opt.fen = argv[++i];
        } else if (arg == "--depth" && hasValue) {
            char* end = nullptr;
            const long d = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || d < 0 || d > 20) return Usage();
            opt.depth = static_cast<int>(d);
        } else if (arg == "--divide") {
            opt.divide = true;
        } else if (arg == "--time") {
            opt.time = true;
        } else if (arg == "--native") {
            opt.native = true;
        } else {
            return Usage();
        }
    }

    ChessRules rules;
    if (!rules.load(opt.fen, false)) {
        std::fprintf(stderr, "perft: invalid FEN (code %d)\n", ChessRules::validate_fen(opt.fen));
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    uint64_t total = 0;
    if (opt.depth == 0) {
        total = 1;
    } else if (opt.native) {
        // The FEN was checked by the rules engine above; the native engine reads it as it is.
        if (opt.divide) {
            for (const auto& [move, n] : engine::NativePerftDivide(opt.fen, opt.depth)) {
                std::printf("%s: %llu\n", move.c_str(), static_cast<unsigned long long>(n));
                total += n;
            }
        } else {
            total = engine::NativePerft(opt.fen, opt.depth);
        }
    } else {
        std::vector<std::vector<Move>> lists(opt.depth + 1);
        if (opt.divide) {
            const std::vector<Move> root = rules.generate_moves(-1, std::nullopt, true);
            for (const Move& m : root) {
                uint64_t n = 1;
                if (opt.depth > 1) {
                    rules.make_move(m, false);
                    n = Perft(rules, opt.depth - 1, lists);
                    rules.undo_move();
                }
                std::printf("%s: %llu\n", Uci(m).c_str(), static_cast<unsigned long long>(n));
                total += n;
            }
        } else {
            total = Perft(rules, opt.depth, lists);
        }
    }
    if (opt.time) {
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "%.3f s, %.1f M leaves/s\n", s, total / s / 1e6);
    }
    std::printf("%llu\n", static_cast<unsigned long long>(total));
    return 0;
}
