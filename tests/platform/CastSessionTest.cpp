// What a cast receiver that has just connected is sent, per loaded scene.
#include <gtest/gtest.h>

#include "PluginFakes.h"
#include "RuntimeFixture.h"
#include "chess/ChessRules.h"
#include "core/GameData.h"
#include "core/GameTimer.h"
#include "core/SceneLoadingTestStubs.h"
#include "platform/CastMessages.h"
#include "platform/ChromeCast.h"
#include "runtime/SceneObject.h"

namespace {

// Plays the arrival of a cast receiver and compares everything the bridge then sends with the
// expected messages. The fixture leaves the bridge initialised and usable, with the connect
// delegate wired to SendSceneAndGameAgain. A test sets up a stub scene, or none, runs a frame,
// calls Connect and reads Sent. The scene has to be there before Connect, because it decides what
// is sent.
class CastSessionTest : public rt::test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        ChromeCast::ResetState();
        cast = std::make_shared<fakes::ChromeCast>();
        // Registered before Init, so InitCastButton becomes the first recorded call, which Sent
        // relies on.
        rt::JavaBridge::Register<plugins::ChromeCastMain>(plugins::CHROMECAST_CLASS, cast);
        ChromeCast::Init("APPID", "ns");
        rt::JavaBridge::SendMessage("ChromeCast", "OnInitialized", "1");
        ChromeCast::onApplicationConnected = [] { CastMessages::SendSceneAndGameAgain(); };
        Frames(1);
    }
    void TearDown() override {
        ChromeCast::ResetState();
        RuntimeFixture::TearDown();
    }
    // Completion is checked again after the loop, so a task that never finished gives false and
    // its result is not read.
    bool Await(rt::Task<bool> task) {
        RunUntil([&] { return task.IsCompleted(); });
        return task.IsCompleted() && task.Result();
    }
    // Edits a copy, so the fake's log stays whole and the method can be called repeatedly.
    std::vector<std::string> Sent() {
        auto calls = cast->Calls();
        calls.erase(calls.begin());  // InitCastButton
        return calls;
    }
    void Connect() {
        rt::JavaBridge::SendMessage("ChromeCast", "OnApplicationConnected", "");
        Frames(1);
    }

    std::shared_ptr<fakes::ChromeCast> cast;
};

TEST_F(CastSessionTest, WithTheMainMenuTheReceiverIsToldToShowIt) {
    rt::SceneObject::Create("MainMenu")->AddComponent<scenestubs::StubSceneMainMenu>();
    Frames(1);
    Connect();
    EXPECT_EQ(Sent(), std::vector<std::string>{CastMessages::LoadSceneMainMenu()});
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "Analytics event: ChromeCast.onApplicationConnected()"));
}

TEST_F(CastSessionTest, WithThePlaySceneTheGameAndItsPositionFollow) {
    // The moves leave White to move and in check from the queen on e5, with one pawn lost on each
    // side. That gives "p" in both captured lists, d5 to e5 as the last move, and a closing check
    // message for White.
    ASSERT_TRUE(Await(GameData::StartPVPSingleScreen(false, std::nullopt, "1. e4 d5 2. exd5 Qxd5 3. Nc3 Qe5+", 60, 45, 0)));
    GameTimer::Init(60, 45, [](PieceColors) {});
    rt::SceneObject::Create("Play")->AddComponent<scenestubs::StubScenePlay>();
    Frames(1);
    Connect();
    // Taken from the rules engine, so the test covers the message around the position and not the
    // FEN text itself.
    const std::string fen = GameData::GetChessRules().generate_fen();
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          CastMessages::LoadScenePlay(),
                          R"({"type":"startGame","hasTimers":true,"isWhiteTurn":true,"secondsRemaining":{"white":60.0,"black":45.0}})",
                          R"({"type":"repositionPieces","fen":")" + fen +
                              R"(","capturedPieces":{"white":"p","black":"p"},"lastMove":{"from":"d5","to":"e5"}})",
                          CastMessages::CheckKing('w'),
                      }));
}

TEST_F(CastSessionTest, BetweenScenesOnlyTheAnalyticsLineIsWritten) {
    Connect();
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "Analytics event: ChromeCast.onApplicationConnected()"));
}

}  // namespace
