// Read-only tables of the rules engine, built at compile time.
#pragma once

#include <array>

#include "chess/Piece.h"

namespace chess_tables {

// Per colour (BLACK, WHITE): single step, double step, first capture, second capture.
inline constexpr int PAWN_OFFSETS[2][4] = {{16, 32, 17, 15}, {-16, -32, -17, -15}};

// Per type, in generation order; the pawn has no entry.
inline constexpr int KNIGHT_OFFSETS[8] = {-18, -33, -31, -14, 18, 33, 31, 14};
inline constexpr int BISHOP_OFFSETS[4] = {-17, -15, 17, 15};
inline constexpr int ROOK_OFFSETS[4] = {-16, 1, 16, -1};
inline constexpr int QUEEN_OFFSETS[8] = {-17, -16, -15, 1, 17, 16, 15, -1};

struct Offsets {
    const int* steps;
    int count;
};

inline constexpr Offsets PIECE_OFFSETS[6] = {
    {nullptr, 0}, {KNIGHT_OFFSETS, 8}, {BISHOP_OFFSETS, 4},
    {ROOK_OFFSETS, 4}, {QUEEN_OFFSETS, 8}, {QUEEN_OFFSETS, 8}};

inline constexpr int SHIFTS[6] = {0, 1, 2, 3, 4, 5};

struct AttackTables {
    std::array<int, 239> attacks{};
    std::array<int, 239> rays{};
};

// ATTACKS and RAYS, indexed by attacker - target + 119.
constexpr AttackTables BuildAttackTables() {
    AttackTables t{};
    for (int from = 0; from < 128; ++from) {
        if (from & 0x88) continue;
        for (int to = 0; to < 128; ++to) {
            if ((to & 0x88) || to == from) continue;
            const int idx = from - to + 119;
            const int df = (to & 15) - (from & 15);
            const int dr = (to >> 4) - (from >> 4);
            const int adf = df < 0 ? -df : df;
            const int adr = dr < 0 ? -dr : dr;
            int bits = 0;
            int ray = 0;
            const int diff = from - to;
            if (adf == 1 && adr == 1 && (diff == 15 || diff == 17 || diff == -15 || diff == -17)) bits |= 1;
            if ((adf == 1 && adr == 2) || (adf == 2 && adr == 1)) bits |= 2;
            const int sf = df > 0 ? 1 : (df < 0 ? -1 : 0);
            const int sr = dr > 0 ? 1 : (dr < 0 ? -1 : 0);
            if (adf == adr) {
                bits |= 4 | 16;
                ray = sr * 16 + sf;
            } else if (adf == 0 || adr == 0) {
                bits |= 8 | 16;
                ray = sr * 16 + sf;
            }
            if (adf <= 1 && adr <= 1) bits |= 32;
            t.attacks[idx] = bits;
            t.rays[idx] = ray;
        }
    }
    return t;
}

inline constexpr AttackTables ATTACK_TABLES = BuildAttackTables();

// Rook corners per colour: (square, castling flag), queen side first.
struct RookRecord {
    int square;
    int flag;
};
inline constexpr RookRecord ROOKS[2][2] = {{{0, 64}, {7, 32}}, {{112, 64}, {119, 32}}};

// Knight and king steps for the attack probes from the target square.
inline constexpr int KING_OFFSETS[8] = {-17, -16, -15, 1, 17, 16, 15, -1};

}  // namespace chess_tables
