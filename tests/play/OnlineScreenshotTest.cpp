// Pictures of a network game drawn in software with the real font: the open chat with our line, the
// opponent's, a spectator's under its heading and a notice, in portrait and landscape (and the
// closed chat's unread badge before it opens), and the opponent's draw offer at the top in portrait. Each checks where the overlay or box stands.
#include "NetworkGameFixture.h"
#include "ScreenshotFixture.h"

#include "net/User.h"
#include "net/UserPublic.h"
#include "play/UIInteractionsPlay.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/UISystem.h"

#include <array>
#include <filesystem>

namespace {

using playtest::NetworkGameFixture;
using Kind = ScenePlay::ChatMessageType;
using Player = std::shared_ptr<Zandrovia::PlayerUserPublic>;

// Fills in only the id and the display name; the rest of the record keeps its defaults. Each call
// makes a new object, so a player who is needed twice, like the spectator below, has to be kept in
// a variable.
Player User(int id, std::optional<std::string> name) {
    auto u = std::make_shared<Zandrovia::PlayerUserPublic>();
    u->id = id;
    u->displayName = std::move(name);
    return u;
}

class OnlineScreenshotTest : public testshot::ScreenshotFixture<NetworkGameFixture> {
protected:
    void SetUp() override {
        ScreenshotFixture::SetUp();
        // The online calls are one set shared by the whole program, so the set is copied here and
        // TearDown puts it back.
        saved = ScenePlay::Online();
        // A reply to a draw offer finishes at once with 0 instead of going out through the call
        // installed before.
        ScenePlay::Online().replyDraw = [](bool) -> rt::Task<int32_t> { co_return 0; };
        // The signed-in id 9 is also the id OpenChatWithAllKinds gives the white user, so the two
        // have to change together.
        auto signIn = Zandrovia::User::HandleSignInResponse(R"({"success":true,"user":{"id":9,"anonymous":true}})");
        ASSERT_TRUE(RunUntil([&] { return signIn.IsCompleted(); }));
        // The handled request ids outlive a test. They are emptied before and after, because the
        // draw offer below uses the fixed id "req-shot".
        Game::processedRequestIds.clear();
    }
    void TearDown() override {
        ScenePlay::Online() = saved;
        Game::processedRequestIds.clear();
        ScreenshotFixture::TearDown();
        Zandrovia::User::ResetForTests();
    }
    // Left, top, right, bottom in screen pixels, y down.
    static std::array<float, 4> ScreenRect(rt::SceneObject* o) {
        // Corners are read from the last layout, so pending changes are laid out first; otherwise
        // the rectangle could be the one from before the overlay or box appeared.
        rt::UISystem::UpdateLayout();
        rt::Vector2 c[4];
        o->GetComponent<rt::RectTransform>()->GetScreenCorners(c);
        // Corner 1 is the top left and corner 3 the bottom right, which is all an upright
        // rectangle needs.
        return {c[1].x, c[1].y, c[3].x, c[3].y};
    }
    // A game with chat after a few moves, one spectator watching; the overlay open with a line
    // being typed.
    void OpenChatWithAllKinds(const std::string& unreadShot = "") {
        StartNetworkGame(PieceColors::WHITE);
        PlayUserMove("e2", "e4");
        auto& f = GameData::fields();
        f.chatEnabled = true;
        f.whiteUser = User(9, "Anna");
        f.blackUser = User(12, "Boris");
        const Player spectator = User(30, "Zoe");
        f.spectators = {spectator};
        // Both layouts' buttons are switched on, so the same steps serve portrait and landscape.
        for (auto& chat : {Scene()->portrait_btnChat, Scene()->landscape_btnChat}) chat->GetSceneObject()->SetActive(true);
        // Emptied first so that the pictures hold exactly the six messages posted below.
        Scene()->ClearChatMessages();
        ScenePlay* s = Scene();
        s->PostChatMessage("g1", "Your opponent is playing on a device that doesn't support the chat.", Kind::SYSTEM,
                           nullptr, -1);
        s->PostChatMessage("g1", "Good luck, have fun!", Kind::OWN, f.whiteUser, 1);
        // The tags are there so that the picture shows how markup typed by a player comes out.
        s->PostChatMessage("g1", "Thanks, you too. <b>Nice</b> opening.", Kind::OTHERS, f.blackUser, 2);
        s->PostChatMessage("g1", "What a start!", Kind::OTHERS, spectator, 3);
        s->PostChatMessage("g1", "Both kings are safe for now.", Kind::OTHERS, spectator, 4);
        s->PostChatMessage("g1", "Let's see the middle game.", Kind::OWN, f.whiteUser, 5);
        Advance(100);
        if (!unreadShot.empty()) {
            // Of the six messages the two OWN ones do not count: the system line, one from Boris
            // and two from Zoe make 4.
            EXPECT_EQ(Scene()->cntUnreadChatMessages, 4);
            Shoot(unreadShot);
        }
        UIInteractionsPlay::BtnChat_OnClick();
        // No click on the input comes first: the text reaches it only if opening the chat has
        // given it the focus.
        rt::InputSystem::Text("Well played so far");
        Advance(100);
    }
    void ExpectOverlayBesideTheMenu(bool landscape) {
        rt::SceneObject* overlay = (landscape ? Scene()->landscape_chatOverlay : Scene()->portrait_chatOverlay).Get();
        const auto o = ScreenRect(overlay);
        const auto chat = ScreenRect((landscape ? Scene()->landscape_btnChat : Scene()->portrait_btnChat)->GetSceneObject());
        const auto board = ScreenRect(Board()->GetSceneObject());
        // With y running down, the overlay's top must not lie above the button's bottom. The 1
        // pixel here and below allows for rounding.
        EXPECT_GE(o[1], chat[3] - 1) << "the chat button stays uncovered";
        EXPECT_LE(o[3], rt::Screen::height() + 1);
        if (landscape) {
            EXPECT_GE(o[0], board[2] - 1) << "beside the board";
        } else {
            // In portrait the overlay starts at or above the board's top and ends at or below its
            // bottom.
            EXPECT_LE(o[1], board[1] + 1);
            EXPECT_GE(o[3], board[3] - 1) << "over the whole board";
        }
        EXPECT_TRUE((landscape ? Scene()->landscape_chatInput : Scene()->portrait_chatInput)->isFocused());
    }

    ScenePlay::OnlineCalls saved;
};

TEST_F(OnlineScreenshotTest, ChatOverlayPortrait) {
    OpenChatWithAllKinds("online_portrait_chat_unread");
    ExpectOverlayBesideTheMenu(false);
    Shoot("online_portrait_chat");
}

TEST_F(OnlineScreenshotTest, ChatOverlayLandscape) {
    // Size and orientation are set before the game starts, since the base fixture leaves a
    // portrait screen of 1080 x 1920.
    rt::Screen::SetSize(1920, 1080);
    Game::SetDeviceOrientation(Game::DeviceOrientation::Landscape);
    OpenChatWithAllKinds();
    ASSERT_TRUE(InScene("UI Layer Landscape")->ActiveInHierarchy());
    ExpectOverlayBesideTheMenu(true);
    Shoot("online_landscape_chat");
}

TEST_F(OnlineScreenshotTest, DrawOfferAtTheTopInPortrait) {
    StartNetworkGame(PieceColors::WHITE);
    PlayUserMove("e2", "e4");
    Scene()->OnDrawOffered("g1", 12, "black", std::string("req-shot"));
    // Being shown is awaited as well as existing, and 400 ms more let the box come to rest before
    // it is measured.
    ASSERT_TRUE(AdvanceUntil([] { return TopMessageBox() && TopMessageBox()->isShown; }, 3000));
    Advance(400);
    const auto box = ScreenRect(TopMessageBox()->txtMessage->GetSceneObject());
    // On a screen 1920 pixels high the message has to end above y = 640.
    EXPECT_LT(box[3], rt::Screen::height() / 3.0f) << "the box stands at the top, the board stays visible";
    Shoot("online_portrait_draw_offer");
}

}  // namespace
