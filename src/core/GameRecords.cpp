// Reading the server's game, player, profile, opening and puzzle records.
#include "core/GameRecords.h"

#include "core/GameRecords_Reader.h"

#include <charconv>

namespace {

// Readers of this shape, taking the JSON and the target and returning success, can be handed to
// Read for a whole record or to Record and RecordList for a nested one. This one serves the push
// notification sides and the spectators too.
bool ReadMultiplayerUser(const nlohmann::json& j, IMultiplayerUserDataPublic& x) {
    RecordReader r(j);
    r("appVersionCode", x.appVersionCode)("platform", x.platform)("userId", x.userId)(
        "userCountryCode", x.userCountryCode)("userDisplayName", x.userDisplayName)("userPhotoURL", x.userPhotoURL)(
        "userIsAnonymous", x.userIsAnonymous)("pvpRandomRating", x.pvpRandomRating)(
        "pvpRandomRatingIsProvisional", x.pvpRandomRatingIsProvisional);
    return r.ok();
}

bool ReadOfferUser(const nlohmann::json& j, IOfferUser& x) {
    RecordReader r(j);
    r("userId", x.userId)("color", x.color);
    return r.ok();
}

// Takes the reader instead of the JSON so that a larger record can read these shared keys and then
// carry on with its own through the same reader.
bool ReadUserPublicData(RecordReader& r, IUserPublicData& x) {
    r("id", x.id)("anonymous", x.anonymous)("displayName", x.displayName)("pvpRandomRating", x.pvpRandomRating)(
        "pvpRandomRatingIsProvisional", x.pvpRandomRatingIsProvisional)("countryCode", x.countryCode)(
        "photoURL", x.photoURL);
    return r.ok();
}

bool ReadGameState(const nlohmann::json& j, GameDataPublic_gameState& x) {
    RecordReader r(j);
    r("fen", x.fen)("state", x.state)("moves", x.moves)("moveTimes", x.moveTimes);
    return r.ok();
}

// Works for any record with white and black members; the type of those members decides what is
// read. The initial timers, remaining seconds, disconnect seconds and rating changes all share it.
template <class T>
bool ReadWhiteBlack(const nlohmann::json& j, T& x) {
    RecordReader r(j);
    r("white", x.white)("black", x.black);
    return r.ok();
}

// Both sides are complete user records, each read by the nested reader.
bool ReadPushNotifications(const nlohmann::json& j, GameDataPublic_pushNotifications& x) {
    RecordReader r(j);
    r.Record("white", x.white, ReadMultiplayerUser).Record("black", x.black, ReadMultiplayerUser);
    return r.ok();
}

// The offering side is a nested record of user id and colour; the remaining keys sit directly on
// the offer.
bool ReadDrawOffer(const nlohmann::json& j, GameDataPublic_drawOffer& x) {
    RecordReader r(j);
    r.Record("offeredBy", x.offeredBy, ReadOfferUser);
    r("timeOfferWasMadeMS", x.timeOfferWasMadeMS)("offeredInPly", x.offeredInPly)("accepted", x.accepted)(
        "requestId", x.requestId);
    return r.ok();
}

// Turns a filling reader into an optional result. The target starts value-initialised, and when
// the reader returns false the partly filled value is dropped, so callers never see half a record.
template <class T, class Fn>
std::optional<T> Read(const nlohmann::json& j, Fn fn) {
    T value{};
    if (!fn(j, value)) return std::nullopt;
    return value;
}

}  // namespace

// Splits the text at each bar and reads one integer per piece: "12| 5 |+3" gives 12, 5 and 3.
// Empty text is a valid empty list, but an empty piece is an error, so "12||5" and "12|" both
// return false. Text of spaces alone fails as well.
bool ParseMoveTimes(const std::string& text, std::vector<int32_t>& moveTimes) {
    // Values are collected apart from the output, so a failure halfway through leaves the caller's
    // list untouched.
    std::vector<int32_t> parsed;
    if (!text.empty()) {
        size_t start = 0;
        while (true) {
            const size_t bar = text.find('|', start);
            // The view points into the text without copying it. After the last bar the piece runs
            // to the end of the text.
            std::string_view piece(text.data() + start, (bar == std::string::npos ? text.size() : bar) - start);
            while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
            while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
            // std::from_chars accepts a leading minus but not a plus, so the plus is removed
            // first. It does not skip spaces either, hence the trimming above.
            if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
            int32_t value = 0;
            auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
            // The whole piece must be consumed: "12a" stops at the letter and fails. A number too
            // large for 32 bits, such as 3000000000, sets the error code and fails too.
            if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) return false;
            parsed.push_back(value);
            // Must come before start is advanced: npos + 1 wraps to 0, and the loop would begin
            // again at the first piece.
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
    }
    // Reached only when every piece was valid. The old contents are replaced, not appended to.
    moveTimes = std::move(parsed);
    return true;
}

// Returns string literals, so the caller has nothing to free. A number cast to the enum without a
// matching enumerator gives the empty string. With no default case, a compiler that warns about
// incomplete switches can point out a newly added state.
const char* ToString(GAME_STATES_SERVER state) {
    switch (state) {
        case GAME_STATES_SERVER::NOT_MULTIPLAYER: return "NOT_MULTIPLAYER";
        case GAME_STATES_SERVER::AWAITING_JOIN: return "AWAITING_JOIN";
        case GAME_STATES_SERVER::IN_PROGRESS: return "IN_PROGRESS";
        case GAME_STATES_SERVER::FINISHED: return "FINISHED";
        case GAME_STATES_SERVER::BROKEN: return "BROKEN";
        case GAME_STATES_SERVER::PLAYER_LEFT: return "PLAYER_LEFT";
        case GAME_STATES_SERVER::BLACK_RESIGN: return "BLACK_RESIGN";
        case GAME_STATES_SERVER::WHITE_RESIGN: return "WHITE_RESIGN";
        case GAME_STATES_SERVER::WHITE_WON_CHECKMATE: return "WHITE_WON_CHECKMATE";
        case GAME_STATES_SERVER::BLACK_WON_CHECKMATE: return "BLACK_WON_CHECKMATE";
        case GAME_STATES_SERVER::WHITE_TIMEOUT: return "WHITE_TIMEOUT";
        case GAME_STATES_SERVER::BLACK_TIMEOUT: return "BLACK_TIMEOUT";
        case GAME_STATES_SERVER::BLACK_AUTO_RESIGN: return "BLACK_AUTO_RESIGN";
        case GAME_STATES_SERVER::WHITE_AUTO_RESIGN: return "WHITE_AUTO_RESIGN";
        case GAME_STATES_SERVER::INVITATION_DECLINED: return "INVITATION_DECLINED";
        case GAME_STATES_SERVER::REMATCH_OFFER_DECLINED: return "REMATCH_OFFER_DECLINED";
        case GAME_STATES_SERVER::DRAW_TIMEOUT_INSUFFICIENT_MATERIAL: return "DRAW_TIMEOUT_INSUFFICIENT_MATERIAL";
        case GAME_STATES_SERVER::DRAW_INSUFFICIENT_MATERIAL: return "DRAW_INSUFFICIENT_MATERIAL";
        case GAME_STATES_SERVER::DRAW_THREEFOLD_REPETITION: return "DRAW_THREEFOLD_REPETITION";
        case GAME_STATES_SERVER::DRAW_STALEMATE: return "DRAW_STALEMATE";
        case GAME_STATES_SERVER::DRAW_50_MOVE: return "DRAW_50_MOVE";
        case GAME_STATES_SERVER::DRAW_OFFERED_BY_WHITE: return "DRAW_OFFERED_BY_WHITE";
        case GAME_STATES_SERVER::DRAW_OFFERED_BY_BLACK: return "DRAW_OFFERED_BY_BLACK";
    }
    return "";
}

// Follows the same scheme as the server states: literals for the known types and an empty string
// for other values.
const char* ToString(GAME_TYPES_SERVER type) {
    switch (type) {
        case GAME_TYPES_SERVER::OFFLINE: return "OFFLINE";
        case GAME_TYPES_SERVER::PVP_RANDOM: return "PVP_RANDOM";
        case GAME_TYPES_SERVER::PVP_FRIEND_ONLINE: return "PVP_FRIEND_ONLINE";
        case GAME_TYPES_SERVER::PVP_FRIEND_SINGLE_SCREEN: return "PVP_FRIEND_SINGLE_SCREEN";
        case GAME_TYPES_SERVER::PVE: return "PVE";
        case GAME_TYPES_SERVER::PUZZLE: return "PUZZLE";
    }
    return "";
}

std::optional<IMultiplayerUserDataPublic> IMultiplayerUserDataPublic::FromJSON(const nlohmann::json& json) {
    return Read<IMultiplayerUserDataPublic>(json, ReadMultiplayerUser);
}

std::optional<IOfferUser> IOfferUser::FromJSON(const nlohmann::json& json) {
    return Read<IOfferUser>(json, ReadOfferUser);
}

std::optional<IUserPublicData> IUserPublicData::FromJSON(const nlohmann::json& json) {
    // The lambda supplies the reader that ReadUserPublicData expects, adapting it to the JSON and
    // target form that Read calls.
    return Read<IUserPublicData>(json, [](const nlohmann::json& j, IUserPublicData& x) {
        RecordReader r(j);
        return ReadUserPublicData(r, x);
    });
}

std::optional<IUserPersonalPublicData> IUserPersonalPublicData::FromJSON(const nlohmann::json& json) {
    return Read<IUserPersonalPublicData>(json, [](const nlohmann::json& j, IUserPersonalPublicData& x) {
        RecordReader r(j);
        // The result is ignored on purpose: the same reader goes on to the personal keys, and its
        // final state is returned at the end.
        ReadUserPublicData(r, x);
        r("email", x.email)("photo", x.photo)("countryId", x.countryId)("dateRegistered", x.dateRegistered)(
            "lastOnline", x.lastOnline)("pvpFriendsWins", x.pvpFriendsWins)("pvpFriendsLosses", x.pvpFriendsLosses)(
            "pvpFriendsDraws", x.pvpFriendsDraws)("pvpRandomWins", x.pvpRandomWins)(
            "pvpRandomLosses", x.pvpRandomLosses)("pvpRandomDraws", x.pvpRandomDraws)("globalRank", x.globalRank)(
            "countryRank", x.countryRank)("linkedRegisteredUserId", x.linkedRegisteredUserId);
        return r.ok();
    });
}

std::optional<IOpening> IOpening::FromJSON(const nlohmann::json& json) {
    return Read<IOpening>(json, [](const nlohmann::json& j, IOpening& x) {
        RecordReader r(j);
        r("id", x.id)("moves", x.moves)("pgn", x.pgn)("title", x.title);
        return r.ok();
    });
}

std::optional<APIResponse_Puzzle> APIResponse_Puzzle::FromJSON(const nlohmann::json& json) {
    return Read<APIResponse_Puzzle>(json, [](const nlohmann::json& j, APIResponse_Puzzle& x) {
        RecordReader r(j);
        r("id", x.id)("fen", x.fen)("pv", x.pv)("whiteWins", x.whiteWins);
        return r.ok();
    });
}

// Fills an object the caller already has, writing straight into it. On false some members may
// already have been set, so the object should not be used; FromJSON avoids this by going through
// Read.
bool GameDataPublic::ReadInto(const nlohmann::json& j, GameDataPublic& x) {
    RecordReader r(j);
    r("gameUUID", x.gameUUID)("gameCode1", x.gameCode1)("gameCode2", x.gameCode2);
    // Nested objects go through Record with their own reader function, while plain values use the
    // call operator. A new nested part needs both a reader above and a line here.
    r.Record("gameState", x.gameState, ReadGameState);
    r("chatEnabled", x.chatEnabled)("isPublic", x.isPublic)("isChess960", x.isChess960)("initialFen", x.initialFen);
    r.Record("initialTimerSeconds", x.initialTimerSeconds, ReadWhiteBlack<GameDataPublic_initialTimerSeconds>);
    r.Record("secondsRemaining", x.secondsRemaining, ReadWhiteBlack<GameDataPublic_secondsRemaining>);
    r("incrementTimerSeconds", x.incrementTimerSeconds);
    r.Record("secondsBeforeDisconnect", x.secondsBeforeDisconnect,
             ReadWhiteBlack<GameDataPublic_secondsBeforeDisconnect>);
    r.Record("pushNotifications", x.pushNotifications, ReadPushNotifications);
    r("allowSpectators", x.allowSpectators);
    // The list counterpart of Record: the user reader is given for the individual spectators, not
    // for the list as a whole.
    r.RecordList("spectators", x.spectators, ReadMultiplayerUser);
    r.Record("endGameRatingChanges", x.endGameRatingChanges, ReadWhiteBlack<GameDataPublic_endGameRatingChanges>);
    r.Record("latestDrawOffer", x.latestDrawOffer, ReadDrawOffer);
    return r.ok();
}

// ReadInto already has the form Read expects, so it is passed directly, without a lambda.
std::optional<GameDataPublic> GameDataPublic::FromJSON(const nlohmann::json& json) {
    return Read<GameDataPublic>(json, &GameDataPublic::ReadInto);
}
