// What the play scene tells the server when it closes during a network game or with our rematch
// offer pending, and when a disconnected player's auto-resign countdown runs out.
#include "NetworkGameFixture.h"

#include "play/ScenePlay_Views.h"
#include "ui/Snackbar.h"

namespace {

using playtest::NetworkGameFixture;

class NetworkTeardownTest : public NetworkGameFixture {
protected:
    void SetUp() override {
        NetworkGameFixture::SetUp();
        saved = ScenePlay::Online();
        // Each stand-in notes the game the model still names when it is called.
        ScenePlay::Online().leaveGame = [this]() -> rt::Task<bool> {
            // Were the model reset before the request, this would note "none" instead of "g1", so
            // the list checks the order of the two steps as well as the call.
            leaves.push_back(GameData::GetGameUUID().value_or("none"));
            co_return true;
        };
        ScenePlay::Online().declineRematch = [this](const std::string& parent, const std::string& reason) {
            declines.push_back(parent + " " + reason);
        };
        ScenePlay::Online().updateGameState = [this] { ++stateUpdates; };
    }
    void TearDown() override {
        ScenePlay::Online() = saved;
        NetworkGameFixture::TearDown();
    }
    ScenePlay::OnlineCalls saved;
    std::vector<std::string> leaves;
    std::vector<std::string> declines;
    int stateUpdates = 0;
};

TEST_F(NetworkTeardownTest, ClosingTheSceneLeavesARunningNetworkGameAndWithdrawsOurRematchOffer) {
    struct Case {
        const char* name;
        bool network;
        bool ended;
        std::optional<std::string> rematchParent;
        std::vector<std::string> leaves;
        std::vector<std::string> declines;
    };
    // In the third case the running game is g1 but the offer belongs to g0, so the scene must send
    // both requests, each with its own UUID.
    const std::vector<Case> cases = {
        {"running network game", true, false, std::nullopt, {"g1"}, {}},
        {"ended network game, our rematch offer waiting", true, true, "g0", {}, {"g0 BROKEN"}},
        {"running, and an offer of an earlier game waiting", true, false, "g0", {"g1"}, {"g0 BROKEN"}},
        {"game on one screen", false, false, std::nullopt, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        leaves.clear();
        declines.clear();
        if (c.network) {
            StartNetworkGame(PieceColors::WHITE);
        } else {
            StartOneScreen();
        }
        if (c.ended) GameData::EndGame();
        Scene()->SetWaitingForRematchParentGameUUID(c.rematchParent);
        // Loading another scene closes the play scene, which is what triggers the requests. Each
        // round then opens it again with its own start call.
        rt::SceneManager::LoadScene("MainMenu");
        Frames(3);
        ASSERT_EQ(Scene(), nullptr);
        EXPECT_EQ(leaves, c.leaves);
        EXPECT_EQ(declines, c.declines);
        EXPECT_FALSE(GameData::GetGameUUID().has_value()) << "the model is reset after the requests";
    }
}

TEST_F(NetworkTeardownTest, AnAutoResignCountdownThatRunsOutAsksForTheGameState) {
    StartNetworkGame(PieceColors::WHITE);
    // The arguments are White's and Black's seconds, and -1 means no countdown. Black, our
    // opponent, starts at 2: the first tick shows 1, the second 0, and the third goes to -1 and
    // asks the server. The fourth finds -1 and does nothing.
    GameData::SetSecondsBeforeAutoResign(-1, 2);
    Scene()->OnTimer_1_Second();
    EXPECT_EQ(stateUpdates, 0);
    EXPECT_EQ(Scene()->portrait_snackbar()->GetText()->text(), "Opponent lost connection, auto resign in 1...");
    Scene()->OnTimer_1_Second();
    EXPECT_EQ(stateUpdates, 0) << "0 is still shown";
    Scene()->OnTimer_1_Second();
    EXPECT_EQ(stateUpdates, 1);
    EXPECT_EQ(GameData::GetSecondsBeforeAutoResignBlack(), -1);
    Scene()->OnTimer_1_Second();
    EXPECT_EQ(stateUpdates, 1) << "asked once";
}

}  // namespace
