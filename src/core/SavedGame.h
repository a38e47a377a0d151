// Saved games: the common read interface, games saved on the server, and legacy device saves.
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

class ISavedGame {
public:
    virtual ~ISavedGame() = default;
    virtual ChessUtils::DateTime GetDateCreated() const = 0;
    virtual int32_t GetAILevel() const = 0;
    virtual std::shared_ptr<Zandrovia::UserPublic> GetOpponentUser() const = 0;
    virtual std::optional<std::string> GetLabel() const = 0;
    virtual std::optional<PieceColors> GetOurColor() const = 0;
    virtual std::optional<std::string> GetLastFEN() const = 0;
    virtual std::optional<std::string> GetGameUUID() const = 0;
    virtual GAME_TYPES_SERVER GetGameTypeId() const = 0;
    // Text that the record did not carry is none, never "".
    virtual std::optional<std::string> GetPGN() const = 0;
    virtual float GetRemainingSecondsWhite() const = 0;
    virtual float GetRemainingSecondsBlack() const = 0;
    virtual int32_t GetIncrementTimerSeconds() const = 0;
};

// A game the user saved to the server.
class SavedGame : public ISavedGame {
public:
    std::optional<std::string> gameUUID;
    int32_t userId = 0;
    std::optional<std::string> label;
    std::optional<std::string> lastFEN;
    std::optional<std::string> pgn;
    std::optional<int32_t> aiLevel;
    GAME_TYPES_SERVER gameTypeId = GAME_TYPES_SERVER::OFFLINE;
    std::optional<char> userColor;  // 'w' or 'b'
    std::optional<std::string> moveTimesJSON;  // key "moveTimes": milliseconds joined by "|"
    std::vector<int32_t> moveTimes;  // derived
    std::optional<int32_t> initialTimerSecondsWhite;
    std::optional<int32_t> initialTimerSecondsBlack;
    int32_t incrementTimerSeconds = 0;
    double dateCreatedJSON = 0;  // key "dateCreated": unix seconds
    std::optional<int32_t> whiteUserId;
    std::optional<std::string> whiteUserDisplayName;
    std::optional<std::string> whiteUserPhoto;
    std::optional<int32_t> whiteUserCountryId;
    std::optional<std::string> whiteUserCountryCode;
    std::optional<int32_t> whitePVPRandomRating;
    std::optional<int32_t> whiteLinkedRegisteredUserId;
    std::optional<int32_t> blackUserId;
    std::optional<std::string> blackUserDisplayName;
    std::optional<std::string> blackUserPhoto;
    std::optional<int32_t> blackUserCountryId;
    std::optional<std::string> blackUserCountryCode;
    std::optional<int32_t> blackPVPRandomRating;
    std::optional<int32_t> blackLinkedRegisteredUserId;

    // Derived by the completion step.
    std::shared_ptr<Zandrovia::UserPublic> whiteUser, blackUser, opponentUser;
    std::optional<PieceColors> ourColor;
    ChessUtils::DateTime dateCreated{};

    // None when the record is malformed or its completion fails (a side with an id but no
    // rating, a move time that is not an integer).
    static std::optional<SavedGame> FromJSON(const nlohmann::json& json);
    // A server list: malformed entries are logged and skipped, the others kept in order.
    static std::vector<SavedGame> ListFromJSON(const nlohmann::json& array);

    ChessUtils::DateTime GetDateCreated() const override { return dateCreated; }
    int32_t GetAILevel() const override { return aiLevel.value_or(0); }
    std::shared_ptr<Zandrovia::UserPublic> GetOpponentUser() const override { return opponentUser; }
    std::optional<std::string> GetLabel() const override { return label; }
    std::optional<PieceColors> GetOurColor() const override { return ourColor; }
    std::optional<std::string> GetLastFEN() const override { return lastFEN; }
    std::optional<std::string> GetGameUUID() const override { return gameUUID; }
    GAME_TYPES_SERVER GetGameTypeId() const override { return gameTypeId; }
    std::optional<std::string> GetPGN() const override { return pgn; }
    // -1 without a starting clock; otherwise the start plus, per own move, increment minus time.
    float GetRemainingSecondsWhite() const override;
    float GetRemainingSecondsBlack() const override;
    int32_t GetIncrementTimerSeconds() const override { return incrementTimerSeconds; }
};

// A game saved on the device by earlier versions of the app; read from the dynamic JSON
// tree, it never fails: missing or unreadable values give none, 0, '-' or the defaults.
class SavedGameOffline : public ISavedGame {
public:
    explicit SavedGameOffline(const nlohmann::json& json);

    std::optional<std::string> gameUID;
    char opponentType = '-';  // 'r' random online opponent, 'p' puzzle
    std::string result;       // localised
    int32_t aiLevel = 0;
    ChessUtils::DateTime firstMoveTime{};
    std::optional<std::string> versus;
    std::optional<PieceColors> ourColor;
    std::optional<std::string> pgn;
    std::optional<std::string> fen;
    float remainingWhiteSeconds = 0;
    float remainingBlackSeconds = 0;
    int32_t opponentUserId = 0;
    std::optional<std::string> opponentUserDisplayName;

    ChessUtils::DateTime GetDateCreated() const override { return firstMoveTime; }
    int32_t GetAILevel() const override { return aiLevel; }
    std::shared_ptr<Zandrovia::UserPublic> GetOpponentUser() const override { return nullptr; }
    std::optional<std::string> GetLabel() const override;
    std::optional<PieceColors> GetOurColor() const override { return ourColor; }
    std::optional<std::string> GetLastFEN() const override { return fen; }
    std::optional<std::string> GetGameUUID() const override { return gameUID; }
    GAME_TYPES_SERVER GetGameTypeId() const override { return GAME_TYPES_SERVER::OFFLINE; }
    std::optional<std::string> GetPGN() const override { return pgn; }
    float GetRemainingSecondsWhite() const override { return remainingWhiteSeconds; }
    float GetRemainingSecondsBlack() const override { return remainingBlackSeconds; }
    int32_t GetIncrementTimerSeconds() const override { return 0; }

    const std::optional<std::string>& GetGameUID() const { return gameUID; }
    ChessUtils::DateTime GetFirstMoveTime() const { return firstMoveTime; }
    const std::optional<std::string>& GetVersus() const { return versus; }
    const std::optional<std::string>& GetFEN() const { return fen; }
    const std::string& GetResult() const { return result; }
    char GetOpponentType() const { return opponentType; }
};
