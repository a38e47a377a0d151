// One frame of the play scene in the middle of a game, headless: the scene's per-frame work with
// the clocks running, the layout, the draw list, and drawing into a 1080x1920 software surface,
// with the move line shown; once at rest and once with a piece in flight.
#include <benchmark/benchmark.h>

#include "HeadlessWorld.h"

#include "chess/ChessRules.h"
#include "core/Animations.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "play/Chessboard.h"
#include "play/ScenePlay.h"
#include "play/ScenePlay_Layout.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/Runtime.h"
#include "runtime/SceneManager.h"
#include "runtime/input/EventSystem.h"
#include "runtime/render/FontCache.h"
#include "runtime/render/Screen.h"
#include "runtime/render/SdlRenderer.h"
#include "runtime/render/SdlTextMeasure.h"
#include "runtime/ui/TextMeasure.h"
#include "runtime/ui/UISystem.h"

#include <stdexcept>
#include <string>

namespace {

constexpr const char* MID_GAME_PGN =
    "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 8. c3 O-O 9. h3 Na5 10. Bc2 c5";

struct World {
    World() {
        benchworld::StartRuntime("/tmp/chessapp-play-bench");
        Game::ResetForTests();
        Game::initialized = true;
        Game::MAX_PVC_LEVEL = 20;
        rt::PlayerPrefs::SetInt("showMovesHistory", 1);
        ScenePlayLayout::Register();
        // Against the computer, White to move after the opening: our clock runs, nobody moves.
        auto start = GameData::StartPVC(PieceColors::WHITE, 3, false, std::nullopt, MID_GAME_PGN, 300, 300, -1);
        while (!start.IsCompleted()) rt::Runtime::Step();
        rt::SceneManager::LoadScene("Play");
        for (int i = 0; i < 10 && !(ScenePlay::GetInstance() && ScenePlay::GetInstance()->IsSceneStarted()); ++i)
            rt::Runtime::Step();
        if (!ScenePlay::GetInstance()) throw std::runtime_error("no play scene");
        ScenePlay::GetInstance()->StartGame(false).Detach();
        Run([] { return ScenePlay::GetInstance()->gameStarted; });
        Run([] { return Animations::CntActiveAnimations() == 0; });
    }
    ~World() {
        benchworld::StopRuntime();
    }
    template <class F>
    static void Run(F done) { benchworld::RunUntil(done); }
};

using benchworld::Frame;

void BM_PlayFrameAtRest(benchmark::State& state) {
    World world;
    // range(0) 0: the board's squares and pieces hidden, to tell the scene's share from the board's.
    if (state.range(0) == 0) ScenePlay::GetActiveChessboard()->GetSceneObject()->SetActive(false);
    auto renderer = rt::SdlRenderer::CreateSoftware(1080, 1920);
    for (auto _ : state) Frame(*renderer);
    state.counters["half_moves"] = static_cast<double>(GameData::GetChessRules().getHistory().size());
    state.counters["unchanged"] = static_cast<double>(renderer->UnchangedFrames());
}
BENCHMARK(BM_PlayFrameAtRest)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A knight goes back and forth on the board view alone, so some piece is always in flight.
void BM_PlayFramePieceInFlight(benchmark::State& state) {
    World world;
    auto renderer = rt::SdlRenderer::CreateSoftware(1080, 1920);
    Chessboard* board = ScenePlay::GetActiveChessboard();
    ChessRules shadow(GameData::GetChessRules().generate_fen());
    bool forth = true;
    int flights = 0;
    for (auto _ : state) {
        if (Animations::CntActiveAnimations() == 0) {
            const std::optional<Move> m = shadow.getMove(forth ? "f3" : "h4", forth ? "h4" : "f3", std::nullopt, true);
            if (m) {
                board->MovePiece(*m, false, nullptr);
                shadow.make_move(*m, false);
                // White to move again, so the knight can fly back.
                std::string fen = shadow.generate_fen();
                fen[fen.find(' ') + 1] = 'w';
                shadow.load(fen);
                ++flights;
            }
            forth = !forth;
            if (!m) shadow.load(GameData::GetChessRules().generate_fen());
        }
        Frame(*renderer);
    }
    state.counters["flights"] = flights;
    state.counters["unchanged"] = static_cast<double>(renderer->UnchangedFrames());
}
BENCHMARK(BM_PlayFramePieceInFlight)->Unit(benchmark::kMillisecond);

// The parts of one frame, to see where its time goes.
void BM_PlayFrameStepOnly(benchmark::State& state) {
    World world;
    for (auto _ : state) rt::Runtime::Step();
}
BENCHMARK(BM_PlayFrameStepOnly)->Unit(benchmark::kMillisecond);

void BM_PlayFrameDrawListOnly(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        rt::UISystem::UpdateLayout();
        benchmark::DoNotOptimize(rt::UISystem::BuildDrawList());
    }
}
BENCHMARK(BM_PlayFrameDrawListOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
