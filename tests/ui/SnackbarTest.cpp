// The status line: both copies of the loaded scene, tags, timers that hide only their own
// message, a show during the fade-out, calls from a worker thread, and core's forwarders.
#include <gtest/gtest.h>

#include "DialogTestScenes.h"
#include "core/DialogService.h"

#include <thread>

namespace dialogtest {
namespace {

class SnackbarTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        menu = LoadMainMenu();
        ASSERT_NE(menu, nullptr);
    }
    // What a person sees on the layer shown: the text, or "" when the bar is hidden.
    std::string Shown() {
        Snackbar* bar = menu->Current().snackbar.Get();
        if (!bar->IsVisible()) return "";
        return bar->GetText()->text();
    }
    TestSceneMainMenu* menu = nullptr;
};

TEST_F(SnackbarTest, TagsAndTimersDecideWhatStays) {
    using Step = std::function<void()>;
    struct Case {
        const char* name;
        std::vector<std::pair<int, Step>> steps;  // ms to advance before each step
        int endAfterMs;
        std::string expected;
    };
    const Case cases[] = {
        {"untagged, no timeout, stays", {{0, [] { Snackbar::Show("hello"); }}}, 60000, "hello"},
        {"untagged hide removes it", {{0, [] { Snackbar::Show("hello"); }}, {100, [] { Snackbar::Hide(); }}}, 500, ""},
        {"tagged hide spares a newer message",
         {{0, [] { Snackbar::Show("draw?", std::nullopt, "draw-offered"); }},
          {100, [] { Snackbar::Show("newer"); }},
          {100, [] { Snackbar::Hide("draw-offered"); }}},
         500, "newer"},
        {"tagged hide removes its own",
         {{0, [] { Snackbar::Show("draw?", std::nullopt, "draw-offered"); }},
          {100, [] { Snackbar::Hide("draw-offered"); }}},
         500, ""},
        {"a replaced timer does not hide the new message",
         {{0, [] { Snackbar::Show("short", std::nullopt, std::nullopt, 5000); }},
          {1000, [] { Snackbar::Show("long"); }}},
         8000, "long"},
        {"same tag without timeout stays",
         {{0, [] { Snackbar::Show("a", std::nullopt, "loading", 3000); }},
          {1000, [] { Snackbar::Show("b", std::nullopt, "loading"); }}},
         8000, "b"},
        {"timer hides its own",
         {{0, [] { Snackbar::Show("brief", std::nullopt, std::nullopt, 3000); }}}, 3200, ""},
        {"show during the fade-out stays visible",
         {{0, [] { Snackbar::Show("one"); }}, {300, [] { Snackbar::Hide(); }}, {40, [] { Snackbar::Show("two"); }}},
         1000, "two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& [ms, step] : c.steps) {
            Advance(ms);
            step();
        }
        Advance(c.endAfterMs);
        Settle();
        EXPECT_EQ(Shown(), c.expected);
        Snackbar::Hide();
        Settle();
    }
}

// A timer about to run out when a newer message arrives (here from a worker, queued into the
// frame the timer ends in) hides only the message it was started for.
TEST_F(SnackbarTest, ATimerEndingAroundANewerShowLeavesTheNewerMessageAlone) {
    for (int ms : {998, 999, 1000}) {
        SCOPED_TRACE(ms);
        Snackbar::Show("old", std::nullopt, std::nullopt, 1000);
        Advance(ms);
        std::thread([] { Snackbar::Show("new"); }).join();
        Advance(17);
        Advance(5000);
        EXPECT_EQ(Shown(), "new");
        Snackbar::Hide();
        Settle();
    }
}

TEST_F(SnackbarTest, DefaultColourIsYellowAndBothCopiesFollow) {
    Snackbar::Show("yellow");
    Settle();
    EXPECT_EQ(menu->portrait.snackbar->GetText()->color, Snackbar::TEXT_COLOR_YELLOW);
    EXPECT_EQ(menu->landscape.snackbar->GetText()->text(), "yellow");
    Snackbar::Show("white", Snackbar::TEXT_COLOR_WHITE);
    Turn(Game::DeviceOrientation::Landscape);
    Settle();
    EXPECT_EQ(Shown(), "white") << "right after a turn";
    EXPECT_EQ(menu->landscape.snackbar->GetText()->color, Snackbar::TEXT_COLOR_WHITE);
}

TEST_F(SnackbarTest, AWorkersCallShowsOnTheNextFrame) {
    std::thread worker([] {
        Snackbar::Show("from a worker", std::nullopt, "loading");
        DialogService::SnackbarShow("through core", std::nullopt, "searching-hint");
    });
    worker.join();
    EXPECT_EQ(Shown(), "");
    Frames(1);
    EXPECT_EQ(Shown(), "through core");
    EXPECT_EQ(menu->portrait.snackbar->CurrentlyShownMessageTag(), std::optional<std::string>("searching-hint"));
    std::thread hider([] { Snackbar::Hide("searching-hint"); });
    hider.join();
    Frames(1);
    Settle();
    EXPECT_EQ(Shown(), "");
}

TEST_F(SnackbarTest, NothingHappensBetweenScenesOrAfterTheBarIsGone) {
    Snackbar::Show("timed", std::nullopt, std::nullopt, 1000);
    rt::Handle<Snackbar> old(menu->portrait.snackbar.Get());
    TestScenePlay* play = LoadPlay();
    EXPECT_FALSE(old);
    Advance(2000);  // the old bar's timer finds nothing
    EXPECT_EQ(play->portrait.snackbar->IsVisible(), false);
    Snackbar::Show("in play");
    Settle();
    EXPECT_EQ(play->portrait.snackbar->GetText()->text(), "in play");
}

}  // namespace
}  // namespace dialogtest
