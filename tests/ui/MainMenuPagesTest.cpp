// The main menu's start, its pages and the ways back, in both layouts, as a person uses them.
#include "MainMenuFixture.h"

#include "core/GameData.h"

#include <chrono>
#include <thread>
#include "runtime/input/KeyCode.h"
#include "ui/PlayOnlineSettingsDialog.h"
#include "ui/Snackbar.h"

namespace mmtest {
namespace {

using Layout = SceneMainMenu::Layout;

// Runs the same steps on the portrait and the landscape screen.
struct Orientation {
    // Serves as the last part of the generated test name and as the text PrintTo writes, so it
    // must be unique in the list and made of characters gtest accepts in a test name.
    const char* name;
    // Width, then height. The expected layout is worked out from these two: 1920 > 1080 counts as
    // landscape, 1080 > 1920 does not, and a square would count as portrait.
    rt::Vector2 size;
};
constexpr Orientation kOrientations[] = {{"portrait", {1080, 1920}}, {"landscape", {1920, 1080}}};
void PrintTo(const Orientation& o, std::ostream* out) { *out << o.name; }

// The tests do not pick a layout themselves. The parameter sets the screen size, and they then
// reach the visible copy through Shown() and the hidden one through Menu()->Other() or
// Menu()->Copy().
class MainMenuPagesTest : public MainMenuFixture, public ::testing::WithParamInterface<Orientation> {
protected:
    // Takes effect once the object is fully built: a virtual call from a base class constructor
    // would not arrive here.
    rt::Vector2 ScreenSize() override { return GetParam().size; }
};

TEST_P(MainMenuPagesTest, StartsCoveredThenUncoversOnTheMainPage) {
    // With false the load returns while the curtain still covers the scene, which the overlay
    // assertion and the first Escape below depend on. The other tests use the default and can
    // click at once.
    LoadMenu(false);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "MM:Start()"));
    EXPECT_EQ(Menu()->IsLandscape(), GetParam().size.x > GetParam().size.y);
    EXPECT_TRUE(Active(Shown().root));
    EXPECT_FALSE(Active(Menu()->Other().root));
    ASSERT_TRUE(Active(Shown().fullscreenOverlay)) << "covered while the scene starts";

    // Escape while the curtain lifts does nothing.
    Tap(rt::KeyCode::ESCAPE);
    // The quit check comes after the settling, so a quit merely held back by the curtain would be
    // caught too.
    Settle();
    EXPECT_FALSE(QuitAsked());
    for (bool landscape : {false, true}) {
        Layout l = Menu()->Copy(landscape);
        SCOPED_TRACE(landscape ? "landscape copy" : "portrait copy");
        // ActiveSelf() reads the object's own flag. The hidden layout's root is inactive, so a
        // check through the parents would be false for that copy whatever state its pages are in.
        EXPECT_FALSE(l.fullscreenOverlay->ActiveSelf());
        EXPECT_TRUE(l.pageMain->ActiveSelf());
        EXPECT_FALSE(l.pagePlayWithAFriend->ActiveSelf());
        EXPECT_FALSE(l.pageDailyPuzzles->ActiveSelf());
        EXPECT_FALSE(l.btnBack->interactable()) << "back is dimmed on the main page";
    }
    // The subtitle is found by its path below the button, so renaming one of these scene objects
    // breaks the lookup here and in the subtitle test further down.
    EXPECT_EQ(TextOf(Shown().pageMainBtnPlayOnline->GetSceneObject()
                         ->Find("Container/Title Background Bottom/Title")
                         ->GetComponent<rt::Label>()),
              "10 min");

    // On the main page with nothing open, Escape drops the curtain and then asks to quit.
    Tap(rt::KeyCode::ESCAPE);
    // Checked on both sides of Settle() to pin the order: the key alone must not ask to quit, that
    // has to wait until the curtain is down.
    EXPECT_FALSE(QuitAsked());
    Settle();
    EXPECT_TRUE(QuitAsked());
    EXPECT_TRUE(Active(Shown().fullscreenOverlay));
    EXPECT_TRUE(Menu()->Other().fullscreenOverlay->ActiveSelf()) << "both layouts end covered";
}

TEST_P(MainMenuPagesTest, EachPageOpensAndComesBackToTheMainPage) {
    LoadMenu();
    // The button is a pointer to member, applied to Shown() at the moment of the click, so one row
    // serves both orientations. The page needs a function because the computer page is a component
    // whose scene object must be fetched, while the other two handles already are scene objects.
    struct Case {
        const char* name;
        rt::Handle<rt::Button> Layout::*button;
        std::function<rt::SceneObject*(const Layout&)> page;
    } cases[] = {
        {"computer", &Layout::pageMainBtnPlayWithAComputer,
         [](const Layout& l) { return l.pagePlayWithAComputer->GetSceneObject(); }},
        {"friend", &Layout::pageMainBtnPlayWithAFriend, [](const Layout& l) { return l.pagePlayWithAFriend.Get(); }},
        {"puzzles", &Layout::pageMainBtnDailyPuzzles, [](const Layout& l) { return l.pageDailyPuzzles.Get(); }},
    };
    // The rows share one loaded menu, and each starts on the main page that the row before came
    // back to, so a failure in one row can also show up in the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Click(Shown().*c.button);
        Settle();
        AdvanceAndSettle(50);
        EXPECT_TRUE(Active(c.page(Shown())));
        // Both copies are named directly here, so the main page has to be off in the hidden layout
        // as well.
        EXPECT_FALSE(Menu()->portrait_pageMain->ActiveSelf());
        EXPECT_FALSE(Menu()->landscape_pageMain->ActiveSelf());
        EXPECT_TRUE(c.page(Menu()->Other())->ActiveSelf()) << "both copies follow";
        EXPECT_TRUE(Shown().btnBack->interactable());

        Click(Shown().btnBack);
        // The 400 outlasts the 300 ms wait on the way back from the computer page, the longest
        // pause these cases have to sit through.
        AdvanceAndSettle(400);
        EXPECT_FALSE(c.page(Shown())->ActiveSelf());
        EXPECT_TRUE(Active(Shown().pageMain));
        EXPECT_FALSE(Shown().btnBack->interactable());
        EXPECT_FALSE(QuitAsked());
    }
}

TEST_P(MainMenuPagesTest, PuzzlesPageShowsLevelTwoOnAFirstVisit) {
    LoadMenu();
    // -1 means that no level has been played yet. It is set after the load, so nothing done while
    // loading can replace it, and before the click that opens the page.
    Game::lastPlayedPuzzleLevel = -1;
    Click(Shown().pageMainBtnDailyPuzzles);
    Settle();
    for (bool landscape : {false, true}) {
        Layout l = Menu()->Copy(landscape);
        SCOPED_TRACE(landscape ? "landscape copy" : "portrait copy");
        // The starting value, the label and the description must agree: 2 on the slider gives
        // "LEVEL: 2" and a checkmate in 2 moves.
        EXPECT_EQ(l.pageDailyPuzzlesSelectedLevelSlider->value(), 2);
        EXPECT_EQ(l.pageDailyPuzzlesSelectedLevelSlider->minValue(), 1) << "level 0 would start at the mate";
        EXPECT_EQ(l.pageDailyPuzzlesSelectedLevelSlider->maxValue(), 4);
        EXPECT_EQ(TextOf(l.pageDailyPuzzlesSelectedLevelLabel), "LEVEL: 2");
        EXPECT_EQ(TextOf(l.pageDailyPuzzlesSelectedLevelDescriptionLabel),
                  "There is a checkmate in 2 moves.\nYour goal is to find it.");
    }
}

TEST_P(MainMenuPagesTest, ADoubleClickMakesOneTransition) {
    LoadMenu();
    int startsBefore = Animations::CntActiveAnimations();
    // An idle menu is the precondition: with an animation still running, it would not be clear
    // which transition the clicks below had met.
    ASSERT_EQ(startsBefore, 0);
    // Two clicks follow each other without a frame between them and a third comes three frames
    // later, so a repeat is tried both right after the first click and a little way into its
    // transition.
    Click(Shown().pageMainBtnDailyPuzzles);
    Click(Shown().pageMainBtnDailyPuzzles);
    Frames(3);
    Click(Shown().pageMainBtnDailyPuzzles);
    Settle();
    EXPECT_TRUE(Active(Shown().pageDailyPuzzles));
    // Had a second transition run, the main page would be fading in again.
    AdvanceAndSettle(1000);
    EXPECT_FALSE(Active(Shown().pageMain));
    EXPECT_TRUE(Active(Shown().pageDailyPuzzles));
}

TEST_P(MainMenuPagesTest, EscapeOnEveryFrameOfEveryWayBackNeverQuits) {
    LoadMenu();
    // At a raised time scale the page's fade ends long before the 300 ms wait of the way back
    // from the computer page, which leaves frames with no page shown.
    for (float timeScale : {1.0f, 4.0f})
    for (auto button : {&Layout::pageMainBtnPlayWithAComputer, &Layout::pageMainBtnPlayWithAFriend,
                        &Layout::pageMainBtnDailyPuzzles}) {
        SCOPED_TRACE(timeScale);
        rt::Runtime::SetTimeScale(timeScale);
        Click(Shown().*button);
        Settle();
        // Guards the loop below: on a settled main page an Escape rightly asks to quit, so the
        // first tap must not happen there.
        ASSERT_FALSE(Active(Shown().pageMain));
        // Escape on every frame until the main page is back and settled: one way back, no quit.
        int frame = 0;
        // Each round taps, checks for a quit and then runs one frame. The exit test stands after
        // the frame and before the next tap, because one more Escape on the settled main page
        // would quit for a good reason.
        for (; frame < 240; ++frame) {
            Tap(rt::KeyCode::ESCAPE);
            ASSERT_FALSE(QuitAsked()) << "frame " << frame;
            Frames(1);
            // A visible main page is not enough, since it may still be fading in. The taps go on
            // through that fade and must stay harmless there too.
            if (Active(Shown().pageMain) && Animations::CntActiveAnimations() == 0) break;
        }
        // Leaving through the break keeps frame below 240, so reaching 240 means the main page did
        // not come back and settle in time.
        EXPECT_LT(frame, 240);
        EXPECT_TRUE(Active(Shown().pageMain));
        EXPECT_FALSE(QuitAsked());
        // Lets whatever is still pending finish before the next round changes the time scale and
        // clicks again.
        Settle();
    }
}

TEST_P(MainMenuPagesTest, TheConnectionBannerShowsOnlyWhileHostingFromTheEleventhReport) {
    LoadMenu();
    // The start's configuration fetch fails (no server here) and reports once: let it land first.
    for (int i = 0; i < 5000 && !HasLog(rt::LogLevel::ERROR, "FetchConfigs"); ++i) {
        // The fetch ends in real time rather than game time, hence the short sleep beside each
        // frame. After 5000 rounds the loop gives up and the test carries on without the log line.
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The frames come before the clearing so that a report just logged is counted first and then
    // wiped, which lets the cases start from zero.
    Frames(2);
    Game::ClearNetworkConnectionProblems();
    const auto lost = Game::NetworkConnectionProblems::LOST_REST_API;
    struct Case {
        const char* name;
        GameStates state;
        bool banner;
    } cases[] = {{"not hosting", GameStates::NOT_STARTED, false}, {"hosting", GameStates::AWAITING_JOIN, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameData::SetState(c.state);
        // Eleven is the first number over the limit: with a total of 10 the banner must stay
        // hidden, and with 11 it must show while hosting. Outside hosting the menu clears the
        // count along the way, so eleven reports do not add up to 11.
        for (int report = 1; report <= 11; ++report) {
            Game::OnNetworkConnectionProblemsOccurred(lost);
            Frames(2);
            // Other failed requests (the guest sign-in's retries) may report too; what counts is the total.
            if (Game::GetCntTimesConnectionProblemHasBeenReported(lost) <= 10) {
                EXPECT_FALSE(Shown().snackbar->IsVisible()) << "ten reports are within the warning count";
            }
        }
        EXPECT_EQ(Shown().snackbar->IsVisible(), c.banner);
        if (c.banner) {
            EXPECT_EQ(Shown().snackbar->GetText()->text(), "Connection lost, trying to reconnect...");
            EXPECT_GE(Game::GetCntTimesConnectionProblemHasBeenReported(lost), 11);
        } else {
            // Cleared in the menu (the failed configuration fetch may report once more meanwhile).
            EXPECT_LT(Game::GetCntTimesConnectionProblemHasBeenReported(lost), 11) << "cleared in the menu";
        }
        // Fixed: the banner goes.
        Game::OnNetworkConnectionProblemsFixed(lost);
        // The banner needs time to leave, so its absence is checked after the animations have
        // ended and not right after the call.
        Settle();
        AdvanceAndSettle(500);
        EXPECT_FALSE(Shown().snackbar->IsVisible());
    }
    // The state is static and outlives the scene, so it is put back for the tests that follow.
    GameData::SetState(GameStates::NOT_STARTED);
}

TEST_P(MainMenuPagesTest, EveryEntryKeepsOneSubtitleRefresh) {
    LoadMenu();
    // The event is static and survives scene loads. A start that subscribed again without the
    // earlier subscription being dropped would leave first + 3 subscribers after the three entries
    // below.
    const size_t first = PlayOnlineSettingsDialog::onSelectedTimerMinutesChanged().SubscriberCount();
    for (int entry = 0; entry < 3; ++entry) {
        rt::SceneManager::LoadScene("MainMenu");
        Frames(2);
        Settle();
    }
    EXPECT_EQ(PlayOnlineSettingsDialog::onSelectedTimerMinutesChanged().SubscriberCount(), first);
    EXPECT_EQ(SceneMainMenu::CntStarts() > 0, true);
    // Menu() is asked again because the reloads have replaced the scene's objects, which makes
    // pointers taken before them stale.
    EXPECT_EQ(Menu()->Current().pageMainBtnPlayOnline->GetSceneObject()->Find("Container/Title Background Bottom/Title")
                  ->GetComponent<rt::Label>()->text(),
              "10 min");
}

// The generator turns the parameter into a readable suffix, as in
// BothLayouts/MainMenuPagesTest.ADoubleClickMakesOneTransition/portrait.
INSTANTIATE_TEST_SUITE_P(BothLayouts, MainMenuPagesTest, ::testing::ValuesIn(kOrientations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mmtest
