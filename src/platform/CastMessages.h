// The messages a cast receiver understands, one builder per "type". A few are fixed texts that
// receivers match byte for byte; the rest are written compact with members in a fixed order.
#pragma once

#include <optional>
#include <string>

class ChessRules;

class CastMessages {
public:
    struct Seconds {
        double white = 0;
        double black = 0;
    };
    struct Squares {
        std::string from;
        std::string to;
    };
    struct PlayerData {
        std::string name;
        int rating = 0;
        bool ratingIsProvisional = false;
        std::string countryCode;
        std::string photoURL;
    };

    static std::string LoadSceneMainMenu();
    static std::string LoadScenePlay();
    static std::string ApplicationQuit();
    // Clocks only when the game has them.
    static std::string StartGame(bool isWhiteTurn, const std::optional<Seconds>& secondsRemaining);
    static std::string EndGame();
    // color 'w' or 'b'; squares as 0x88 numbers; promotion a lower-case letter, 'p' for none.
    static std::string Move(char color, int from, int to, char promotion, int flags,
                            const std::optional<Seconds>& secondsRemaining);
    // Captured letters in order of capture; the last move only once one was played.
    static std::string RepositionPieces(const std::string& fen, const std::string& capturedWhite,
                                        const std::string& capturedBlack, const std::optional<Squares>& lastMove);
    static std::string CheckKing(char color);
    static std::string RotateBoard(bool whiteDown);
    static std::string SetPlayerData(char color, const PlayerData& player);
    static std::string PlaceMoveArrow(const std::string& from, const std::string& to);
    static std::string HideMoveArrow();
    // "judgement" is left out for a ply without one (a book move, an unjudged ply).
    static std::string SetMoveAnalysis(bool isWhiteTurn, const std::string& bestMoveSan, const std::string& currentMoveSan,
                                       const std::string& score, std::optional<int> judgement);
    static std::string ResetMoveAnalysis();

    // "repositionPieces" for the engine's position: captures and last move from its history.
    static std::string RepositionPiecesFor(ChessRules& rules);
    // "startGame" with the clocks' current seconds, when the current game has clocks.
    static std::string StartGameNow(ChessRules& rules);
    // What a receiver that has just connected is sent: the loaded scene and, in the play scene,
    // the game and its position; then the analytics line.
    static void SendSceneAndGameAgain();

    CastMessages() = delete;
};
