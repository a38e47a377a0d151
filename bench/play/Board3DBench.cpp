// The 3D board: one software-drawn frame at 1080x1920 (board, 32 pieces, markers, an arrow and a
// screen canvas over it), aiming under 33 ms, and one pick (the ray and every collider), aiming
// under 20 us.
#include <benchmark/benchmark.h>

#include "HeadlessWorld.h"

#include <memory>

#include "chess/ChessRules.h"
#include "play/Chessboard3D.h"
#include "runtime/Runtime.h"
#include "runtime/input/EventSystem.h"
#include "runtime/render/FontCache.h"
#include "runtime/render/Screen.h"
#include "runtime/render/SdlRenderer.h"
#include "runtime/render/SdlTextMeasure.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/TextMeasure.h"
#include "runtime/ui/UIFactory.h"
#include "runtime/ui/UISystem.h"
#include "runtime/world/World.h"

namespace {

// Sets up a lit 3D board with markers, an arrow and a canvas on top, then times either drawing it
// or finding the square under a screen point. The constructor builds everything and runs one
// frame, so the measured loops start from a finished scene. Each benchmark owns one Scene3D, whose
// destructor stops the runtime, so the camera and board pointers must not be used beyond it.
struct Scene3D {
    Scene3D() {
        benchworld::StartRuntime("/tmp/chessapp-board3d-bench");
        rt::SceneObject* world = rt::SceneObject::Create("World");
        rt::SceneObject* cam = rt::SceneObject::Create("Camera", world);
        camera = cam->AddComponent<rt::Camera>();
        rt::SceneObject* light = rt::SceneObject::Create("Light", world);
        rt::TransformOf(light)->SetLocalRotation(rt::Quaternion::Euler(55, 25, 0));
        light->AddComponent<rt::Light>();
        board = Chessboard3D::Create(world);
        board->Init([](int) {}, nullptr, ChessRules::DEFAULT_FEN);
        Chessboard3D::FrameCamera(camera, board->GetComponent<rt::Transform>(), {0, 570, 1080, 1080}, 1080, 1920);
        // The markers take square indexes, so the labels are converted first; the arrow below
        // takes the labels themselves.
        board->PlaceLastMoveMarkers(ChessRules::getValueForSquareLabel("e2"), ChessRules::getValueForSquareLabel("e4"));
        board->AddPossibleMoveMarker(ChessRules::getValueForSquareLabel("f3"));
        board->AddMoveArrow("g1", "f3");
        // The screen UI over it: a top bar with a title and a bottom bar.
        rt::SceneObject* canvas = rt::UIFactory::CreateCanvas("Canvas", {1080, 1920});
        rt::UIFactory::CreatePanel(canvas, "Top", {0.2f, 0.2f, 0.2f, 1});
        // The anchors run from 0.94 to 1 of the canvas height, a strip of about 115 of its 1920
        // units.
        rt::RectOf(canvas->Find("Top"))->SetAnchors({0, 0.94f}, {1, 1});
        rt::UIFactory::CreateLabel(canvas->Find("Top"), "Title", "Player 1500 vs Computer", 40);
        rt::Runtime::Step();
    }
    ~Scene3D() {
        benchworld::StopRuntime();
    }
    rt::Camera* camera;
    Chessboard3D* board;
};

void BM_Board3DSoftwareFrame1080x1920(benchmark::State& state) {
    Scene3D scene;
    // The argument is the design number, so designs 2 and 6 are reported as separate results.
    scene.board->ChangeDesign(static_cast<int>(state.range(0)));
    auto renderer = rt::SdlRenderer::CreateSoftware(1080, 1920);
    for (auto _ : state) {
        // The loop takes no runtime step, so the time is that of rendering and presenting, without
        // the scene's own updates.
        rt::UISystem::Render(*renderer);
        renderer->Present();
    }
    state.counters["triangles"] = rt::WorldRenderer::LastTriangleCount();
}
BENCHMARK(BM_Board3DSoftwareFrame1080x1920)->Arg(2)->Arg(6)->Unit(benchmark::kMillisecond);

void BM_Board3DPick(benchmark::State& state) {
    Scene3D scene;
    // Column 4 counted from a, and row 6 counted down from the eighth rank, give e2. The point is
    // projected once, outside the timing.
    const rt::Vector3 e2 = scene.camera->WorldToScreenPoint(Chessboard3D::SquareCentre(4, 6));
    int found = -1;
    for (auto _ : state) {
        // Turns the pixel back into a ray on each pass, so that conversion is timed along with the
        // collider test.
        auto hit = rt::Physics::Raycast(scene.camera->ScreenPointToRay({e2.x, e2.y}));
        found = hit ? scene.board->SquareIndexForHit(hit->object) : -1;
        benchmark::DoNotOptimize(found);
    }
    state.counters["colliders"] = rt::Physics::ColliderCount();
    // A pick that hits nothing shows up as -1, which tells a quick miss from a real hit when
    // reading the times.
    state.counters["square"] = found;
}
BENCHMARK(BM_Board3DPick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
