// The record the rules engine keeps for each played move: the move and the state before it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "chess/Move.h"

struct HistoryEntry {
    Move move;
    int32_t kingWhite = -1;
    int32_t kingBlack = -1;
    int32_t turn = 1;
    int32_t castlingWhite = 0;
    int32_t castlingBlack = 0;
    int32_t ep_square = -1;
    int32_t half_moves = 0;
    int32_t move_number = 1;
    // Present only when the move was played with FENs requested.
    std::optional<std::string> fenBeforeTheMove;
    std::optional<std::string> fenAfterTheMove;

    bool operator==(const HistoryEntry&) const = default;
};
