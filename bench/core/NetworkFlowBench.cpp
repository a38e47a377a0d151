// The network flow on a long game: reading a 300-ply game document, applying it with
// ProcessGameState and comparing the move lists when local and server are in step.
#include <benchmark/benchmark.h>

#include "chess/ChessRules.h"
#include "core/GameData.h"
#include "core/GameData_Fields.h"
#include "core/GameRecords.h"
#include "core/IScenePlay.h"
#include "runtime/Runtime.h"

namespace {

// 300 plies of a real game: random legal moves from the start, replayed until one reaches 300.
std::vector<std::string> LongGame(ChessRules& rules) {
    for (unsigned seed = 1;; ++seed) {
        rules.load(std::nullopt);
        std::vector<std::string> plies;
        while (plies.size() < 300) {
            auto move = rules.GetRandomNextMove();
            if (!move) break;
            auto entry = rules.make_move(*move, true);
            if (!entry) break;
            plies.push_back(entry->move.fromPretty.value_or("") + entry->move.toPretty.value_or("") +
                            ChessRules::PieceTypes2String.at(entry->move.promotion));
        }
        if (plies.size() == 300) return plies;
    }
}

nlohmann::json Document(const std::vector<std::string>& plies, const std::string& fen) {
    nlohmann::json moveTimes = nlohmann::json::array();
    for (size_t i = 0; i < plies.size(); ++i) moveTimes.push_back(1500);
    return {{"gameUUID", "g-bench"},
            {"gameCode1", 123456},
            {"gameCode2", 9876543210LL},
            {"gameState", {{"fen", fen}, {"state", 2}, {"moves", plies}, {"moveTimes", moveTimes}}},
            {"chatEnabled", true},
            {"isChess960", "False"},
            {"initialFen", ChessRules::DEFAULT_FEN},
            {"secondsRemaining", {{"white", 100.5}, {"black", 99.25}}},
            {"secondsBeforeDisconnect", {{"white", -1}, {"black", -1}}},
            {"pushNotifications", {{"white", {{"userId", 1}}}, {"black", {{"userId", 2}}}}},
            {"allowSpectators", true},
            {"spectators", nlohmann::json::array()}};
}

struct Setup {
    Setup() {
        rt::Runtime::Reset();
        auto& f = GameData::fields();
        plies = LongGame(f.chessRules);
        f.gameUUID = "g-bench";
        f.isNetworkGame = true;
        f.state = GameStates::IN_PROGRESS;
        f.ourColor = PieceColors::WHITE;
        json = Document(plies, f.chessRules.generate_fen());
    }
    std::vector<std::string> plies;
    nlohmann::json json;
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

void BM_ReadGameDocument(benchmark::State& state) {
    auto& s = TheSetup();
    for (auto _ : state) {
        auto doc = GameDataPublic::FromJSON(s.json);
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_ReadGameDocument)->Unit(benchmark::kMicrosecond);

void BM_ProcessGameStateInStep(benchmark::State& state) {
    auto& s = TheSetup();
    auto doc = *GameDataPublic::FromJSON(s.json);
    for (auto _ : state) {
        // No play scene is loaded, so the synchronisation's comparison is measured apart below.
        auto task = GameData::ProcessGameState(doc);
        benchmark::DoNotOptimize(task.IsCompleted());
    }
}
BENCHMARK(BM_ProcessGameStateInStep)->Unit(benchmark::kMicrosecond);

void BM_CompareMoveLists(benchmark::State& state) {
    auto& s = TheSetup();
    auto& rules = GameData::GetChessRules();
    for (auto _ : state) {
        // What the synchronisation does when in step: the local texts from the history, compared.
        auto history = rules.getHistory();
        size_t same = 0;
        for (size_t i = 0; i < history.size(); ++i) {
            const auto& m = history[i].move;
            std::string text = m.fromPretty.value_or("") + m.toPretty.value_or("") + ChessRules::PieceTypes2String.at(m.promotion);
            same += text == s.plies[i];
        }
        benchmark::DoNotOptimize(same);
    }
}
BENCHMARK(BM_CompareMoveLists)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
