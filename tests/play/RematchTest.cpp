// REMATCH on the result box of a network game: the offer goes to the server, and its answer code
// decides what follows (waiting, taking up the opponent's offer, or the expired message).
#include "NetworkGameFixture.h"

#include "net/UserPublic.h"
#include "ui/Snackbar.h"

namespace {

using playtest::NetworkGameFixture;

class RematchTest : public NetworkGameFixture {
protected:
    void SetUp() override {
        NetworkGameFixture::SetUp();
        saved = ScenePlay::Online();
        ScenePlay::Online().offerRematch = [this](std::string uuid) -> rt::Task<int32_t> {
            offered.push_back(uuid);
            co_return code;
        };
        ScenePlay::Online().acceptRematch = [this](std::string uuid) { accepted.push_back(uuid); };
    }
    void TearDown() override {
        ScenePlay::Online() = saved;
        NetworkGameFixture::TearDown();
    }

    // A network game between two apps that can rematch, ended with its result box up.
    void EndWithResultBox() {
        StartNetworkGame(PieceColors::WHITE);
        auto& f = GameData::fields();
        for (auto* user : {&f.whiteUser, &f.blackUser}) {
            auto p = std::make_shared<Zandrovia::PlayerUserPublic>();
            p->appVersionCode = 120;
            *user = p;
        }
        GameData::EndGame();
        Scene()->OnGameOver(false, std::nullopt, std::nullopt);
        ASSERT_TRUE(AdvanceUntil([] { return TopMessageBox() && TopMessageBox()->isShown; }, 3000));
    }
    void PressRematch() {
        for (const auto& b : TopMessageBox()->Buttons()) {
            rt::Label* l = b ? b->GetSceneObject()->GetComponentInChildren<rt::Label>() : nullptr;
            if (l && l->text() == "REMATCH") {
                b->RaiseClick();
                Settle(200);
                return;
            }
        }
        ADD_FAILURE() << "no REMATCH on the result box";
    }
    static std::string StatusText() {
        Snackbar* bar = Scene()->portrait_snackbar();
        return bar->IsVisible() ? bar->GetText()->text() : std::string();
    }

    ScenePlay::OnlineCalls saved;
    int32_t code = 0;
    std::vector<std::string> offered, accepted;
};

TEST_F(RematchTest, TheOfferGoesToTheServerAndEachAnswerCodeIsActedOn) {
    struct Case {
        int32_t code;
        std::string status;      // the status line afterwards
        bool waiting;            // the scene waits for the opponent's reply
        bool acceptsTheirs;      // the opponent's earlier offer is taken up
        std::string message;     // the box afterwards ("" : the result box stays)
        std::string analytics;   // "" : none
    } cases[] = {
        {0, "Waiting for opponent's reply...", true, false, "", ""},
        {2, "", false, true, "", ""},
        {1, "", false, false, "A rematch can no longer be requested for this game.", "rematch | error offering rematch: GENERAL_ERROR"},
        {404, "", false, false, "A rematch can no longer be requested for this game.", "rematch | error offering rematch: NOT_FOUND"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        offered.clear();
        accepted.clear();
        ClearLogs();
        code = c.code;
        EndWithResultBox();
        PressRematch();
        EXPECT_EQ(offered, std::vector<std::string>{"g1"});
        EXPECT_EQ(StatusText(), c.status);
        EXPECT_EQ(Scene()->waitingForRematchParentGameUUID.has_value(), c.waiting);
        EXPECT_EQ(accepted, c.acceptsTheirs ? std::vector<std::string>{"g1"} : std::vector<std::string>{});
        if (!c.message.empty()) EXPECT_EQ(TopMessageText(), c.message);
        if (c.analytics.empty()) EXPECT_FALSE(HasLog(rt::LogLevel::LOG, "Analytics event: rematch"));
        else EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "Analytics event: " + c.analytics));
    }
}

}  // namespace
