// The server's analysis of a finished game: one line per half-move with the played move,
// the score, the best move, the principal variation and a judgement.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct IAnalysisPVRow;

class GameAnalysis {
public:
    enum class MOVE_JUDGEMENTS : int32_t { BEST = 0, GOOD = 1, INACCURACY = 2, MISTAKE = 3, BLUNDER = 4 };

    static const std::map<MOVE_JUDGEMENTS, std::string> ANALYSIS_MOVE_COLORS;

    class PlyLine {
    public:
        static constexpr int SCORE_TYPE_CP = 0;
        static constexpr int SCORE_TYPE_MATE = 1;

        // The score text is "cp" or "mate", a blank and an integer; anything but "cp" counts
        // as a mate score, and a missing or malformed number as 0.
        PlyLine(std::string playedMove, int32_t depth, std::string scoreString, std::string bestMove,
                std::optional<MOVE_JUDGEMENTS> judgement, std::string pv);

        std::string playedMove;
        int32_t depth = 0;
        std::string scoreString;
        int scoreType = SCORE_TYPE_CP;
        int32_t score = 0;  // positive favours White
        std::string bestMove;
        std::string pv;
        std::optional<MOVE_JUDGEMENTS> judgement;
    };

    // One list per half-move, best line first. A half-move without lines keeps its place as
    // none, so index i is always the (i+1)th half-move.
    GameAnalysis(std::string gameUUID, const std::vector<std::vector<IAnalysisPVRow>>& analysis);

    std::string gameUUID;
    std::vector<std::optional<PlyLine>> plyLines;
};

// One line of the server's analysis of one half-move.
struct IAnalysisPVRow {
    std::string playedMove;
    int32_t depth = 0;
    std::string score;
    std::string bestMove;
    std::optional<GameAnalysis::MOVE_JUDGEMENTS> judgement;
    int32_t multiPV = 0;
    std::string pv;

    static std::optional<IAnalysisPVRow> FromJSON(const nlohmann::json& json);
    // The analysis reply: an array per half-move of rows. None when any row is malformed.
    static std::optional<std::vector<std::vector<IAnalysisPVRow>>> ListFromJSON(const nlohmann::json& json);
};
