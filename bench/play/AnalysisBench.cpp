// The analysis view's Last on a game of 300 half-moves with an analysis of every position: from
// the click until the board is placed at the end and the score line drawn (the worker's replay
// and the main thread's tail). First, untimed, sets each round back to the start.
#include <benchmark/benchmark.h>

#include "chess/ChessRules.h"
#include "core/Animations.h"
#include "core/Game.h"
#include "core/GameAnalysis.h"
#include "core/GameData.h"
#include "play/ScenePlay.h"
#include "play/ScenePlay_Layout.h"
#include "play/UIInteractionsPlay.h"
#include "runtime/Runtime.h"
#include "runtime/SceneManager.h"
#include "runtime/input/EventSystem.h"
#include "runtime/render/Screen.h"

#include <stdexcept>
#include <string>

namespace {

// Knights out and back, 75 rounds: 300 legal half-moves.
std::string LongGame() {
    std::string pgn;
    const char* round[4] = {"Nf3", "Nf6", "Ng1", "Ng8"};
    for (int n = 0; n < 150; ++n) {
        // Each pass writes one numbered move of two half-moves: n = 0 gives "1. Nf3 Nf6 ", n = 1
        // gives "2. Ng1 Ng8 ", and n = 2 begins the cycle again.
        pgn += std::to_string(n + 1) + ". " + round[(2 * n) % 4] + " " + round[(2 * n + 1) % 4] + " ";
    }
    // In PGN the asterisk ends a game that has no result.
    return pgn + "*";
}

// Brings the play scene to the state the benchmark needs: game loaded, scene started, animations
// over, analysis attached and shown. The order matters, as the scene is loaded only once the game
// data is complete.
struct World {
    World() {
        rt::RuntimeOptions o;
        o.clock = rt::ClockMode::MANUAL;
        o.dataDir = "/tmp/chessapp-analysis-bench";
        rt::Runtime::Reset(o);
        rt::Screen::Reset();
        rt::Screen::SetSize(1080, 1920);
        Game::ResetForTests();
        Game::initialized = true;
        ScenePlayLayout::Register();
        auto start = GameData::StartAnalyze(std::nullopt, nullptr, nullptr, LongGame(), false, "offline-bench", 0, 0, 0,
                                            {}, std::nullopt);
        // The load is a task, so workers and frames are driven by hand here until it reports
        // completion.
        while (!start.IsCompleted()) {
            rt::Runtime::WaitForWorkers();
            rt::Runtime::Step();
        }
        if (!start.Result()) throw std::runtime_error("the game was refused");
        rt::SceneManager::LoadScene("Play");
        for (int i = 0; i < 10 && !(ScenePlay::GetInstance() && ScenePlay::GetInstance()->IsSceneStarted()); ++i)
            rt::Runtime::Step();
        if (!ScenePlay::GetInstance()) throw std::runtime_error("no play scene");
        ScenePlay::GetInstance()->StartGame(false).Detach();
        Run([] { return Animations::CntActiveAnimations() == 0 && !ScenePlay::GetInstance()->processingMove; });

        std::vector<std::vector<IAnalysisPVRow>> rows;
        const auto history = GameData::GetChessRulesWholePGN().getHistory();
        // A game has one position more than it has moves, hence <=: 300 half-moves give 301 rows.
        for (size_t i = 0; i <= history.size(); ++i) {
            IAnalysisPVRow row;
            // Scores run from cp -25 at i = 0 to cp 24 at i = 49, then repeat. The cast comes
            // before the subtraction because size_t would wrap below zero.
            row.score = "cp " + std::to_string(static_cast<int>(i % 50) - 25);
            // White is to move at even i. The queen's knights never leave home in this game, so
            // both moves are legal wherever they are used.
            row.bestMove = i % 2 == 0 ? "b1c3" : "b8c6";
            row.judgement = GameAnalysis::MOVE_JUDGEMENTS::GOOD;
            row.pv = row.bestMove;
            rows.push_back({row});
        }
        GameData::SetGameAnalysis(std::make_shared<GameAnalysis>("offline-bench", rows), {});
        ScenePlay::GetInstance()->ShowAnalysisObjects(true);
    }
    ~World() {
        rt::EventSystem::Reset();
        rt::Runtime::Shutdown();
    }
    template <class F>
    static void Run(F done) {
        // The condition is tested before the first frame, so a state already reached costs no
        // step. The limit turns a scene that never settles into an exception.
        for (int i = 0; i < 20000 && !done(); ++i) {
            rt::Runtime::WaitForWorkers();
            rt::Runtime::Step();
        }
        if (!done()) throw std::runtime_error("the scene did not get there");
    }
    static void Step(void (*click)(bool)) {
        click(true);
        Run([] { return !ScenePlay::GetInstance()->processingMove; });
    }
};

void BM_AnalysisLastOfALongGame(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        state.PauseTiming();
        // Without this return to the start, every Last after the first would begin at the end and
        // have nothing to replay.
        World::Step(&UIInteractionsPlay::BtnFirstMove_OnClick);
        state.ResumeTiming();
        World::Step(&UIInteractionsPlay::BtnLastMove_OnClick);
    }
    state.counters["half_moves"] = static_cast<double>(GameData::GetChessRules().getHistory().size());
}
BENCHMARK(BM_AnalysisLastOfALongGame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
