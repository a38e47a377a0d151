// Saved games: reading and completing server saves, reading legacy device saves.
#include "core/SavedGame.h"

#include "core/GameRecords_Reader.h"
#include "runtime/Debug.h"

#include <charconv>

namespace {

// Without a user id the side is empty and `ok` stays as it was. An id without a rating clears
// `ok`, which makes ReadSavedGame turn down the whole record. The flag is never set to true here,
// so one flag can serve both sides.
std::shared_ptr<Zandrovia::UserPublic> MakeSide(const std::optional<int32_t>& userId,
                                                const std::optional<std::string>& displayName,
                                                const std::optional<int32_t>& rating,
                                                const std::optional<std::string>& countryCode,
                                                const std::optional<std::string>& photo, bool& ok) {
    if (!userId) return nullptr;
    if (!rating) {
        ok = false;
        return nullptr;
    }
    return std::make_shared<Zandrovia::UserPublic>(*userId, displayName, *rating, false, countryCode.value_or(""),
                                                   photo.value_or(""));
}

// Reads the plain fields first, then derives users, colour, date and move times from them. On
// failure `x` may be partly filled, so the caller must discard it.
bool ReadSavedGame(const nlohmann::json& j, SavedGame& x) {
    RecordReader r(j);
    r("gameUUID", x.gameUUID)("userId", x.userId)("label", x.label)("lastFEN", x.lastFEN)("pgn", x.pgn)(
        "aiLevel", x.aiLevel)("gameTypeId", x.gameTypeId)("userColor", x.userColor)("moveTimes", x.moveTimesJSON)(
        "initialTimerSecondsWhite", x.initialTimerSecondsWhite)("initialTimerSecondsBlack", x.initialTimerSecondsBlack)(
        "incrementTimerSeconds", x.incrementTimerSeconds)("dateCreated", x.dateCreatedJSON);
    r("whiteUserId", x.whiteUserId)("whiteUserDisplayName", x.whiteUserDisplayName)("whiteUserPhoto", x.whiteUserPhoto)(
        "whiteUserCountryId", x.whiteUserCountryId)("whiteUserCountryCode", x.whiteUserCountryCode)(
        "whitePVPRandomRating", x.whitePVPRandomRating)("whiteLinkedRegisteredUserId", x.whiteLinkedRegisteredUserId);
    r("blackUserId", x.blackUserId)("blackUserDisplayName", x.blackUserDisplayName)("blackUserPhoto", x.blackUserPhoto)(
        "blackUserCountryId", x.blackUserCountryId)("blackUserCountryCode", x.blackUserCountryCode)(
        "blackPVPRandomRating", x.blackPVPRandomRating)("blackLinkedRegisteredUserId", x.blackLinkedRegisteredUserId);
    if (!r.ok()) return false;

    bool ok = true;
    x.whiteUser = MakeSide(x.whiteUserId, x.whiteUserDisplayName, x.whitePVPRandomRating, x.whiteUserCountryCode,
                           x.whiteUserPhoto, ok);
    x.blackUser = MakeSide(x.blackUserId, x.blackUserDisplayName, x.blackPVPRandomRating, x.blackUserCountryCode,
                           x.blackUserPhoto, ok);
    if (!ok) return false;
    // The opponent is the user on the other side. With any other userColor, ourColor and
    // opponentUser keep the values they had.
    if (x.userColor == 'w') {
        x.ourColor = PieceColors::WHITE;
        x.opponentUser = x.blackUser;
    } else if (x.userColor == 'b') {
        x.ourColor = PieceColors::BLACK;
        x.opponentUser = x.whiteUser;
    }
    x.dateCreated = ChessUtils::UnixTimestampToDateTime(x.dateCreatedJSON);
    // A missing list is parsed as an empty text, and the outcome decides whether the record is
    // accepted.
    return ParseMoveTimes(x.moveTimesJSON.value_or(""), x.moveTimes);
}

// Adds the increment and subtracts the time used for every second entry, in milliseconds. With 60
// s, increment 2 and times 5000, 3000, 7000, index 0 gives 60000 - 3000 - 5000 = 52 s and index 1
// gives 60000 - 1000 = 59 s.
float RemainingSeconds(const std::optional<int32_t>& initial, int32_t increment, const std::vector<int32_t>& times,
                       size_t firstIndex) {
    // -1 marks a game without a starting time for that side.
    if (!initial) return -1;
    // Widened before multiplying: 3000000 s is 3000000000 ms, more than 32 signed bits hold.
    int64_t ms = static_cast<int64_t>(*initial) * 1000;
    for (size_t i = firstIndex; i < times.size(); i += 2) ms += static_cast<int64_t>(increment) * 1000 - times[i];
    return static_cast<float>(ms) / 1000.0f;
}

// The legacy files were written through a loosely typed tree: a number may arrive as text.
std::optional<std::string> Text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    // The JSON spelling serves as the text, so 42 gives "42" and true gives "true". Objects and
    // arrays count as missing.
    if (it->is_number() || it->is_boolean()) return it->dump();
    return std::nullopt;
}

// Whatever cannot be read becomes zero, so callers cannot tell a missing number from a stored 0.
template <class T>
T Number(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return T{};
    if (it->is_number()) {
        const double d = it->get<double>();
        if constexpr (std::is_integral_v<T>) {
            // Casting a double outside the target's range is undefined, so for int32_t 3000000000
            // gives 0. Written as a negation, the test turns down NaN too.
            if (!(d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                  d <= static_cast<double>(std::numeric_limits<T>::max())))
                return T{};
        }
        return static_cast<T>(d);
    }
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        T value{};
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        // The whole text must be a number of type T. For an integer the text "12.5" gives 0, while
        // the JSON number 12.5 is cut to 12.
        if (ec == std::errc() && end == s.data() + s.size()) return value;
    }
    return T{};
}

}  // namespace

std::optional<SavedGame> SavedGame::FromJSON(const nlohmann::json& json) {
    SavedGame game;
    if (!ReadSavedGame(json, game)) return std::nullopt;
    return game;
}

std::vector<SavedGame> SavedGame::ListFromJSON(const nlohmann::json& array) {
    return ReadRecordList<SavedGame>(array, "SavedGame");
}

float SavedGame::GetRemainingSecondsWhite() const {
    // Entries 0, 2, 4 and so on are charged to White; Black's clock starts at entry 1.
    return RemainingSeconds(initialTimerSecondsWhite, incrementTimerSeconds, moveTimes, 0);
}

float SavedGame::GetRemainingSecondsBlack() const {
    return RemainingSeconds(initialTimerSecondsBlack, incrementTimerSeconds, moveTimes, 1);
}

// Never turns a save down: a document that is no object is read as an empty one, and each field
// then takes its fallback.
SavedGameOffline::SavedGameOffline(const nlohmann::json& json) {
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& j = json.is_object() ? json : empty;

    gameUID = Text(j, "gameUID");
    const std::string type = Text(j, "opponentType").value_or("");
    // '-' stands for a missing type or one longer than a character; it matches none of the types
    // tested below.
    opponentType = type.size() == 1 ? type[0] : '-';

    const std::string res = Text(j, "result").value_or("");
    if (res == "w")
        result = ChessUtils::GetLocalizedString("savedGames.result.win", "Win");
    else if (res == "l")
        result = ChessUtils::GetLocalizedString("savedGames.result.loss", "Loss");
    else if (res == "d")
        result = ChessUtils::GetLocalizedString("savedGames.result.draw", "Draw");
    else
        result = ChessUtils::GetLocalizedString("savedGames.result.unfinished", "Unfinished");

    aiLevel = Number<int32_t>(j, "computerLevel");
    // A missing time is converted as timestamp 0.
    firstMoveTime = ChessUtils::UnixTimestampToDateTime(Number<double>(j, "firstMoveTime"));

    const std::string color = Text(j, "userColor").value_or("");
    // Without either letter ourColor keeps its default.
    if (color == "b") ourColor = PieceColors::BLACK;
    else if (color == "w") ourColor = PieceColors::WHITE;

    pgn = Text(j, "pgn");
    fen = Text(j, "fen");
    remainingWhiteSeconds = Number<float>(j, "remainingWhiteSeconds");
    remainingBlackSeconds = Number<float>(j, "remainingBlackSeconds");
    opponentUserId = Number<int32_t>(j, "opponentUserId");
    opponentUserDisplayName = Text(j, "opponentUserDisplayName");

    // An empty name counts as no name; the test also guards the dereference below.
    const bool hasName = opponentUserDisplayName && !opponentUserDisplayName->empty();
    // The order decides: a name wins over puzzle and computer level, so type 'r' with the name
    // "Ann" gives the named text. When no case fits, `versus` is left as it was.
    if (opponentType == 'r' && !hasName)
        versus = ChessUtils::GetLocalizedString("savedGames.vsRandom", "vs random opponent");
    else if (hasName)
        versus = ChessUtils::GetLocalizedString("savedGames.vsRandomName", "vs {0}", {*opponentUserDisplayName});
    else if (opponentType == 'p')
        versus = ChessUtils::GetLocalizedString("savedGames.puzzle", "Puzzle");
    else if (aiLevel > 0)
        versus = ChessUtils::GetLocalizedString("savedGames.vsComputer", "vs Computer, level {0}",
                                                {std::to_string(aiLevel)});
}

std::optional<std::string> SavedGameOffline::GetLabel() const {
    return ChessUtils::GetLocalizedString("savedGames.offline", "Offline");
}
