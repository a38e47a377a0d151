// A page change of the my-games list headless at 1080x1920: the rows cleared, nine rows built
// from an answer already there, the first previewed on the small board, the layout and one
// software frame drawn.
#include <benchmark/benchmark.h>

#include "HeadlessWorld.h"

#include "chess/ChessRules.h"
#include "core/Animations.h"
#include "core/Game.h"
#include "dialogs/MyGamesDialog.h"
#include "net/User.h"
#include "runtime/Runtime.h"
#include "runtime/SceneManager.h"
#include "runtime/input/EventSystem.h"
#include "runtime/render/FontCache.h"
#include "runtime/render/Screen.h"
#include "runtime/render/SdlRenderer.h"
#include "runtime/render/SdlTextMeasure.h"
#include "runtime/ui/TextMeasure.h"
#include "runtime/ui/UISystem.h"
#include "ui/SceneMainMenu.h"

#include <cstdlib>
#include <stdexcept>

namespace {

using Games = std::pair<std::optional<std::vector<OnlineGameShort>>, int32_t>;

std::vector<OnlineGameShort> NineGames() {
    std::vector<OnlineGameShort> out;
    const std::string fens[] = {ChessRules::DEFAULT_FEN, "rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2"};
    for (int i = 0; i < 9; ++i) {
        OnlineGameShort g;
        g.gameUUID = "g" + std::to_string(i);
        g.result = "wbd-"[i % 4];
        g.ourColor = i % 2 ? PieceColors::BLACK : PieceColors::WHITE;
        g.lastFEN = fens[i % 2];
        g.dateCreated = ChessUtils::UnixTimestampToDateTime(1700000000 + 86400 * i);
        g.opponentUser = Zandrovia::PlayerUserPublic::NewFrom(
            Zandrovia::UserPublic(100 + i, "Opponent number " + std::to_string(i), 1500 + i, i % 3 == 0, "DE", ""));
        out.push_back(std::move(g));
    }
    return out;
}

// The main menu with its my-games dialog open on an answer that is already there.
struct World {
    World() {
        setenv("CHESSAPP_REMOTE_CONFIG_JSON_URL_PROD", "http://127.0.0.1:9/rc.json", 1);
        benchworld::StartRuntime("/tmp/chessapp-list-dialogs-bench");
        Game::ResetForTests();
        Game::startChessEngine = [] {};
        rt::SceneManager::RegisterScene("MainMenu", [] { SceneMainMenu::BuildScene(); });
        const int starts = SceneMainMenu::CntStarts();
        rt::SceneManager::LoadScene("MainMenu");
        // The dialogs are wired when the menu has started.
        for (int i = 0; i < 10 && SceneMainMenu::CntStarts() == starts; ++i) rt::Runtime::Step();
        if (!SceneMainMenu::instance || SceneMainMenu::CntStarts() == starts) throw std::runtime_error("no main menu");
        Settle();
        MyGamesDialog::GetOnlineGames() = [this](int, int) { return rt::Task<Games>::FromResult(Games{games, 27}); };
        dialog = SceneMainMenu::instance->Current().myGamesDialog.Get();
        dialog->Open();
        Settle();
        dialog->pageSize = 9;
        renderer = rt::SdlRenderer::CreateSoftware(1080, 1920);
    }
    ~World() {
        MyGamesDialog::GetOnlineGames() = [](int page, int size) { return Zandrovia::User::GetOnlineGamesAsync(page, size); };
        benchworld::StopRuntime();
    }
    static void Settle() { benchworld::Settle(); }
    // Clear, nine rows, the first previewed.
    void ChangePage() {
        dialog->ClearGamesList();
        dialog->PopulateGamesList().Detach();
        std::vector<ListEntryGame*> rows = dialog->Rows();
        if (rows.size() != 9) throw std::runtime_error("the page was not built");
        rows.front()->onFocused(rows.front());
    }
    void Frame() {
        rt::Runtime::Step();
        rt::UISystem::Render(*renderer);
        renderer->Present();
    }

    const std::vector<OnlineGameShort> games = NineGames();
    MyGamesDialog* dialog = nullptr;
    std::unique_ptr<rt::SdlRenderer> renderer;
};

void BM_MyGamesPageChange(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        world.ChangePage();
        world.Frame();
    }
}
BENCHMARK(BM_MyGamesPageChange)->Unit(benchmark::kMillisecond);

// The parts: the page change with its layout but no drawing, and a frame of the open dialog alone.
void BM_MyGamesPageChangeWithoutDrawing(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        world.ChangePage();
        rt::Runtime::Step();
        rt::UISystem::UpdateLayout();
    }
}
BENCHMARK(BM_MyGamesPageChangeWithoutDrawing)->Unit(benchmark::kMillisecond);

void BM_MyGamesIdleFrame(benchmark::State& state) {
    World world;
    world.ChangePage();
    for (auto _ : state) world.Frame();
    // What a frame draws: items, and the screen area they cover (in screens).
    rt::DrawList list = rt::UISystem::BuildDrawList();
    double area = 0;
    for (const auto& item : list) {
        rt::Rect r = item.transform.Bounds(item.rect);
        if (item.kind == rt::DrawItem::Kind::QUAD) area += r.width * r.height;
    }
    state.counters["items"] = static_cast<double>(list.size());
    state.counters["screens_filled"] = area / (1080.0 * 1920.0);
}
BENCHMARK(BM_MyGamesIdleFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
