// Leaf counts of the native engine's own move generator, for perft tools and tests.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Counts the leaves `depth` plies below the FEN's position: pseudo-legal moves kept when the
// mover's king is not left attacked. Needs no start-up of the engine.
uint64_t NativePerft(const std::string& fen, int depth);

}  // namespace engine
