// Past online games of the user: list entries and the full record of one game.
#pragma once

#include "core/ChessUtils_Text.h"
#include "core/GameData_Types.h"
#include "core/GameRecords.h"
#include "net/UserPublic.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class OnlineGameShort {
public:
    std::optional<std::string> gameUUID;
    int32_t whiteUserId = 0;
    int32_t blackUserId = 0;
    std::optional<GAME_STATES_SERVER> state;
    char result = '\0';  // 'w' White won, 'b' Black won, 'd' draw
    std::optional<std::string> lastFEN;  // key "lastFen"
    int32_t cntMoves = 0;
    double dateCreatedJSON = 0;  // key "dateCreated": unix seconds
    char gameType = '\0';       // 'r' against a random opponent
    std::optional<std::string> whiteUserDisplayName;
    std::optional<std::string> whiteUserPhoto;
    std::optional<std::string> whiteUserCountryCode;
    int32_t whitePVPRandomRating = 0;
    std::optional<int32_t> whiteLinkedRegisteredUserId;
    std::optional<std::string> blackUserDisplayName;
    std::optional<std::string> blackUserPhoto;
    std::optional<std::string> blackUserCountryCode;
    int32_t blackPVPRandomRating = 0;
    std::optional<int32_t> blackLinkedRegisteredUserId;

    // Derived by the completion step.
    std::shared_ptr<Zandrovia::PlayerUserPublic> whiteUser, blackUser, opponentUser;
    PieceColors ourColor = PieceColors::BLACK;
    ChessUtils::DateTime dateCreated{};

    // The current user (or the account linked to White's guest account) decides our colour.
    static std::optional<OnlineGameShort> FromJSON(const nlohmann::json& json);
    // A server list: malformed entries are logged and skipped, the others kept in order.
    static std::vector<OnlineGameShort> ListFromJSON(const nlohmann::json& array);

    bool WeWin() const;
    bool OpponentWins() const;

    // Text that the record did not carry is none, never "".
    const std::optional<std::string>& GetGameUUID() const { return gameUUID; }
    std::shared_ptr<Zandrovia::PlayerUserPublic> GetWhiteUser() const { return whiteUser; }
    std::shared_ptr<Zandrovia::PlayerUserPublic> GetBlackUser() const { return blackUser; }
    std::shared_ptr<Zandrovia::PlayerUserPublic> GetOpponentUser() const { return opponentUser; }
    PieceColors GetOurColor() const { return ourColor; }
    int32_t GetCntMoves() const { return cntMoves; }
    ChessUtils::DateTime GetDateCreated() const { return dateCreated; }
    char GetGameType() const { return gameType; }
    const std::optional<std::string>& GetLastFEN() const { return lastFEN; }
    char GetResult() const { return result; }

protected:
    static bool ReadInto(const nlohmann::json& json, OnlineGameShort& record);
};

class OnlineGameFull : public OnlineGameShort {
public:
    std::optional<std::string> pgn;
    std::optional<int32_t> initialTimerSecondsWhite;
    std::optional<int32_t> initialTimerSecondsBlack;
    int32_t incrementTimerSeconds = 0;
    std::optional<std::string> moveTimesJSON;  // key "moveTimes": milliseconds joined by "|"
    std::vector<int32_t> moveTimes;  // derived

    static std::optional<OnlineGameFull> FromJSON(const nlohmann::json& json);

    const std::optional<std::string>& GetPGN() const { return pgn; }
    const std::vector<int32_t>& GetMoveTimes() const { return moveTimes; }
};
