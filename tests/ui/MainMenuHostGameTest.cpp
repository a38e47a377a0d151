// The host dialog from the friend page, with the server calls scripted so each reply comes when
// the test says: the code as "123 456", the settings sent, and closing that cancels.
#include "MainMenuFixture.h"
#include "core/GameData.h"
#include "core/GameData_Fields.h"
#include "dialogs/HostGameDialog.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/ui/Toggle.h"

#include <gtest/gtest.h>

namespace mmtest {
namespace {

class MainMenuHostGameTest : public MainMenuFixture {
protected:
    void SetUp() override {
        MainMenuFixture::SetUp();
        auto& c = HostGameDialog::ServerCallsForTests();
        c.connect = [] { return rt::Task<bool>::FromResult(true); };
        c.host = [this] {
            hosts.emplace_back();
            return hosts.back().GetTask();
        };
        c.cancel = [this](std::string uuid) {
            cancelled.push_back(uuid);
            return rt::Task<bool>::FromResult(true);
        };
        c.setTimer = [this](float w, float b, int inc) { timers.push_back({w, b, static_cast<float>(inc)}); };
        c.toggleSpectators = [this](bool on) { spectators.push_back(on); };
    }
    void TearDown() override {
        HostGameDialog::ServerCallsForTests() = {};
        MainMenuFixture::TearDown();
    }
    HostGameDialog* Dialog() { return Shown().hostGameDialog.Get(); }
    void OpenFromFriendPage() {
        LoadMenu();
        Click(Shown().pageMainBtnPlayWithAFriend);
        AdvanceAndSettle(400);
        Click(Shown().pagePlayWithAFriendBtnHostGame);
        AdvanceAndSettle(400);
        ASSERT_TRUE(Dialog() && Dialog()->IsShown());
    }
    // The server hosts: the game becomes current with its codes, as a successful host makes it.
    void Hosted(size_t i, const std::string& uuid, const std::string& code) {
        GameData::fields().gameUUID = uuid;
        GameData::fields().gameCode1 = code;
        GameData::fields().state = GameStates::AWAITING_JOIN;
        hosts.at(i).TrySetResult(0);
        Frames(3);
    }
    void Close() {
        Click(Dialog()->btnClose);
        AdvanceAndSettle(400);
    }

    std::vector<rt::TaskCompletionSource<int>> hosts;
    std::vector<std::string> cancelled;
    std::vector<std::array<float, 3>> timers;
    std::vector<bool> spectators;
};

TEST_F(MainMenuHostGameTest, PreparingThenTheCodeInTwoGroupsAndTheDefaultsSent) {
    OpenFromFriendPage();
    EXPECT_EQ(TextOf(Dialog()->label1), "Preparing the game, hold on...");
    EXPECT_FALSE(Active(Dialog()->txtGameCode));
    EXPECT_EQ(rt::Screen::sleepTimeout(), rt::SleepTimeout::NEVER_SLEEP) << "hosting keeps the screen awake";
    ASSERT_EQ(hosts.size(), 1u);
    Hosted(0, "g-1", "123456");
    EXPECT_EQ(TextOf(Dialog()->txtGameCode), "123 456");
    EXPECT_TRUE(Active(Dialog()->txtGameCode));
    EXPECT_EQ(TextOf(Dialog()->label1), "Give this code to your friend,\nso they can join the game:");
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0], (std::array<float, 3>{600, 600, 0})) << "no preferences: 10 minutes, +0";
    EXPECT_EQ(spectators, std::vector<bool>{true});
    EXPECT_TRUE(Dialog()->cbAllowSpectators->isOn());
    Click(Dialog()->cbAllowSpectators);
    Frames(1);
    EXPECT_EQ(spectators, (std::vector<bool>{true, false}));
}

TEST_F(MainMenuHostGameTest, AStoredClockNotInTheTableSelectsNoTimerAndIsSavedAsZero) {
    rt::PlayerPrefs::SetInt(HostGameDialog::PREF_TIMER_MINUTES, 2);
    rt::PlayerPrefs::SetInt(HostGameDialog::PREF_INCREMENT_SECONDS, 15);
    OpenFromFriendPage();
    Hosted(0, "g-1", "654321");
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0], (std::array<float, 3>{0, 0, 15}));
    EXPECT_EQ(rt::PlayerPrefs::GetInt(HostGameDialog::PREF_TIMER_MINUTES), 0);
}

TEST(HostGameCodeTest, OnlyASixDigitCodeIsSplit) {
    const std::pair<const char*, const char*> cases[] = {
        {"123456", "123 456"}, {"000001", "000 001"}, {"12345", "12345"},   {"1234567", "1234567"},
        {"12a456", "12a456"},  {"", ""},              {"<b>1</b>", "<b>1</b>"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(HostGameDialog::FormatGameCode(in), out) << in;
}

TEST_F(MainMenuHostGameTest, ClosingCancelsResetsAndLetsTheScreenSleep) {
    OpenFromFriendPage();
    Hosted(0, "g-1", "123456");
    Close();
    EXPECT_FALSE(Dialog()->IsShown());
    EXPECT_EQ(cancelled, std::vector<std::string>{"g-1"});
    EXPECT_FALSE(GameData::GetGameUUID().has_value()) << "the hosted game was current, so it is reset";
    EXPECT_EQ(rt::Screen::sleepTimeout(), rt::SleepTimeout::SYSTEM_SETTING);
}

TEST_F(MainMenuHostGameTest, AGameHostedAfterClosingBeganIsCancelledAndTheNextOpeningIsNotDisturbed) {
    OpenFromFriendPage();
    Close();  // hosting still waits for the server
    EXPECT_TRUE(cancelled.empty()) << "no game yet";
    EXPECT_EQ(rt::Screen::sleepTimeout(), rt::SleepTimeout::SYSTEM_SETTING);
    Click(Shown().pagePlayWithAFriendBtnHostGame);
    AdvanceAndSettle(400);
    ASSERT_TRUE(Dialog()->IsShown());
    ASSERT_EQ(hosts.size(), 2u);

    Hosted(0, "late", "111111");  // the first opening's reply
    EXPECT_EQ(cancelled, std::vector<std::string>{"late"});
    EXPECT_FALSE(GameData::GetGameUUID().has_value());
    EXPECT_EQ(TextOf(Dialog()->label1), "Preparing the game, hold on...") << "the reopened dialog still prepares";
    EXPECT_EQ(TextOf(Dialog()->txtGameCode), "");
    EXPECT_TRUE(timers.empty());

    Hosted(1, "g-2", "222222");
    EXPECT_EQ(TextOf(Dialog()->txtGameCode), "222 222");
}

}  // namespace
}  // namespace mmtest
