// The analysis view's tests: a finished game opened in the analysis view as the result box and
// the game lists open it, hand-made analyses, and readers for the view's texts, score bar,
// arrows, clocks and move list.
#pragma once

#include "PlayFixture.h"
#include "core/Animations.h"
#include "core/GameAnalysis.h"
#include "core/GameRecords.h"
#include "play/LineExplorer.h"
#include "play/PGNExplorer.h"
#include "play/UIInteractionsPlay.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace analysistest {

// One hand-made line of a half-move: score, best move, judgement (-1: none), line.
struct Row {
    std::string score;
    std::string bestMove;
    int judgement = -1;
    std::string pv;
    std::string played;
};

class AnalysisFixture : public playtest::PlayFixture {
protected:
    static constexpr const char* kUuid = "offline-analysis-test";

    // Opens a finished game in the analysis view (the board at its last position).
    void OpenAnalysis(const std::string& pgn, std::vector<int32_t> moveTimes = {}, float seconds = 0, int increment = 0,
                      std::string uuid = kUuid) {
        auto task = GameData::StartAnalyze(std::nullopt, nullptr, nullptr, pgn, false, uuid, seconds, seconds, increment,
                                           moveTimes, std::nullopt);
        ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        ASSERT_TRUE(task.Result()) << pgn;
        ChessUtils::LoadScenePlay(false);
        // A game that ended in a mate is shown, but never started.
        ASSERT_TRUE(AdvanceUntil([] { return Scene() && Scene()->sceneStarted && CurtainUp(); }, 3000));
        WaitIdle();
    }
    static bool CurtainUp() {
        rt::SceneObject* curtain = Scene()->portrait_fullscreenOverlay.Get();
        return curtain && !curtain->ActiveSelf();
    }
    // Stores an analysis of the shown game as the check would, and shows the analysis objects.
    static void GiveAnalysis(const std::vector<std::optional<Row>>& rows, std::vector<IOpening> openings = {}) {
        std::vector<std::vector<IAnalysisPVRow>> list;
        for (const auto& r : rows) {
            std::vector<IAnalysisPVRow> lines;
            if (r) {
                IAnalysisPVRow row;
                row.playedMove = r->played;
                row.depth = 8;
                row.score = r->score;
                row.bestMove = r->bestMove;
                if (r->judgement >= 0) row.judgement = static_cast<GameAnalysis::MOVE_JUDGEMENTS>(r->judgement);
                row.multiPV = 1;
                row.pv = r->pv;
                lines.push_back(row);
            }
            list.push_back(lines);
        }
        GameData::SetGameAnalysis(std::make_shared<GameAnalysis>(GameData::GetGameUUID().value_or(""), list),
                                  std::move(openings));
        Scene()->ShowAnalyzeButtons(false);
        Scene()->ShowAnalysisObjects(true);
        Scene()->UpdateScoreLine();
    }

    bool Idle() { return Scene() && !Scene()->processingMove && Animations::CntActiveAnimations() == 0 && LockCount() == 1; }
    void WaitIdle() { ASSERT_TRUE(AdvanceUntil([&] { return Idle(); }, 5000)); }

    static std::string ScoreText() { return Scene()->portrait_txtScore->text(); }
    static std::string JudgementText() { return Scene()->portrait_analysisTXTBestMove->text(); }
    // The portrait bar's animated inset once its animation has run out.
    float BarInset(bool landscape = false) {
        Advance(600);
        rt::SceneObject* line =
            landscape ? Scene()->landscape_analysisWhiteScoreLine.Get() : Scene()->portrait_analysisWhiteScoreLine.Get();
        auto* r = line->GetComponent<rt::RectTransform>();
        return landscape ? -r->offsetMax().y : -r->offsetMax().x;
    }
    static int ArrowCount() {
        Chessboard* board = Board();
        return board && board->moveArrowsParent ? board->moveArrowsParent->ChildCount() : 0;
    }
    static std::array<float, 4> ArrowPlacement(int index) {
        rt::SceneObject* arrow = Board()->moveArrowsParent->GetChild(index);
        auto* r = rt::RectOf(arrow);
        return {r->anchoredPosition().x, r->anchoredPosition().y, r->localRotationZ(), r->sizeDelta().y};
    }
    // Whether the board's only arrow is the one an arrow from `from` to `to` would be.
    static bool OnlyArrowIs(const std::string& from, const std::string& to) {
        if (ArrowCount() != 1) return false;
        Board()->AddMoveArrow(from, to);
        const bool same = ArrowCount() == 2 && ArrowPlacement(0) == ArrowPlacement(1);
        rt::SceneObject::Destroy(Board()->moveArrowsParent->GetChild(1));
        return same;
    }
    static char Letter(PieceTypes type, bool white) {
        const char letters[] = "pnbrqk";
        const char c = letters[static_cast<int>(type)];
        return white ? static_cast<char>(c - 'a' + 'A') : c;
    }
    // The pieces the board shows, rank 8 first, as letters.
    static std::string BoardPlacement() {
        std::string out;
        for (int rank = 8; rank >= 1; --rank) {
            for (char file = 'a'; file <= 'h'; ++file) {
                const std::string label = std::string(1, file) + std::to_string(rank);
                PieceController* piece = Board()->GetPiece(label);
                out += piece ? Letter(piece->GetType(), piece->GetColor() == PieceColors::WHITE) : '.';
            }
        }
        return out;
    }
    // The same of the rules engine's position.
    static std::string RulesPlacement() {
        std::string out;
        for (int rank = 8; rank >= 1; --rank) {
            for (char file = 'a'; file <= 'h'; ++file) {
                const auto piece = Rules().Get(std::string(1, file) + std::to_string(rank));
                out += piece ? Letter(piece->type, piece->color == ChessRules::WHITE) : '.';
            }
        }
        return out;
    }
    static size_t Shown() { return Rules().getHistory().size(); }
    static PGNExplorer* MoveLine() { return Board()->GetPGNExplorer(); }
    // The highlighted move of a move list with its number ("3.a6", "12....Kd7"); "" for none.
    static std::string SelectedMove(PGNExplorer* list) {
        const std::string text = list->content->text();
        const std::string open = "<color=#ACFF78>";
        const size_t at = text.find(open);
        if (at == std::string::npos) return "";
        const size_t end = text.find("</color>", at);
        const std::string san = text.substr(at + open.size(), end - at - open.size());
        // The number of the move: the last "N." before it.
        size_t dot = text.rfind('.', at);
        while (dot != std::string::npos && dot > 0 && text[dot - 1] == '.') --dot;
        size_t numberStart = dot;
        while (numberStart > 0 && isdigit(static_cast<unsigned char>(text[numberStart - 1]))) --numberStart;
        return text.substr(numberStart, dot - numberStart) + "." + san;
    }

    // Runs one navigation step to its end.
    void Step(const std::function<void()>& click) {
        click();
        WaitIdle();
    }
};

}  // namespace analysistest
