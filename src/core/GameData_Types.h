// Enumerations of the current game: our state of it, its kind and the colour of a side.
#pragma once

#include <cstdint>

enum class GameStates : int32_t {
    NOT_STARTED = 0,
    AWAITING_JOIN = 1,
    IN_PROGRESS = 2,
    ENDED = 40,
};

enum class GameTypes : int32_t {
    NONE = 0,
    PLAYER_VS_COMPUTER = 1,
    PLAYER_VS_COMPUTER_PUZZLE = 2,
    COMPUTER_VS_COMPUTER = 3,
    COMPUTER_VS_COMPUTER_NETWORK = 4,
    PLAYER_VS_PLAYER_NETWORK = 5,
    PLAYER_VS_PLAYER_SINGLE_SCREEN = 6,
    ANALYZE = 7,
};

// Colour of a side in the game data; the rules engine keeps its own integer colours.
enum class PieceColors : int32_t {
    BLACK = 0,
    WHITE = 1,
};

// The enum names as text (logs, analytics, server fields); "" for a value without a name.
inline const char* ToString(GameStates v) {
    switch (v) {
        case GameStates::NOT_STARTED: return "NOT_STARTED";
        case GameStates::AWAITING_JOIN: return "AWAITING_JOIN";
        case GameStates::IN_PROGRESS: return "IN_PROGRESS";
        case GameStates::ENDED: return "ENDED";
    }
    return "";
}

inline const char* ToString(GameTypes v) {
    switch (v) {
        case GameTypes::NONE: return "NONE";
        case GameTypes::PLAYER_VS_COMPUTER: return "PLAYER_VS_COMPUTER";
        case GameTypes::PLAYER_VS_COMPUTER_PUZZLE: return "PLAYER_VS_COMPUTER_PUZZLE";
        case GameTypes::COMPUTER_VS_COMPUTER: return "COMPUTER_VS_COMPUTER";
        case GameTypes::COMPUTER_VS_COMPUTER_NETWORK: return "COMPUTER_VS_COMPUTER_NETWORK";
        case GameTypes::PLAYER_VS_PLAYER_NETWORK: return "PLAYER_VS_PLAYER_NETWORK";
        case GameTypes::PLAYER_VS_PLAYER_SINGLE_SCREEN: return "PLAYER_VS_PLAYER_SINGLE_SCREEN";
        case GameTypes::ANALYZE: return "ANALYZE";
    }
    return "";
}

inline const char* ToString(PieceColors v) {
    switch (v) {
        case PieceColors::BLACK: return "BLACK";
        case PieceColors::WHITE: return "WHITE";
    }
    return "";
}
