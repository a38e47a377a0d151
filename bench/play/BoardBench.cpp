// The board view: placing a middlegame position, and one software-rendered frame of the board
// alone at 1080x1920 (the portrait screen). The frame aims under 8 ms.
#include <benchmark/benchmark.h>

#include "HeadlessWorld.h"

#include <memory>

#include "chess/ChessRules.h"
#include "play/Chessboard2D.h"
#include "runtime/Runtime.h"
#include "runtime/input/EventSystem.h"
#include "runtime/render/FontCache.h"
#include "runtime/render/Screen.h"
#include "runtime/render/SdlRenderer.h"
#include "runtime/render/SdlTextMeasure.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/TextMeasure.h"
#include "runtime/ui/UIFactory.h"
#include "runtime/ui/UISystem.h"

namespace {

// Times two jobs of the 2D board on one fixed position: rebuilding its pieces from the FEN, and
// drawing it in software. Both benchmarks construct their own World, which starts the runtime,
// puts the board in a canvas with markers and an arrow, and steps one frame before any timing.
// Rebuilding needs a runtime step in each iteration, while drawing uses an unchanging scene and
// none.
const char* MIDDLEGAME = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 9";

struct World {
    World() {
        benchworld::StartRuntime("/tmp/chessapp-board-bench");
        rt::SceneObject* canvas = rt::UIFactory::CreateCanvas("Canvas", {1080, 1920});
        rt::SceneObject* container = rt::UIFactory::CreateObject(canvas, "Container", {1080, 1080});
        board = Chessboard2D::Create(container);
        board->Init([](int) {}, nullptr, std::string(MIDDLEGAME));
        board->PlaceLastMoveMarkers(ChessRules::getValueForSquareLabel("c1"), ChessRules::getValueForSquareLabel("e3"));
        board->AddMoveArrow("d4", "c5");
        rt::Runtime::Step();
    }
    ~World() {
        benchworld::StopRuntime();
    }
    Chessboard2D* board;
};

void BM_RepositionPiecesMiddlegame(benchmark::State& state) {
    World world;
    // Built once, so the loop does not also pay for making a string from the literal.
    const std::string fen = MIDDLEGAME;
    for (auto _ : state) {
        world.board->RepositionPieces(fen);
        // The replaced pieces are torn down at the end of the frame, as in the app.
        rt::Runtime::Step();
    }
    // The FEN places 30 pieces, 15 a side, which is the number to compare this counter with.
    state.counters["pieces"] = static_cast<double>(world.board->pieces.size());
}
BENCHMARK(BM_RepositionPiecesMiddlegame)->Unit(benchmark::kMicrosecond);

void BM_BoardSoftwareFrame1080x1920(benchmark::State& state) {
    World world;
    world.board->ChangeDesign(static_cast<int>(state.range(0)));
    // Runs a frame after the change of design, so work left for that frame falls outside the timed
    // loop.
    rt::Runtime::Step();
    auto renderer = rt::SdlRenderer::CreateSoftware(1080, 1920);
    for (auto _ : state) {
        rt::UISystem::Render(*renderer);
        renderer->Present();
    }
}
BENCHMARK(BM_BoardSoftwareFrame1080x1920)->Arg(2)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
