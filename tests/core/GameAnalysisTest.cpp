// The analysis record: score parsing, one line per half-move, reading the server's rows.
#include "core/GameAnalysis.h"

#include <gtest/gtest.h>

namespace {

using J = GameAnalysis::MOVE_JUDGEMENTS;
using Line = GameAnalysis::PlyLine;

TEST(GameAnalysisTest, ParsesScoreTexts) {
    struct Case {
        const char* score;
        int type;
        int value;
    };
    const Case cases[] = {
        {"cp 35", Line::SCORE_TYPE_CP, 35},     {"cp -120", Line::SCORE_TYPE_CP, -120},
        {"mate 3", Line::SCORE_TYPE_MATE, 3},   {"mate -2", Line::SCORE_TYPE_MATE, -2},
        {"cp", Line::SCORE_TYPE_CP, 0},         {"mate x", Line::SCORE_TYPE_MATE, 0},
        {"best 5", Line::SCORE_TYPE_MATE, 5},   {"", Line::SCORE_TYPE_MATE, 0},
        {"CP 10", Line::SCORE_TYPE_MATE, 10},   {"cp 12abc", Line::SCORE_TYPE_CP, 0},
        {"cp 99999999999", Line::SCORE_TYPE_CP, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        Line line("e2e4", 20, c.score, "d2d4", J::GOOD, "d2d4 d7d5");
        EXPECT_EQ(line.scoreType, c.type);
        EXPECT_EQ(line.score, c.value);
        EXPECT_EQ(line.scoreString, c.score);
    }
}

TEST(GameAnalysisTest, KeepsTheFirstLineOfEachHalfMoveAndTheirPlaces) {
    std::vector<std::vector<IAnalysisPVRow>> analysis;
    for (int ply = 0; ply < 40; ++ply) {
        std::vector<IAnalysisPVRow> rows;
        for (int pv = 1; pv <= 3; ++pv)
            rows.push_back({"m" + std::to_string(ply), 10 + pv, "cp " + std::to_string(ply * 10 + pv),
                            "b" + std::to_string(pv), pv == 1 ? std::optional<J>(J::MISTAKE) : std::nullopt, pv,
                            "pv" + std::to_string(pv)});
        analysis.push_back(rows);
    }
    analysis[5].clear();  // a half-move the server sent without lines

    GameAnalysis a("uuid-1", analysis);
    EXPECT_EQ(a.gameUUID, "uuid-1");
    ASSERT_EQ(a.plyLines.size(), 40u);
    EXPECT_FALSE(a.plyLines[5].has_value());
    for (int ply : {0, 4, 6, 39}) {
        SCOPED_TRACE(ply);
        ASSERT_TRUE(a.plyLines[ply].has_value());
        const Line& line = *a.plyLines[ply];
        EXPECT_EQ(line.playedMove, "m" + std::to_string(ply));
        EXPECT_EQ(line.depth, 11);
        EXPECT_EQ(line.score, ply * 10 + 1);
        EXPECT_EQ(line.bestMove, "b1");
        EXPECT_EQ(line.pv, "pv1");
        EXPECT_EQ(line.judgement, J::MISTAKE);
    }
}

TEST(GameAnalysisTest, ColoursByJudgement) {
    const auto& colors = GameAnalysis::ANALYSIS_MOVE_COLORS;
    EXPECT_EQ(colors.size(), 5u);
    EXPECT_EQ(colors.at(J::BEST), colors.at(J::GOOD));
    EXPECT_EQ(colors.at(J::BEST), "#ACFF78");
    EXPECT_EQ(colors.at(J::INACCURACY), "#FFF178");
    EXPECT_EQ(colors.at(J::MISTAKE), "#FFCD78");
    EXPECT_EQ(colors.at(J::BLUNDER), "#FF4E4A");
}

TEST(GameAnalysisTest, ReadsTheServersRows) {
    const auto json = nlohmann::json::parse(R"([
        [{"playedMove":"e2e4","depth":18,"score":"cp 30","bestMove":"e2e4","judgement":0,"multiPV":1,"pv":"e2e4 e7e5","extra":1},
         {"playedMove":"e2e4","depth":18,"score":"cp 20","bestMove":"d2d4","multiPV":2,"pv":"d2d4"}],
        [],
        null,
        [{"playedMove":"e7e5","depth":null,"score":"mate -4","bestMove":"c7c5","judgement":null}]
    ])");
    auto rows = IAnalysisPVRow::ListFromJSON(json);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 4u);
    EXPECT_EQ((*rows)[0].size(), 2u);
    EXPECT_EQ((*rows)[0][0].judgement, J::BEST);
    EXPECT_FALSE((*rows)[0][1].judgement.has_value());
    EXPECT_TRUE((*rows)[1].empty());
    EXPECT_TRUE((*rows)[2].empty());
    EXPECT_EQ((*rows)[3][0].depth, 0);

    GameAnalysis a("g", *rows);
    ASSERT_EQ(a.plyLines.size(), 4u);
    EXPECT_EQ(a.plyLines[3]->score, -4);
    EXPECT_EQ(a.plyLines[3]->scoreType, Line::SCORE_TYPE_MATE);

    EXPECT_FALSE(IAnalysisPVRow::ListFromJSON(nlohmann::json::parse(R"([[{"depth":"deep"}]])")).has_value());
    EXPECT_FALSE(IAnalysisPVRow::ListFromJSON(nlohmann::json::parse(R"({"a":1})")).has_value());
}

}  // namespace
