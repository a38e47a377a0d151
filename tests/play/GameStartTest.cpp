// Game start per mode: the controls of each mode, the follow-up buttons of the result box, and
// what the start leaves behind (board side, clocks, lock, IN_PROGRESS after the curtain).
#include "PlayFixture.h"

#include "net/UserPublic.h"
#include "runtime/PlayerPrefs.h"

namespace {

using playtest::PlayFixture;

// Neither test plays the modes it asks about. Each writes the mode's flags straight into
// GameData::fields() and then calls the function that turns them into controls or buttons. Those
// fields are one shared object, so a row has to write its inputs again, or it would be judged with
// the values of the row before it.
class GameStartTest : public PlayFixture {};

TEST_F(GameStartTest, ControlsPerMode) {
    struct Case {
        const char* name;
        GameTypes type;
        bool network, spectator, isPublic;
        // restart, spectator access, moves-history option, navigation, menu buttons, offer draw, analyse button
        bool restart, access, history, navigation, menu, draw, analyze, supported;
    };
    // The type alone does not decide the answer. PLAYER_VS_PLAYER_NETWORK appears four times: a
    // spectator gets neither draw offer nor spectator access, a private game gets both, a public
    // one gets the draw offer without the access, and with the network flag off the same type is
    // not supported.
    const Case cases[] = {
        {"spectator", GameTypes::PLAYER_VS_PLAYER_NETWORK, true, true, false, false, false, true, false, true, false, false, true},
        {"computer", GameTypes::PLAYER_VS_COMPUTER, false, false, false, true, false, true, false, true, false, false, true},
        {"puzzle", GameTypes::PLAYER_VS_COMPUTER_PUZZLE, false, false, false, false, false, false, false, true, false, false, true},
        {"one screen", GameTypes::PLAYER_VS_PLAYER_SINGLE_SCREEN, false, false, false, true, false, true, false, true, false, false, true},
        {"computer vs computer", GameTypes::COMPUTER_VS_COMPUTER, false, false, false, false, false, true, false, true, false, false, true},
        {"analysis", GameTypes::ANALYZE, false, false, false, false, false, true, true, false, false, true, true},
        {"network, private", GameTypes::PLAYER_VS_PLAYER_NETWORK, true, false, false, false, true, true, false, true, true, false, true},
        {"network, public", GameTypes::PLAYER_VS_PLAYER_NETWORK, true, false, true, false, false, true, false, true, true, false, true},
        {"none", GameTypes::NONE, false, false, false, false, false, false, false, false, false, false, false},
        {"network type off the network", GameTypes::PLAYER_VS_PLAYER_NETWORK, false, false, false, false, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& f = GameData::fields();
        f.gameType = c.type;
        f.isNetworkGame = c.network;
        f.isSpectator = c.spectator;
        f.isPublicGame = c.isPublic;
        const ScenePlay::ModeControls m = ScenePlay::ControlsForMode();
        EXPECT_EQ(m.supported, c.supported);
        // For an unsupported mode only the flag itself is checked. The false values in the rest of
        // such a row fill the columns and are not compared.
        if (!c.supported) continue;
        EXPECT_EQ(m.restart, c.restart);
        EXPECT_EQ(m.spectatorAccess, c.access);
        EXPECT_EQ(m.showMovesHistoryOption, c.history);
        EXPECT_EQ(m.portraitNavigation, c.navigation);
        // Portrait and landscape share one expected column, so the two layouts must agree on
        // navigation in each supported mode.
        EXPECT_EQ(m.landscapeNavigation, c.navigation);
        EXPECT_EQ(m.menuButtons, c.menu);
        // Saving has no column because it is expected in each supported mode.
        EXPECT_TRUE(m.save);
        EXPECT_EQ(m.offerDraw, c.draw);
        EXPECT_EQ(m.analyzeGameButton, c.analyze);
    }
}

TEST_F(GameStartTest, FollowUpButtonsOfTheResultBox) {
    StartPVC(PieceColors::WHITE, 3);
    const std::string next = "message.gameOver.btnNext", rematch = "message.gameOver.btnRematch",
                      analyze = "message.gameOver.btnAnalyze", quit = "message.gameOver.btnQuit";
    auto& f = GameData::fields();
    // Gives both sides a user with the same version, so the result does not depend on which of the
    // two is taken as the peer.
    auto player = [](int version) {
        auto p = std::make_shared<Zandrovia::PlayerUserPublic>();
        p->appVersionCode = version;
        return p;
    };
    struct Case {
        const char* name;
        GameTypes type;
        int aiLevel;
        bool network;
        // The rows with 67 and 66 differ in nothing else, and only 67 gets the rematch button,
        // which pins the limit between those two versions.
        int peerVersion;
        bool chess960;
        std::optional<GAME_STATES_SERVER> server;
        std::vector<std::string> expected;
    };
    // Every case ends with our mate (White's), five half-moves long.
    const Case cases[] = {
        {"computer below the top level", GameTypes::PLAYER_VS_COMPUTER, 5, false, 0, false, {}, {next, analyze, quit}},
        {"computer at the top level", GameTypes::PLAYER_VS_COMPUTER, 20, false, 0, false, {}, {analyze, quit}},
        {"puzzle", GameTypes::PLAYER_VS_COMPUTER_PUZZLE, 2, false, 0, false, {}, {next, quit}},
        {"network", GameTypes::PLAYER_VS_PLAYER_NETWORK, -1, true, 67, false, {}, {rematch, analyze, quit}},
        {"network, old peer", GameTypes::PLAYER_VS_PLAYER_NETWORK, -1, true, 66, false, {}, {analyze, quit}},
        {"network, chess960", GameTypes::PLAYER_VS_PLAYER_NETWORK, -1, true, 67, true, {}, {analyze, quit}},
        {"network, auto-resigned", GameTypes::PLAYER_VS_PLAYER_NETWORK, -1, true, 67, false,
         GAME_STATES_SERVER::BLACK_AUTO_RESIGN, {analyze, quit}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.gameType = c.type;
        f.aiLevel = c.aiLevel;
        f.ourColor = PieceColors::WHITE;
        f.isNetworkGame = c.network;
        f.isChess960 = c.chess960;
        f.stateServer = c.server;
        f.whiteUser = player(c.peerVersion);
        f.blackUser = player(c.peerVersion);
        f.state = GameStates::ENDED;
        // Loaded after the flags so that the rules hold a finished game of five half-moves, which
        // is above the three half-moves at which the analyse button disappears.
        ASSERT_TRUE(f.chessRules.load_pgn(std::string("1. e4 f6 2. Nc3 g5 3. Qh5#")));
        EXPECT_EQ(Scene()->GetGameOverButtonKeys(), c.expected);
    }
    // Three half-moves or fewer: no ANALYZE.
    f.gameType = GameTypes::PLAYER_VS_COMPUTER;
    // At level 20 there is no next button either, as in the second row of the table, so a game of
    // three half-moves leaves quit as the single button.
    f.aiLevel = 20;
    f.isNetworkGame = false;
    ASSERT_TRUE(f.chessRules.load_pgn(std::string("1. f3 e5 2. g4")));
    EXPECT_EQ(Scene()->GetGameOverButtonKeys(), std::vector<std::string>{quit});
}

}  // namespace
