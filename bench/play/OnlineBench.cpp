// Online play in the play scene, headless with the real font: rebuilding the board from a server
// record of 300 half-moves (replay, pieces, captured pieces, move list, clocks; aim under 8 ms), and
// the 500th line of an open chat appended with the layout that follows it (aim under 2 ms).
#include <benchmark/benchmark.h>

#include "HeadlessWorld.h"

#include "chess/ChessRules.h"
#include "core/Animations.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameData_Fields.h"
#include "net/UserPublic.h"
#include "play/ScenePlay.h"
#include "play/ScenePlay_Layout.h"
#include "play/UIInteractionsPlay.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/Runtime.h"
#include "runtime/SceneManager.h"
#include "runtime/input/EventSystem.h"
#include "runtime/render/FontCache.h"
#include "runtime/render/Screen.h"
#include "runtime/render/SdlTextMeasure.h"
#include "runtime/ui/TextMeasure.h"
#include "runtime/ui/UISystem.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A running network game with chat in the loaded play scene, portrait 1080x1920, move line shown.
struct World {
    World() {
        benchworld::StartRuntime("/tmp/chessapp-online-bench");
        Game::ResetForTests();
        Game::initialized = true;
        rt::PlayerPrefs::SetInt("showMovesHistory", 1);
        ScenePlayLayout::Register();
        auto start = GameData::StartPVPSingleScreen(false, std::nullopt, std::nullopt, 300, 300, 0);
        while (!start.IsCompleted()) rt::Runtime::Step();
        rt::SceneManager::LoadScene("Play");
        Run([] { return ScenePlay::GetInstance() && ScenePlay::GetInstance()->IsSceneStarted(); });
        ScenePlay::GetInstance()->StartGame(false).Detach();
        Run([] { return ScenePlay::GetInstance()->gameStarted; });
        Run([] { return Animations::CntActiveAnimations() == 0; });
        auto& f = GameData::fields();
        f.gameType = GameTypes::PLAYER_VS_PLAYER_NETWORK;
        f.isNetworkGame = true;
        f.ourColor = PieceColors::WHITE;
        f.gameUUID = "g1";
        f.chatEnabled = true;
    }
    ~World() {
        benchworld::StopRuntime();
    }
    template <class F>
    static void Run(F done) { benchworld::RunUntil(done); }
};

// 300 half-moves: all four knights out and back, again and again (legal, nothing captured).
GameDataPublic LongRecord() {
    static const char* cycle[] = {"g1f3p", "g8f6p", "b1c3p", "b8c6p", "f3g1p", "f6g8p", "c3b1p", "c6b8p"};
    GameDataPublic doc;
    for (int i = 0; i < 300; ++i) {
        doc.gameState.moves.push_back(cycle[i % 8]);
        doc.gameState.moveTimes.push_back(1000 + i);
    }
    return doc;
}

void BM_RecreateBoardFromGameData300Plies(benchmark::State& state) {
    World world;
    const GameDataPublic doc = LongRecord();
    ScenePlay* scene = ScenePlay::GetInstance();
    for (auto _ : state) {
        scene->RecreateBoardFromGameData(doc);
        // The replaced pieces and move rows are torn down at the end of the frame, as in the app.
        rt::Runtime::Step();
    }
    if (GameData::GetChessRules().getHistory().size() != 300) state.SkipWithError("the record was not replayed");
}
BENCHMARK(BM_RecreateBoardFromGameData300Plies)->Unit(benchmark::kMillisecond);

void BM_Chat500thLineWithLayout(benchmark::State& state) {
    World world;
    ScenePlay* scene = ScenePlay::GetInstance();
    UIInteractionsPlay::BtnChat_OnClick();
    auto them = std::make_shared<Zandrovia::PlayerUserPublic>();
    them->id = 12;
    const std::string line = "A chat line of ordinary length, about as long as people type.";
    for (auto _ : state) {
        state.PauseTiming();
        scene->ClearChatMessages();
        for (int i = 0; i < 499; ++i)
            scene->PostChatMessage("g1", line, i % 3 ? IScenePlay::ChatMessageType::OTHERS : IScenePlay::ChatMessageType::OWN,
                                   them, -1);
        rt::UISystem::UpdateLayout();
        state.ResumeTiming();
        scene->PostChatMessage("g1", line, IScenePlay::ChatMessageType::OTHERS, them, -1);
        rt::UISystem::UpdateLayout();
        state.PauseTiming();
        // The pending scroll waits of the lines end here, untimed.
        rt::Runtime::Advance(60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Chat500thLineWithLayout)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
