// Leaf counts of the native engine's own move generator, for perft tools and tests.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Counts the leaves `depth` plies below the FEN's position: pseudo-legal moves kept when the
// mover's king is not left attacked. Needs no start-up of the engine.
uint64_t NativePerft(const std::string& fen, int depth);
// The same count split by the root's moves (in move text), in generation order.
std::vector<std::pair<std::string, uint64_t>> NativePerftDivide(const std::string& fen, int depth);

}  // namespace engine
