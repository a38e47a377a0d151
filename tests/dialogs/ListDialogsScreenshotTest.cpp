// The four list dialogs as a person sees them, in both orientations with the real font, rows
// seeded on the local server (flags, avatars, hostile and long names, the preview): each row on
// one line inside its row, rows not overlapping, the own row tinted and the results coloured at
// sampled pixels. Kept as PNGs under test-output.
#include "ListDialogsServerFixture.h"

#include "play/Chessboard2D.h"
#include "runtime/DeploymentSettings.h"
#include "runtime/render/FontCache.h"
#include "runtime/render/SdlRenderer.h"
#include "runtime/render/SdlTextMeasure.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"

namespace lists_test {
namespace {

// Runs the four list dialogs against the local server, once in portrait and once in landscape, and
// checks both the layout and the drawn pixels. The test seeds accounts, friends, games and saves
// first, then opens one dialog after another, waits for its rows, checks their rectangles and
// renders a PNG. Geometry goes through ScreenRect, which brings the layout up to date before it
// measures, and the colour checks use the same rectangles to find their pixels in the rendered
// picture.
struct Orientation {
    const char* name;
    rt::Vector2 size;
};
// The test framework finds this by argument lookup and prints the orientation's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const Orientation& o, std::ostream* out) { *out << o.name; }

// Markup inside a display name. If it were interpreted, or broke the row, the label checks would
// be working on a different text or line count.
const char* kHostile = "<b>Bold</b> & <color=red>x</color>";
const char* kLong = "Maximilian-Alexander Wolfgang von Hohenzollern";

class ListDialogsScreenshotTest : public ListDialogsServerTest, public ::testing::WithParamInterface<Orientation> {
protected:
    rt::Vector2 ScreenSize() override { return GetParam().size; }
    // The text measure must be the one based on the real font, or label widths would not match
    // what is drawn. The avatar address is put into the environment before Reload, so that the
    // reloaded settings point at the local server.
    void SetUp() override {
        ListDialogsServerTest::SetUp();
        ASSERT_NE(rt::FontCache::Get(16, false, false), nullptr) << "the UI font is missing";
        rt::TextMeasure::SetCurrent(std::make_shared<rt::SdlTextMeasure>());
        Game::SetDeviceOrientation(GetParam().size.x > GetParam().size.y ? Game::DeviceOrientation::Landscape
                                                                        : Game::DeviceOrientation::Portrait);
        setenv(rt::DeploymentSettings::EnvironmentName("userImagesUrlPathProd").c_str(), (server_.BaseUrl() + "/avatars/").c_str(), 1);
        rt::DeploymentSettings::Reload();
        RemoteConfig::Init();
    }
    // The environment belongs to the whole process, so the variable is removed here; otherwise it
    // would carry over to tests that run later.
    void TearDown() override {
        unsetenv(rt::DeploymentSettings::EnvironmentName("userImagesUrlPathProd").c_str());
        rt::TextMeasure::SetCurrent(nullptr);
        ListDialogsServerTest::TearDown();
    }

    static rt::Rect ScreenRect(rt::SceneObject* o) {
        rt::UISystem::UpdateLayout();
        rt::Vector2 c[4];
        rt::RectOf(o)->GetScreenCorners(c);
        // The smallest and largest of all four corners are taken, so neither the corner order nor
        // the direction of the y axis matters. Corners from (10, 20) to (110, 60) give a rectangle
        // at 10, 20 with width 100 and height 40.
        float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
        float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // Half a pixel of slack on each side absorbs rounding in the layout.
    static void ExpectInside(rt::SceneObject* inner, rt::SceneObject* outer) {
        const rt::Rect a = ScreenRect(inner), b = ScreenRect(outer);
        EXPECT_GE(a.x, b.x - 0.5f) << inner->Name() << " in " << outer->Name();
        EXPECT_GE(a.y, b.y - 0.5f) << inner->Name() << " in " << outer->Name();
        EXPECT_LE(a.xMax(), b.xMax() + 0.5f) << inner->Name() << " in " << outer->Name();
        EXPECT_LE(a.yMax(), b.yMax() + 0.5f) << inner->Name() << " in " << outer->Name();
    }
    // Every label of every row on one line and inside its row; rows one under the other, inside
    // the panel.
    static void ExpectRowsClean(const std::vector<rt::SceneObject*>& rows, rt::SceneObject* panel) {
        // An empty list passes without checking anything, so callers first wait until rows are
        // there.
        for (size_t i = 0; i < rows.size(); ++i) {
            ExpectInside(rows[i], panel);
            for (rt::Label* l : rows[i]->GetComponentsInChildren<rt::Label>()) {
                // Hidden and empty labels draw nothing, so their size and place say nothing about
                // the row.
                if (!l->GetSceneObject()->ActiveInHierarchy() || l->text().empty()) continue;
                EXPECT_FALSE(l->wrap()) << l->GetSceneObject()->Name();
                EXPECT_LE(l->Layout().lineCount, 1) << l->text();
                ExpectInside(l->GetSceneObject(), rows[i]);
                // A text wider than its column is cut there by a mask, never drawn over the next.
                if (l->Layout().width > rt::RectOf(l->GetSceneObject())->rect().width + 1)
                    EXPECT_NE(l->GetSceneObject()->Parent()->GetComponent<rt::RectMask2D>(), nullptr) << l->text();
            }
            // Screen y grows down: each row starts where the one above ends, or lower.
            if (i > 0) EXPECT_GE(ScreenRect(rows[i]).y, ScreenRect(rows[i - 1]).yMax() - 0.5f) << "rows " << i - 1 << " and " << i;
        }
    }
    // Returns null when no software renderer can be made, so callers that read pixels check the
    // result first. The file name joins the dialog and the orientation, as in
    // list-friends-portrait.png, which keeps the two runs from overwriting each other.
    std::unique_ptr<rt::SdlRenderer> Render(const std::string& what) {
        auto renderer = rt::SdlRenderer::CreateSoftware(static_cast<int>(GetParam().size.x), static_cast<int>(GetParam().size.y));
        EXPECT_NE(renderer, nullptr);
        if (!renderer) return renderer;
        rt::UISystem::Render(*renderer);
        renderer->Present();
        const std::string dir = std::string(CHESSAPP_BINARY_DIR) + "/test-output";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(renderer->SavePNG(dir + "/list-" + what + "-" + GetParam().name + ".png"));
        return renderer;
    }
    // The screen pixel at a fraction of an object's rectangle.
    static rt::Color PixelAt(const rt::SdlRenderer& r, rt::SceneObject* o, float fx, float fy) {
        // Fractions run from the left and the top: on a row 1000 wide, 0.005 lands 5 pixels in
        // from the left edge.
        const rt::Rect rect = ScreenRect(o);
        return r.ReadPixel(static_cast<int>(rect.x + rect.width * fx), static_cast<int>(rect.y + rect.height * fy));
    }
    // Whether a label shows a pixel of its colour somewhere on its text.
    static bool ShowsColour(const rt::SdlRenderer& r, rt::Label* l, rt::Color c) {
        const rt::Rect rect = ScreenRect(l->GetSceneObject());
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.yMax()); y += 2)
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.xMax()); x += 1) {
                rt::Color p = r.ReadPixel(x, y);
                // The tolerance of 0.06 per channel is about 15 of 255 steps. Pixels at the edge
                // of a glyph are blended with the background and may miss it, so one close match
                // anywhere is enough.
                if (std::abs(p.r - c.r) < 0.06f && std::abs(p.g - c.g) < 0.06f && std::abs(p.b - c.b) < 0.06f) return true;
            }
        return false;
    }
    std::vector<rt::SceneObject*> Objects(const auto& rows) {
        std::vector<rt::SceneObject*> out;
        for (auto* r : rows) out.push_back(r->GetSceneObject());
        return out;
    }
};

TEST_P(ListDialogsScreenshotTest, EachListShowsCleanRows) {
    const std::vector<std::string> names = {kHostile, kLong, "Åsa Ørnsø", "Zed"};
    std::vector<int> ids;
    // Ratings fall by 20 from 2100, so the four special names have the highest ones of the twelve.
    // The signed-in account, at 2050, fits between 2060 and 2040 and is fourth by rating, near the
    // top of the list. Accounts 0, 3, 6 and 9 have a photo.
    for (int i = 0; i < 12; ++i)
        ids.push_back(SeedAccount({{"displayName", i < 4 ? names[i] : "Player " + std::to_string(i)},
                                   {"countryCode", std::vector<const char*>{"DE", "NO", "US", "FR"}[i % 4]},
                                   {"pvpRandomRating", 2100 - i * 20}, {"photo", i % 3 == 0}})["id"]);
    const int me = SignInWith({{"email", "me@example.test"}, {"displayName", "Me"}, {"countryCode", "DE"},
                               {"pvpRandomRating", 2050}, {"photo", true}});
    // The gap grows with the square of the index: 0, 400, 1600 and 3600 minutes ago. The friend
    // rows therefore show times from just now to two and a half days.
    for (int i = 0; i < 4; ++i)
        server_.Control("POST", "/accounts/friends", {{"a", me}, {"b", ids[i]}, {"lastOnline", UnixNow() - 400 * i * i * 60}});
    SeedOnlineGames(me, 12);
    SeedSaves(me, 4, 7);
    WriteLegacy("old-1", 100);
    LoadMenu();

    // Leaderboard: the own row tinted, avatars arrived.
    SideMenu()->btnLeaderBoard->RaiseClick();
    LeaderBoardDialog* board = Shown().leaderBoardDialog.Get();
    // Waits for the rows and also for the picture of the account with the markup name, which
    // arrives separately. Without that the PNG could be taken before the avatar is in.
    ASSERT_TRUE(AwaitAnimated([&] {
        if (board->Rows().empty()) return false;
        for (auto* row : board->Rows())
            if (row->txtUsername->text() == names[0] && !row->avatar->texture) return false;
        return true;
    }));
    Animate();
    ExpectRowsClean(Objects(board->Rows()), board->dialogBackground.Get());
    {
        auto shot = Render("leaderboard");
        ASSERT_NE(shot, nullptr);
        ListEntryLeaderboardUser *own = nullptr, *other = nullptr;
        // The row named Me goes into own. Any other row goes into other if that is still null;
        // after that, other is assigned to itself and so keeps the first match.
        for (auto* row : board->Rows()) (row->txtUsername->text() == "Me" ? own : other) = other && row->txtUsername->text() != "Me" ? other : row;
        ASSERT_NE(own, nullptr);
        ASSERT_NE(other, nullptr);
        const rt::Color tint = PixelAt(*shot, own->GetSceneObject(), 0.005f, 0.5f);
        const rt::Color plain = PixelAt(*shot, other->GetSceneObject(), 0.005f, 0.5f);
        // Red plus green minus twice blue measures yellowness: any grey gives 0 and pure yellow
        // gives 2. A plain difference in brightness between two rows therefore does not pass as a
        // tint.
        EXPECT_GT(tint.r + tint.g - 2 * tint.b, plain.r + plain.g - 2 * plain.b + 0.05f) << "the own row is tinted yellow";
    }
    CloseTop();

    // My games: results coloured, a row previewed.
    SideMenu()->btnMyGames->RaiseClick();
    MyGamesDialog* games = Shown().myGamesDialog.Get();
    // Four rows at least, because rows 0, 1 and 2 are read by index below.
    ASSERT_TRUE(AwaitAnimated([&] { return games->Rows().size() >= 4u; }));
    games->Rows()[1]->containerButton->RaiseClick();
    Animate();
    ExpectRowsClean(Objects(games->Rows()), games->dialogBackground.Get());
    ExpectInside(games->chessboardContainer.Get(), games->dialogBackground.Get());
    {
        auto shot = Render("my-games");
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(ShowsColour(*shot, games->Rows()[0]->txtResult.Get(), Theme::RESULT_WIN));
        EXPECT_TRUE(ShowsColour(*shot, games->Rows()[2]->txtResult.Get(), Theme::RESULT_OTHER));
        // The counter-check: the win colour must be absent from a row with another result, which
        // shows that the search tells the two colours apart.
        EXPECT_FALSE(ShowsColour(*shot, games->Rows()[2]->txtResult.Get(), Theme::RESULT_WIN));
    }
    CloseTop();

    // Friends.
    SideMenu()->btnFriends->RaiseClick();
    ASSERT_TRUE(AwaitRows(4));
    Animate();
    ExpectRowsClean(Friends()->Rows(), Friends()->dialogBackground.Get());
    // The returned picture is not needed here, but the checks inside Render still cover drawing
    // and saving.
    Render("friends");
    CloseTop();

    // Saved games from the computer page, a save previewed.
    OpenSavedGamesFromTheComputerPage();
    // Five rows: the 4 seeded saves and the one legacy save written before the menu was loaded.
    ASSERT_TRUE(AwaitSaves(5));
    Saves()->Rows()[0]->containerButton->RaiseClick();
    Animate();
    ExpectRowsClean(Objects(Saves()->Rows()), Saves()->dialogBackground.Get());
    ExpectInside(Saves()->btnLoad->GetSceneObject(), Saves()->dialogBackground.Get());
    ExpectInside(Saves()->btnDelete->GetSceneObject(), Saves()->dialogBackground.Get());
    ASSERT_NE(Saves()->chessboard.Get(), nullptr);
    // A full set of men, so the preview has drawn a position without captures.
    EXPECT_EQ(Saves()->chessboard->pieces.size(), 32u);
    Render("saved-games");
}

// The generator's name becomes part of the test name, where the framework accepts letters, digits
// and underscores, so a new orientation needs a name without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Orientations, ListDialogsScreenshotTest,
                         ::testing::Values(Orientation{"portrait", {1080, 1920}}, Orientation{"landscape", {1920, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lists_test
