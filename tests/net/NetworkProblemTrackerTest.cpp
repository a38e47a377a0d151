// Game's network-problem tracker, which the transport and the sockets report to: counts per kind,
// and the loaded scene told when a kind crosses its warning count or is fixed.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/Game.h"
#include "core/ISceneMainMenu.h"
#include "core/SceneHandler.h"
#include "runtime/Component.h"
#include "runtime/SceneObject.h"
#include "support/RuntimeFixture.h"

namespace {

using Problem = Game::NetworkConnectionProblems;
using Problems = std::set<Problem>;

class RecordingMenu : public rt::Behaviour, public ISceneMainMenu {
public:
    // One entry per notice, so its size is the number of times the tracker has told the scene.
    std::vector<Problems> told;

    // Registers during Awake, so a test only has to add the component for the tracker to find a
    // menu.
    void Awake() override { SceneHandler::SetSceneMainMenu(this, this); }
    void OnDestroy() override {
        // Clears the entry only if it is still this menu, so a late destroy cannot remove a
        // successor that has registered meanwhile.
        if (SceneHandler::GetSceneMainMenu() == this) SceneHandler::SetSceneMainMenu(nullptr, nullptr);
    }
    void UpdateNetworkConnectionErrorMessage(const Problems& current) override { told.push_back(current); }
    void DropTheCurtain(ChessUtils::Callback) override {}
    void OnDeviceOrientationChanged() override {}
    void SetFocusedItem(bool) override {}
    void OnInputActionSubmit_Performed(const rt::CallbackContext&) override {}
    void OnInputActionCancel_Performed(const rt::CallbackContext&) override {}
    void OnInputActionNavigate_Performed(const rt::CallbackContext&) override {}
    void OnScreenSizeChanged() override {}
};

class NetworkProblemTrackerTest : public rt::test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The counts are static and outlast a test, so they are cleared on both sides of each one.
        Game::ClearNetworkConnectionProblems();
    }
    void TearDown() override {
        Game::ClearNetworkConnectionProblems();
        RuntimeFixture::TearDown();
    }
};

TEST_F(NetworkProblemTrackerTest, ElevenReportsTellTheSceneAndOneFixStartsOver) {
    auto* menu = rt::SceneObject::Create("SceneMainMenu")->AddComponent<RecordingMenu>();
    // A single report is too few to tell the scene, but it puts this kind into the set that the
    // later notice shows.
    Game::OnNetworkConnectionProblemsOccurred(Problem::LOST_WEBSOCKET);
    for (int i = 0; i < 10; ++i) Game::OnNetworkConnectionProblemsOccurred(Problem::LOST_REST_API);
    EXPECT_TRUE(menu->told.empty());
    EXPECT_EQ(Game::GetCntTimesConnectionProblemHasBeenReported(Problem::LOST_REST_API), 10);
    // Ten reports stay silent and the eleventh crosses the warning count.
    Game::OnNetworkConnectionProblemsOccurred(Problem::LOST_REST_API);
    // The whole set is shown, the kind still below its count included.
    ASSERT_EQ(menu->told.size(), 1u);
    EXPECT_EQ(menu->told[0], (Problems{Problem::LOST_REST_API, Problem::LOST_WEBSOCKET}));

    // A fix for a kind that is not current changes nothing, its count included.
    Game::OnNetworkConnectionProblemsFixed(Problem::WHITE_LOST_CONNECTION);
    EXPECT_EQ(menu->told.size(), 1u);
    Game::OnNetworkConnectionProblemsFixed(Problem::LOST_REST_API);
    ASSERT_EQ(menu->told.size(), 2u);
    EXPECT_EQ(menu->told[1], (Problems{Problem::LOST_WEBSOCKET}));
    // The fix sets the count back to 0, so the ten further reports below reach 10 again and stay
    // silent, leaving two notices.
    EXPECT_EQ(Game::GetCntTimesConnectionProblemHasBeenReported(Problem::LOST_REST_API), 0);
    for (int i = 0; i < 10; ++i) Game::OnNetworkConnectionProblemsOccurred(Problem::LOST_REST_API);
    EXPECT_EQ(menu->told.size(), 2u);

    Game::ClearNetworkConnectionProblems();
    ASSERT_EQ(menu->told.size(), 3u);
    // Clearing tells the scene too, with an empty set, so that a message on show can be taken
    // away.
    EXPECT_TRUE(menu->told[2].empty());
    EXPECT_EQ(Game::GetCntTimesConnectionProblemHasBeenReported(Problem::LOST_WEBSOCKET), 0);
}

TEST_F(NetworkProblemTrackerTest, WithoutASceneItOnlyCounts) {
    // Twelve reports pass the warning count with no menu registered, which must not stop the
    // counting.
    for (int i = 0; i < 12; ++i) Game::OnNetworkConnectionProblemsOccurred(Problem::LOST_REST_API);
    EXPECT_EQ(Game::GetCntTimesConnectionProblemHasBeenReported(Problem::LOST_REST_API), 12);
    EXPECT_EQ(Game::GetCurrentNetworkConnectionProblems(), (Problems{Problem::LOST_REST_API}));
    auto* menu = rt::SceneObject::Create("SceneMainMenu")->AddComponent<RecordingMenu>();
    // The thirteenth report tells the new menu, so a notice is not tied to the eleventh report
    // alone. A scene loaded late still learns of the problem.
    Game::OnNetworkConnectionProblemsOccurred(Problem::LOST_REST_API);
    EXPECT_EQ(menu->told.size(), 1u);
}

}  // namespace
