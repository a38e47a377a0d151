// The player panels: captured pieces, material lead, names, flags, clocks and the cast receiver.
#include "BoardFixture.h"

#include "core/GameData_Fields.h"
#include "net/UserPublic.h"
#include "platform/ChromeCast.h"
#include "play/PlayerStats.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/Localization.h"

namespace {

// Sets up one white and one black panel on a canvas, next to a board with an empty set-up
// callback. The tests drive them through static PlayerStats calls, which reach both panels, and
// then read the panels' objects directly. Game data and cast state are shared by the program, so
// they are reset around each test.
class Panels : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        ResetGame();
        board = MakeBoard([](int) {});
        PlayerStats::SetChessboard(board);
        white = PlayerStats::Create(canvas, PieceColors::WHITE, 1000);
        black = PlayerStats::Create(canvas, PieceColors::BLACK, 1000);
        // The panels show localized text such as "Guest", so no test starts before the
        // localization is ready.
        ASSERT_TRUE(RunUntil([] { return rt::Localization::IsReady(); }));
    }
    void TearDown() override {
        ResetGame();
        ChromeCast::ResetState();
        BoardFixture::TearDown();
    }
    // Runs before the panels are built and again in TearDown, so no players, clocks or move times
    // pass from one test to the next. A test that sets another game field has to add it here.
    static void ResetGame() {
        auto& f = GameData::fields();
        f.whiteUser = f.blackUser = nullptr;
        f.isNetworkGame = f.isPublicGame = false;
        f.gameType = GameTypes::NONE;
        f.aiLevel = -1;
        f.initialWhiteTimerSeconds = f.initialBlackTimerSeconds = 0;
        f.moveTimes.clear();
    }
    // Every player gets id 7, so players differ only by what is passed in. A name of nullopt
    // stands for a player without a display name.
    static GameData::PlayerPtr User(std::optional<std::string> name, int rating = 1500, bool provisional = false,
                                    std::string country = "SI") {
        return Zandrovia::PlayerUserPublic::NewFrom(
            Zandrovia::UserPublic(7, std::move(name), rating, provisional, std::move(country), ""));
    }
    // The row's pieces as "type@x", in order.
    static std::vector<std::string> Row(PlayerStats* panel) {
        std::vector<std::string> out;
        for (auto* child : panel->capturedPiecesParent->Children()) {
            // A destroyed object can stay among the children until the frame ends. Skipping it
            // lets a test read the row straight after ClearCapturedPieces.
            if (child->IsDestroyed()) continue;
            auto* p = child->GetComponent<PieceController>();
            // The letter is picked by the numeric value of the piece type, so the string must keep
            // the order of that enum. Fractions of x are cut off.
            out.push_back(std::string(1, "pnbrqk"[static_cast<int>(p->GetType())]) + "@" +
                          std::to_string(static_cast<int>(rt::RectOf(child)->anchoredPosition().x)));
        }
        return out;
    }
    Chessboard2D* board = nullptr;
    PlayerStats* white = nullptr;
    PlayerStats* black = nullptr;
};

TEST_F(Panels, CapturedPiecesOverlapByKindAndSortPawnsToQueens) {
    // The colour passed is that of the captured piece, not of the side that took it. The knight
    // comes between the pawns so that the row has to be sorted.
    PlayerStats::AddCapturedPiece("p", ChessRules::BLACK);
    PlayerStats::AddCapturedPiece("n", ChessRules::BLACK);
    PlayerStats::AddCapturedPiece("p", ChessRules::BLACK);
    // A piece of the same kind is moved on by 14 and a new kind by the full 35: pawns at 0 and 14,
    // then the knight at 14 + 35 = 49. The row ends at 49 + 35 = 84, the width checked next.
    EXPECT_EQ(Row(white), (std::vector<std::string>{"p@0", "p@14", "n@49"}));
    EXPECT_EQ(rt::RectOf(white->capturedPiecesParent.Get())->sizeDelta().x, 84);
    EXPECT_TRUE(Row(black).empty()) << "a black piece taken goes to the white panel";

    PlayerStats::AddCapturedPiece("q", ChessRules::WHITE);
    PlayerStats::AddCapturedPiece("r", ChessRules::WHITE);
    PlayerStats::AddCapturedPiece("b", ChessRules::WHITE);
    PlayerStats::AddCapturedPiece("r", ChessRules::WHITE);
    // The queen was added first and still stands last. Bishop 0, rook 0 + 35 = 35, second rook 35
    // + 14 = 49, queen 49 + 35 = 84.
    EXPECT_EQ(Row(black), (std::vector<std::string>{"b@0", "r@35", "r@49", "q@84"}));
    // Each image is 35 x 35, upright, without the piece template's canvas.
    for (auto* child : black->capturedPiecesParent->Children()) {
        EXPECT_EQ(rt::RectOf(child)->sizeDelta(), (rt::Vector2{35, 35}));
        EXPECT_EQ(rt::RectOf(child)->localRotationZ(), 0);
    }
    // The canvas is looked for only after a frame, as a component's removal may not take effect
    // before the frame ends.
    Frame();
    for (auto* child : black->capturedPiecesParent->Children()) EXPECT_EQ(child->GetComponent<rt::Canvas>(), nullptr);

    PlayerStats::ClearCapturedPieces();
    EXPECT_TRUE(Row(white).empty());
    EXPECT_TRUE(Row(black).empty());
    // After clearing, the next piece must start at 0 again, not behind the places of the old ones.
    PlayerStats::AddCapturedPiece("b", ChessRules::BLACK);
    EXPECT_EQ(Row(white), (std::vector<std::string>{"b@0"}));
}

TEST_F(Panels, TheMaterialLeadShowsOnTheLeadersPanelOnly) {
    struct Case {
        int balance;
        const char* white;
        const char* black;
    };
    // A positive balance is White's lead, and Black's lead of -2 reads "+2" on Black's panel. The
    // even case comes last, so it also checks that the earlier "+2" is wiped.
    const Case cases[] = {{3, "+3", ""}, {-2, "", "+2"}, {0, "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        PlayerStats::UpdateMaterialBalance(c.balance);
        EXPECT_EQ(white->capturedPiecesBalance->text(), c.white);
        EXPECT_EQ(black->capturedPiecesBalance->text(), c.black);
    }
}

TEST_F(Panels, NamesFlagsAndClocksFollowTheGame) {
    struct Case {
        const char* name;
        GameTypes type;
        int aiLevel;
        bool isPublic;
        bool network;
        GameData::PlayerPtr whiteUser;
        float whiteSeconds;
        std::vector<int32_t> moveTimes;
        // What the white panel shows.
        bool shown;
        const char* text;  // as a person reads it; "" = name hidden
        bool flag;
        bool clock;
    };
    // The rating appears in public games only, with a question mark while provisional. Flags show
    // in network games and analysis, not in local games. A clock needs a starting time above 0,
    // and in analysis move times too: 600 seconds without them shows none. Without a user, a local
    // game keeps the panel but hides the name, while a network game hides the whole panel.
    const Case cases[] = {
        {"public, provisional", GameTypes::PLAYER_VS_PLAYER_NETWORK, -1, true, true, User("Ana", 1500, true), 300, {},
         true, "Ana (1500?)", true, true},
        {"public, settled", GameTypes::PLAYER_VS_PLAYER_NETWORK, -1, true, true, User("Ana", 1500, false), 300, {},
         true, "Ana (1500)", true, true},
        {"friendly game", GameTypes::PLAYER_VS_PLAYER_NETWORK, -1, false, true, User("Ana"), 0, {}, true, "Ana", true,
         false},
        {"markup in a name is shown literally", GameTypes::PLAYER_VS_PLAYER_NETWORK, -1, true, true,
         User("<color=#ff0000>Eve</color>", 1200), 0, {}, true, "<color=#ff0000>Eve</color> (1200)", true, false},
        {"no display name", GameTypes::PLAYER_VS_PLAYER_NETWORK, -1, false, true, User(std::nullopt), 0, {}, true,
         "Guest", true, false},
        {"against the computer", GameTypes::PLAYER_VS_COMPUTER, 4, false, false, User("Ana"), 600, {}, true, "Ana",
         false, true},
        {"two players on one screen", GameTypes::PLAYER_VS_PLAYER_SINGLE_SCREEN, -1, false, false, User("Ana"), 600,
         {}, true, "Ana", false, true},
        {"analysis without move times", GameTypes::ANALYZE, -1, false, false, User("Ana"), 600, {}, true, "Ana", true,
         false},
        {"analysis with move times", GameTypes::ANALYZE, -1, false, false, User("Ana"), 600, {1000, 2000}, true, "Ana",
         true, true},
        {"local game without a user", GameTypes::PLAYER_VS_COMPUTER, 2, false, false, nullptr, 0, {}, true, "", false,
         false},
        {"network game without a known player", GameTypes::PLAYER_VS_PLAYER_NETWORK, -1, true, true, nullptr, 300, {},
         false, "", false, false},
    };
    // Kept in a variable so that the avatar check below can compare the very same texture object.
    auto tex = std::make_shared<rt::Texture2D>(8, 8, rt::Color::White());
    Game::anonymousUserAvatarTexture = tex;
    Game::countryFlagSprites = {rt::Sprite::FromTexture(std::make_shared<rt::Texture2D>(3, 2))};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& f = GameData::fields();
        // Each case writes all the fields it depends on, so its result does not rest on the case
        // before it.
        f.gameType = c.type;
        f.aiLevel = c.aiLevel;
        f.isPublicGame = c.isPublic;
        f.isNetworkGame = c.network;
        f.whiteUser = c.whiteUser;
        f.initialWhiteTimerSeconds = c.whiteSeconds;
        f.moveTimes = c.moveTimes;
        // The panel starts visible in every case, so a hidden one must have been hidden by
        // SetGameData itself.
        white->GetSceneObject()->SetActive(true);
        PlayerStats::SetGameData();
        EXPECT_EQ(white->GetSceneObject()->ActiveSelf(), c.shown);
        // Nothing inside a hidden panel is checked.
        if (!c.shown) continue;
        const bool nameShown = *c.text != 0;
        EXPECT_EQ(white->txtUserName->GetSceneObject()->ActiveSelf(), nameShown);
        if (nameShown) {
            // Compares the text as read, after markup: a name with colour tags must keep them as
            // visible characters.
            EXPECT_EQ(white->txtUserName->PlainText(), c.text);
        }
        EXPECT_EQ(white->countryFlag->GetSceneObject()->ActiveSelf(), c.flag);
        EXPECT_EQ(white->timerParent->ActiveSelf(), c.clock);
        if (!c.whiteUser) {
            // Stops the test if there is no sprite, since the next line reads through it.
            ASSERT_TRUE(white->avatar->sprite);
            EXPECT_EQ(white->avatar->sprite->texture, tex) << "the anonymous avatar";
        }
    }
    // Two different times show that each call reaches only the panel of its colour.
    PlayerStats::SetTimer(PieceColors::WHITE, "05:07");
    PlayerStats::SetTimer(PieceColors::BLACK, "00:00");
    EXPECT_EQ(white->txtTimer->text(), "05:07");
    EXPECT_EQ(black->txtTimer->text(), "00:00");
}

TEST_F(Panels, PlayerDataGoesToTheCastReceiverOnlyWhenOneIsConnected) {
    std::vector<std::string> sent;
    ChromeCast::castAPIAvailable = true;
    // The sink writes to a local list by reference, so nothing may be sent through it after the
    // test body has ended.
    ChromeCast::SetMessageSink([&](const std::string& m) { sent.push_back(m); });
    auto& f = GameData::fields();
    f.gameType = GameTypes::PLAYER_VS_PLAYER_NETWORK;
    f.isNetworkGame = true;
    // 1510 differs from the helper's default of 1500, so finding it proves that this player's
    // rating was sent.
    f.whiteUser = User("Ana", 1510, true, "SI");
    f.blackUser = User("Bo", 1400, false, "NO");
    PlayerStats::SetGameData();
    EXPECT_TRUE(sent.empty());
    // Only the connection changes between the two calls; the available API alone was not enough to
    // send anything.
    ChromeCast::isConnected = true;
    PlayerStats::SetGameData();
    // One message per player, White's first. The count must hold before the entries are read by
    // index.
    ASSERT_EQ(sent.size(), 2u);
    // Parsing throws on malformed JSON, which fails the test; the searches below work on the raw
    // text.
    auto first = nlohmann::json::parse(sent[0]);
    EXPECT_NE(sent[0].find("setPlayerData"), std::string::npos);
    EXPECT_NE(sent[0].find("\"Ana\""), std::string::npos);
    EXPECT_NE(sent[0].find("1510"), std::string::npos);
    EXPECT_NE(sent[1].find("\"Bo\""), std::string::npos);
    (void)first;
}

TEST_F(Panels, PanelsMoveToTheSideOfTheirColour) {
    // The first value is the y of the upper place and the second that of the lower one. At first
    // White is at the bottom, so the white panel belongs at -800.
    PlayerStats::SetPositions(800, -800);
    PlayerStats::RotateBoard();
    EXPECT_EQ(white->rectTransform->anchoredPosition().y, -800);
    EXPECT_EQ(black->rectTransform->anchoredPosition().y, 800);
    // With White's pieces at the top the panels must trade places, using the two positions given
    // once above.
    board->RotateBoard(Chessboard::BoardRotation::WHITE_TOP_PIECES_FACING_TOP);
    PlayerStats::RotateBoard();
    EXPECT_EQ(white->rectTransform->anchoredPosition().y, 800);
    EXPECT_EQ(black->rectTransform->anchoredPosition().y, -800);
}

}  // namespace
