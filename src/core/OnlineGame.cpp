// Past online games: reading and completing the list entries and the full record.
#include "core/OnlineGame.h"

#include "core/GameRecords_Reader.h"
#include "net/User.h"
#include "runtime/Debug.h"

// Reads the plain fields first, then derives users, colour and date from them. After false the
// record may be partly filled, so both FromJSON functions discard it.
bool OnlineGameShort::ReadInto(const nlohmann::json& j, OnlineGameShort& x) {
    RecordReader r(j);
    r("gameUUID", x.gameUUID)("whiteUserId", x.whiteUserId)("blackUserId", x.blackUserId)("state", x.state)(
        "result", x.result)("lastFen", x.lastFEN)("cntMoves", x.cntMoves)("dateCreated", x.dateCreatedJSON)(
        "gameType", x.gameType);
    r("whiteUserDisplayName", x.whiteUserDisplayName)("whiteUserPhoto", x.whiteUserPhoto)(
        "whiteUserCountryCode", x.whiteUserCountryCode)("whitePVPRandomRating", x.whitePVPRandomRating)(
        "whiteLinkedRegisteredUserId", x.whiteLinkedRegisteredUserId);
    r("blackUserDisplayName", x.blackUserDisplayName)("blackUserPhoto", x.blackUserPhoto)(
        "blackUserCountryCode", x.blackUserCountryCode)("blackPVPRandomRating", x.blackPVPRandomRating)(
        "blackLinkedRegisteredUserId", x.blackLinkedRegisteredUserId);
    // One test covers the three groups above; nothing is derived from a record that failed to
    // read.
    if (!r.ok()) return false;

    // A missing photo or country becomes "" only inside the user object; the record's own field
    // stays none.
    x.whiteUser = Zandrovia::PlayerUserPublic::NewFrom(Zandrovia::UserPublic(
        x.whiteUserId, x.whiteUserDisplayName, x.whitePVPRandomRating, false, x.whiteUserCountryCode.value_or(""),
        x.whiteUserPhoto.value_or("")));
    x.blackUser = Zandrovia::PlayerUserPublic::NewFrom(Zandrovia::UserPublic(
        x.blackUserId, x.blackUserDisplayName, x.blackPVPRandomRating, false, x.blackUserCountryCode.value_or(""),
        x.blackUserPhoto.value_or("")));
    const int32_t me = Zandrovia::User::GetCurrentUser()->id;
    // If White is guest 7 linked to account 42, both 7 and 42 count as White. Everyone else is
    // taken as Black, without comparing Black's ids.
    const bool weAreWhite = me == x.whiteUserId || (x.whiteLinkedRegisteredUserId && me == *x.whiteLinkedRegisteredUserId);
    x.ourColor = weAreWhite ? PieceColors::WHITE : PieceColors::BLACK;
    x.opponentUser = weAreWhite ? x.blackUser : x.whiteUser;
    x.dateCreated = ChessUtils::UnixTimestampToDateTime(x.dateCreatedJSON);
    return true;
}

std::optional<OnlineGameShort> OnlineGameShort::FromJSON(const nlohmann::json& json) {
    OnlineGameShort game;
    if (!ReadInto(json, game)) return std::nullopt;
    return game;
}

std::vector<OnlineGameShort> OnlineGameShort::ListFromJSON(const nlohmann::json& array) {
    return ReadRecordList<OnlineGameShort>(array, "OnlineGameShort");
}

// Not the opposite of OpponentWins: for 'd', or a result still at '\0', both are false.
bool OnlineGameShort::WeWin() const {
    return (ourColor == PieceColors::WHITE && result == 'w') || (ourColor == PieceColors::BLACK && result == 'b');
}

bool OnlineGameShort::OpponentWins() const {
    return (ourColor == PieceColors::WHITE && result == 'b') || (ourColor == PieceColors::BLACK && result == 'w');
}

std::optional<OnlineGameFull> OnlineGameFull::FromJSON(const nlohmann::json& json) {
    OnlineGameFull game;
    // Fills the inherited part, derived fields included; the second reader then takes the keys
    // that only the full record has, from the same JSON.
    if (!ReadInto(json, game)) return std::nullopt;
    RecordReader r(json);
    r("pgn", game.pgn)("initialTimerSecondsWhite", game.initialTimerSecondsWhite)(
        "initialTimerSecondsBlack", game.initialTimerSecondsBlack)("incrementTimerSeconds", game.incrementTimerSeconds)(
        "moveTimes", game.moveTimesJSON);
    // Move times are parsed only after a good read, and absent ones are passed as "". Text that
    // cannot be parsed rejects the whole game, not just its times.
    if (!r.ok() || !ParseMoveTimes(game.moveTimesJSON.value_or(""), game.moveTimes)) return std::nullopt;
    return game;
}
