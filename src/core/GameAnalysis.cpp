// The server's game analysis in the form the play scene shows it.
#include "core/GameAnalysis.h"

#include "core/GameRecords_Reader.h"

#include <charconv>
#include <sstream>

// Turns the server's analysis JSON into one optional line per half-move, plus a colour for each
// judgement. ListFromJSON reads the rows, the GameAnalysis constructor takes the first row of each
// half-move, and PlyLine splits its score text into a type and a number. Half-moves without
// analysis keep an empty place throughout, so an index means the same half-move at each stage.
const std::map<GameAnalysis::MOVE_JUDGEMENTS, std::string> GameAnalysis::ANALYSIS_MOVE_COLORS{
    {MOVE_JUDGEMENTS::BEST, "#ACFF78"},       {MOVE_JUDGEMENTS::GOOD, "#ACFF78"},
    {MOVE_JUDGEMENTS::INACCURACY, "#FFF178"}, {MOVE_JUDGEMENTS::MISTAKE, "#FFCD78"},
    {MOVE_JUDGEMENTS::BLUNDER, "#FF4E4A"},
};

GameAnalysis::PlyLine::PlyLine(std::string playedMove_, int32_t depth_, std::string scoreString_,
                               std::string bestMove_, std::optional<MOVE_JUDGEMENTS> judgement_, std::string pv_)
    : playedMove(std::move(playedMove_)),
      depth(depth_),
      scoreString(std::move(scoreString_)),
      bestMove(std::move(bestMove_)),
      pv(std::move(pv_)),
      judgement(judgement_) {
    // Reads the member, since the parameter has already been moved from.
    std::istringstream in(scoreString);
    std::string type, number;
    in >> type >> number;
    // "cp +35" gives SCORE_TYPE_CP and 35, "mate -3" gives SCORE_TYPE_MATE and -3. Anything but
    // "cp", even an empty text, counts as mate.
    scoreType = type == "cp" ? SCORE_TYPE_CP : SCORE_TYPE_MATE;
    const char* begin = number.data();
    // std::from_chars accepts a leading minus but not a plus, so the plus is skipped.
    if (!number.empty() && number[0] == '+') ++begin;
    int32_t value = 0;
    auto [end, ec] = std::from_chars(begin, number.data() + number.size(), value);
    // The whole word must be a number that fits: "12.5" or an overflowing value gives 0.
    score = (!number.empty() && ec == std::errc() && end == number.data() + number.size()) ? value : 0;
}

GameAnalysis::GameAnalysis(std::string gameUUID_, const std::vector<std::vector<IAnalysisPVRow>>& analysis)
    : gameUUID(std::move(gameUUID_)) {
    plyLines.reserve(analysis.size());
    for (const auto& halfMove : analysis) {
        if (halfMove.empty()) {
            // Skipping the entry instead would shift all later half-moves by one.
            plyLines.emplace_back(std::nullopt);
            continue;
        }
        // Only the first row is kept; further variations of the half-move are not used.
        const IAnalysisPVRow& row = halfMove.front();
        plyLines.emplace_back(PlyLine(row.playedMove, row.depth, row.score, row.bestMove, row.judgement, row.pv));
    }
}

namespace {
bool ReadRow(const nlohmann::json& j, IAnalysisPVRow& x) {
    RecordReader r(j);
    r("playedMove", x.playedMove)("depth", x.depth)("score", x.score)("bestMove", x.bestMove)(
        "judgement", x.judgement)("multiPV", x.multiPV)("pv", x.pv);
    return r.ok();
}
}  // namespace

std::optional<IAnalysisPVRow> IAnalysisPVRow::FromJSON(const nlohmann::json& json) {
    IAnalysisPVRow row;
    if (!ReadRow(json, row)) return std::nullopt;
    return row;
}

// One malformed row or half-move rejects the whole list, while nulls are tolerated: [[row], null,
// [null]] gives lists of 1, 0 and 0 rows.
std::optional<std::vector<std::vector<IAnalysisPVRow>>> IAnalysisPVRow::ListFromJSON(const nlohmann::json& json) {
    if (!json.is_array()) return std::nullopt;
    std::vector<std::vector<IAnalysisPVRow>> result;
    for (const auto& halfMove : json) {
        std::vector<IAnalysisPVRow> rows;
        if (!halfMove.is_null()) {
            if (!halfMove.is_array()) return std::nullopt;
            for (const auto& element : halfMove) {
                if (element.is_null()) continue;
                auto row = FromJSON(element);
                if (!row) return std::nullopt;
                rows.push_back(std::move(*row));
            }
        }
        // Added even when empty, to keep the positions aligned.
        result.push_back(std::move(rows));
    }
    return result;
}
