/*
 * Builds the JSON texts sent to a cast receiver and replays the current scene to one that has just
 * connected. Most builders fill an ordered JSON object, starting from Typed, and write it through
 * Compact; the few fixed texts are put together by hand and keep their own spacing.
 * RepositionPiecesFor and StartGameNow gather their values from the engine and the clocks and then
 * call the plain builders. SendSceneAndGameAgain chains these and hands each text to ChromeCast.
 */
#include "platform/CastMessages.h"

#include <nlohmann/json.hpp>

#include "chess/ChessRules.h"
#include "core/GameData.h"
#include "core/GameTimer.h"
#include "core/SceneHandler.h"
#include "platform/Analytics.h"
#include "platform/ChromeCast.h"

namespace {

using Ordered = nlohmann::ordered_json;

// An indent of -1 puts the message on one line without blanks between its parts.
std::string Compact(const Ordered& message) {
    // Invalid UTF-8 from outside (a name) is replaced rather than thrown.
    return message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The ordered JSON type keeps members in the order they are added, so "type" comes first and later
// assignments fix the rest of the layout.
Ordered Typed(const char* type) {
    Ordered message;
    message["type"] = type;
    return message;
}

Ordered SecondsObject(const CastMessages::Seconds& seconds) {
    Ordered object;
    object["white"] = seconds.white;
    object["black"] = seconds.black;
    return object;
}

// Anything other than 'b' counts as white, so the message always carries one of the two letters.
std::string Color(char color) { return std::string(1, color == 'b' ? 'b' : 'w'); }

}  // namespace

// Not passed through Compact, which would remove the blanks, among them the one before the closing
// brace.
std::string CastMessages::LoadSceneMainMenu() { return R"({"type": "loadScene", "scene": "mainMenu" })"; }
std::string CastMessages::LoadScenePlay() { return R"({"type": "loadScene", "scene": "play" })"; }
std::string CastMessages::ApplicationQuit() { return R"({"type": "applicationQuit" })"; }

std::string CastMessages::StartGame(bool isWhiteTurn, const std::optional<Seconds>& secondsRemaining) {
    Ordered message = Typed("startGame");
    // Taken from the same optional as the seconds below, so the flag and the member cannot
    // disagree.
    message["hasTimers"] = secondsRemaining.has_value();
    message["isWhiteTurn"] = isWhiteTurn;
    if (secondsRemaining) message["secondsRemaining"] = SecondsObject(*secondsRemaining);
    return Compact(message);
}

std::string CastMessages::EndGame() { return Compact(Typed("endGame")); }

std::string CastMessages::Move(char color, int from, int to, char promotion, int flags,
                               const std::optional<Seconds>& secondsRemaining) {
    Ordered message = Typed("move");
    message["color"] = Color(color);
    message["from"] = from;
    message["to"] = to;
    // A zero character means no promotion and is sent as "p"; 'q' is sent as "q".
    message["promotion"] = std::string(1, promotion ? promotion : 'p');
    message["flags"] = flags;
    if (secondsRemaining) message["secondsRemaining"] = SecondsObject(*secondsRemaining);
    return Compact(message);
}

std::string CastMessages::RepositionPieces(const std::string& fen, const std::string& capturedWhite,
                                           const std::string& capturedBlack, const std::optional<Squares>& lastMove) {
    Ordered message = Typed("repositionPieces");
    message["fen"] = fen;
    Ordered captured;
    captured["white"] = capturedWhite;
    captured["black"] = capturedBlack;
    message["capturedPieces"] = captured;
    // Without a move the member is left out altogether, not sent as null.
    if (lastMove) {
        Ordered move;
        move["from"] = lastMove->from;
        move["to"] = lastMove->to;
        message["lastMove"] = move;
    }
    return Compact(message);
}

std::string CastMessages::CheckKing(char color) {
    // For 'b' the text is {"type": "checkKing", "color": "b" }, with a blank before the brace.
    return std::string(R"({"type": "checkKing", "color": ")") + Color(color) + R"(" })";
}

std::string CastMessages::RotateBoard(bool whiteDown) {
    // The value is the quoted text "true" or "false", not a JSON boolean.
    return std::string(R"({"type": "rotateBoard","whiteDown": ")") + (whiteDown ? "true" : "false") + R"("})";
}

std::string CastMessages::SetPlayerData(char color, const PlayerData& player) {
    Ordered message = Typed("setPlayerData");
    message["color"] = Color(color);
    Ordered data;
    data["name"] = player.name;
    data["rating"] = player.rating;
    data["ratingIsProvisional"] = player.ratingIsProvisional;
    data["countryCode"] = player.countryCode;
    data["photoURL"] = player.photoURL;
    message["playerData"] = data;
    return Compact(message);
}

std::string CastMessages::PlaceMoveArrow(const std::string& from, const std::string& to) {
    Ordered message = Typed("placeMoveArrow");
    message["from"] = from;
    message["to"] = to;
    return Compact(message);
}

std::string CastMessages::HideMoveArrow() { return Compact(Typed("hideMoveArrow")); }

std::string CastMessages::SetMoveAnalysis(bool isWhiteTurn, const std::string& bestMoveSan,
                                          const std::string& currentMoveSan, const std::string& score,
                                          std::optional<int> judgement) {
    Ordered message = Typed("setMoveAnalysis");
    message["isWhiteTurn"] = isWhiteTurn;
    Ordered best;
    best["san"] = bestMoveSan;
    message["bestMove"] = best;
    Ordered current;
    current["san"] = currentMoveSan;
    current["score"] = score;
    if (judgement) current["judgement"] = *judgement;
    message["currentMove"] = current;
    return Compact(message);
}

std::string CastMessages::ResetMoveAnalysis() { return Compact(Typed("resetMoveAnalysis")); }

namespace {

// The type's number is the index, so the letters must stay in the order of the PieceTypes values;
// a number past the end gives 'p'.
char Letter(PieceTypes type) {
    constexpr char letters[] = {'p', 'n', 'b', 'r', 'q', 'k'};
    auto index = static_cast<size_t>(type);
    return index < sizeof letters ? letters[index] : 'p';
}

// Reads the FEN's second field, the side to move: "... b KQkq" gives false. If the field is
// missing, white is assumed.
bool WhiteToMove(const std::string& fen) {
    auto blank = fen.find(' ');
    return blank == std::string::npos || blank + 1 >= fen.size() || fen[blank + 1] != 'b';
}

}  // namespace

// Walks the whole history once, collecting captures and overwriting lastMove at each ply, so the
// final one remains. An empty history leaves lastMove unset and both capture texts empty.
std::string CastMessages::RepositionPiecesFor(ChessRules& rules) {
    std::string capturedWhite, capturedBlack;
    std::optional<Squares> lastMove;
    for (const HistoryEntry& entry : rules.getHistory()) {
        const ::Move& move = entry.move;
        // En passant has a flag of its own, so both bits are tested. When white takes a knight,
        // 'n' is added to capturedBlack.
        if (move.flags & (BITS::CAPTURE | BITS::EP_CAPTURE)) {
            // The captured piece belongs to the side that did not move.
            (move.color == ChessRules::WHITE ? capturedBlack : capturedWhite) += Letter(move.captured);
        }
        // Squares go out as labels here, whereas Move sends them as numbers.
        lastMove = Squares{ChessRules::getLabelForSquareValue(move.from), ChessRules::getLabelForSquareValue(move.to)};
    }
    return RepositionPieces(rules.generate_fen(), capturedWhite, capturedBlack, lastMove);
}

std::string CastMessages::StartGameNow(ChessRules& rules) {
    std::optional<Seconds> seconds;
    if (GameData::UsesTimers())
        seconds = Seconds{GameTimer::GetWhiteSecondsRemaining(), GameTimer::GetBlackSecondsRemaining()};
    return StartGame(WhiteToMove(rules.generate_fen()), seconds);
}

void CastMessages::SendSceneAndGameAgain() {
    if (SceneHandler::GetSceneMainMenu()) {
        ChromeCast::SendCastMessage(LoadSceneMainMenu());
    } else if (SceneHandler::GetScenePlay()) {
        ChessRules& rules = GameData::GetChessRules();
        // The order matters to the receiver: first the scene, then the game with its clocks, then
        // the position that belongs to it.
        ChromeCast::SendCastMessage(LoadScenePlay());
        ChromeCast::SendCastMessage(StartGameNow(rules));
        ChromeCast::SendCastMessage(RepositionPiecesFor(rules));
        // The king in check is that of the side to move, so its color is read from the position.
        // Check is sent last, after the pieces are placed.
        if (rules.in_check()) ChromeCast::SendCastMessage(CheckKing(WhiteToMove(rules.generate_fen()) ? 'w' : 'b'));
    }
    // Logged even when neither scene is loaded and nothing was sent.
    Analytics::LogEvent("ChromeCast.onApplicationConnected()");
}
