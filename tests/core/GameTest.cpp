// Game's state and start-up: flag lookup, the stored values Init reads, and Init's once-only rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "RuntimeFixture.h"
#include "chess/Chess.h"
#include "chess/UCIEngineFake.h"
#include "core/Game.h"
#include "runtime/CrashReporter.h"
#include "runtime/DeploymentSettings.h"
#include "runtime/Device.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Texture.h"

namespace {

// Game keeps its state in static members, so this fixture resets it before and after each test and
// then supplies what Init needs: the current thread as the main thread and a start hook that gives
// the chess code a fake engine. Init itself is left to the tests, because most of them first set
// the screen, the stored preferences or the environment that it reads.
class GameTest : public rt::test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Game::ResetForTests();
        rt::Screen::Reset();
        Game::mainThread = std::this_thread::get_id();
        Game::startChessEngine = [engine = std::make_shared<UCIEngineFake>()] { Chess::Chess::GetInstance().Init(engine); };
    }
    void TearDown() override {
        Game::ResetForTests();
        RuntimeFixture::TearDown();
    }
};

// 248 one-pixel sprites named by their index.
void LoadNumberedFlags() {
    // All the sprites share one texture, so only the name tells them apart, and the lookup test
    // compares names.
    auto texture = std::make_shared<rt::Texture2D>(1, 1);
    for (int i = 0; i < 248; ++i) {
        auto sprite = rt::Sprite::FromTexture(texture);
        sprite->name = std::to_string(i);
        Game::countryFlagSprites.push_back(sprite);
    }
}

// Gives the position of a code in the flag table, matching case exactly, or -1 when it is absent.
// No sprite is named "-1", so a code lost from the table makes the lookup test fail instead of
// passing by chance.
int IndexOf(std::string_view code) {
    for (size_t i = 0; i < Game::COUNTRY_FLAGS_SPRITE_MAPPING.size(); ++i)
        if (Game::COUNTRY_FLAGS_SPRITE_MAPPING[i] == code) return static_cast<int>(i);
    return -1;
}

// Some codes borrow another country's image: MC must give the image at id's position, and BL and
// yt the one at fr's. Upper, lower and mixed case are treated alike, while unknown, empty and
// three-letter codes fall back to image 0.
TEST_F(GameTest, FlagLookupMapsSharedFlagsAndFallsBackToImageZero) {
    LoadNumberedFlags();
    // The positions are pinned because images are found by index: moving a table entry would pair
    // codes with the wrong flags.
    ASSERT_EQ(IndexOf("ad"), 22);
    ASSERT_EQ(IndexOf("zw"), 243);
    ASSERT_EQ(IndexOf("nu"), 247);
    struct Case {
        const char* code;
        int image;
    } cases[] = {
        {"MC", IndexOf("id")}, {"BL", IndexOf("fr")}, {"yt", IndexOf("fr")}, {"sh", IndexOf("gb")},
        {"bq", IndexOf("nl")}, {"SJ", IndexOf("no")}, {"de", IndexOf("de")}, {"Us", IndexOf("us")},
        {"cw", 245},           {"xx", 0},             {"", 0},               {"deu", 0},
    };
    for (const auto& c : cases) {
        auto flag = Game::GetFlagForCountryCode(c.code);
        ASSERT_TRUE(flag) << c.code;
        EXPECT_EQ(flag->name, std::to_string(c.image)) << c.code;
    }
}

// With no images loaded even the fallback image 0 does not exist, so the lookup has to return null
// instead of indexing an empty list.
TEST_F(GameTest, FlagLookupWithoutImagesGivesNone) { EXPECT_FALSE(Game::GetFlagForCountryCode("de")); }

// Stored levels count only within range, 0 to 20 for pvc and 0 to 4 for puzzles; anything else
// gives the defaults 1 and 2. So 20 and 4 are kept, while 21, 5 and -1 are replaced. For the
// switches any nonzero number means on, and when absent audio is on and hasSeenAd is off.
TEST_F(GameTest, InitReadsStoredLevelsAndSwitches) {
    struct Case {
        std::optional<int> pvc, puzzle, audio, seenAd;
        int wantPvc, wantPuzzle;
        bool wantAudio, wantSeenAd;
    } cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1, 2, true, false},
        {0, 0, 0, 1, 0, 0, false, true},
        {20, 4, 1, 0, 20, 4, true, false},
        {21, 5, 7, 3, 1, 2, true, true},
        {-1, -1, std::nullopt, std::nullopt, 1, 2, true, false},
    };
    for (const auto& c : cases) {
        // The engine hook is carried across the reset and put back with the main thread, so each
        // row's Init starts from the same set-up as SetUp gives. The reset is also what lets Init
        // run again.
        auto start = Game::startChessEngine;
        Game::ResetForTests();
        Game::mainThread = std::this_thread::get_id();
        Game::startChessEngine = start;
        // Without this, a row that stores nothing would read the values left by the row before it.
        rt::PlayerPrefs::DeleteAll();
        if (c.pvc) rt::PlayerPrefs::SetInt("lastPlayedPVCLevel", *c.pvc);
        if (c.puzzle) rt::PlayerPrefs::SetInt("lastPlayedPuzzleLevel", *c.puzzle);
        if (c.audio) rt::PlayerPrefs::SetInt("enableAudioEffects", *c.audio);
        if (c.seenAd) rt::PlayerPrefs::SetInt("hasSeenAd", *c.seenAd);
        Game::Init();
        ASSERT_TRUE(Game::IsInitialized());
        EXPECT_EQ(Game::lastPlayedPVCLevel, c.wantPvc) << c.pvc.value_or(-99);
        EXPECT_EQ(Game::lastPlayedPuzzleLevel, c.wantPuzzle) << c.puzzle.value_or(-99);
        EXPECT_EQ(Game::enableAudioEffects, c.wantAudio);
        EXPECT_EQ(Game::hasSeenAd, c.wantSeenAd);
    }
    EXPECT_EQ(Game::MAX_PVC_LEVEL, 20);
    EXPECT_EQ(Game::SUGGEST_MOVE_SEARCH_LEVEL, 21);
}

TEST_F(GameTest, InitTakesOrientationFromTheScreenOnceAndSquareIsLandscape) {
    rt::Screen::SetSize(800, 800);
    Game::Init();
    EXPECT_EQ(Game::GetDeviceOrientation(), Game::DeviceOrientation::Landscape);
    EXPECT_EQ(Game::GetPlatform(), Game::Platform::ANDROID_MOBILE);
    EXPECT_FALSE(Game::WasArrowKeyPressed());
    EXPECT_TRUE(Game::AdsShouldBeShown());

    // Both changes would show if Init ran again: a tall screen and a valid stored level of 7. The
    // orientation and the level 1 from the first call must stay.
    rt::Screen::SetSize(540, 960);
    rt::PlayerPrefs::SetInt("lastPlayedPVCLevel", 7);
    Game::Init();
    EXPECT_EQ(Game::GetDeviceOrientation(), Game::DeviceOrientation::Landscape);
    EXPECT_EQ(Game::lastPlayedPVCLevel, 1);
}

TEST_F(GameTest, TelevisionStartsInArrowKeyModeAndLandscapeWithoutAds) {
    rt::Device::SetTelevision(true);
    // The screen is taller than wide on purpose: on a television the platform decides the
    // orientation, not the size.
    rt::Screen::SetSize(540, 960);
    Game::Init();
    EXPECT_EQ(Game::GetPlatform(), Game::Platform::ANDROID_TV);
    EXPECT_TRUE(Game::IsRunningOnTV());
    EXPECT_TRUE(Game::WasArrowKeyPressed());
    EXPECT_EQ(Game::GetDeviceOrientation(), Game::DeviceOrientation::Landscape);
    EXPECT_FALSE(Game::AdsShouldBeShown());
    EXPECT_FALSE(Game::DeviceHasWebBrowser());
    EXPECT_FALSE(Game::AndroidDeviceAutoRotationIsOn());
}

TEST_F(GameTest, AdsAreNotShownDuringAnAutomatedRun) {
    Game::Init();
    // Ads are confirmed as on first, so the change below can be put down to the automation type.
    // It takes effect without another Init.
    ASSERT_TRUE(Game::AdsShouldBeShown());
    Game::automationTestingType = AUTOMATION_TESTING_TYPE::COMPUTER_VS_COMPUTER;
    EXPECT_FALSE(Game::AdsShouldBeShown());
}

TEST_F(GameTest, DeviceIdIsMadeOncePerDataDirectoryAndPrivate) {
    const std::string id = Game::DEVICE_UNIQUE_IDENTIFIER();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Game::DEVICE_UNIQUE_IDENTIFIER(), id);
    const auto file = std::filesystem::path(rt::PlayerPrefs::DataDirectory()) / "device-id";
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file-type bits, leaving the permissions: read and write for the owner and
    // nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::ifstream in(file);
    std::string stored;
    std::getline(in, stored);
    // The file's first line is the identifier itself, which is how the same value can be found
    // again in this data directory.
    EXPECT_EQ(stored, id);
}

TEST_F(GameTest, CrashReporterKeepsKeysEchoesOnlyInDeveloperModeAndRefusesSecrets) {
    rt::CrashReporter::SetUserMetadata("gameUUID", "g-1");
    EXPECT_EQ(rt::CrashReporter::GetUserMetadata("gameUUID"), "g-1");
    EXPECT_FALSE(HasLog(rt::LogLevel::LOG, "g-1"));
    // This key is refused outright: nothing is stored under it, and its value must not reach the
    // log either.
    rt::CrashReporter::SetUserMetadata("userAuthToken", "secret-value");
    EXPECT_FALSE(rt::CrashReporter::GetUserMetadata("userAuthToken"));
    for (const auto& e : Logged()) EXPECT_EQ(e.message.find("secret-value"), std::string::npos);

    ::setenv("CHESSAPP_DEVELOPER_MODE_ACCESS_NUMBER", "424242", 1);
    // The settings are reloaded after each change to the environment, here and after the variable
    // is removed, so that later tests do not see this number.
    rt::DeploymentSettings::Reload();
    rt::PlayerPrefs::SetInt("dm", 424242);
    Game::Init();
    ::unsetenv("CHESSAPP_DEVELOPER_MODE_ACCESS_NUMBER");
    rt::DeploymentSettings::Reload();
    // The variable is already gone and the settings reloaded, yet the mode is still on: it is
    // decided during Init and then kept.
    ASSERT_TRUE(Game::IsDeveloperMode());
    rt::CrashReporter::SetUserMetadata("u", "42");
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "u = 42"));
    // Neither reading the number nor turning the mode on may write it to the log.
    for (const auto& e : Logged()) EXPECT_EQ(e.message.find("424242"), std::string::npos) << e.message;
}

// The mode needs a configured number and an equal stored one. With nothing configured, a stored 0
// must not pass as a match. The last row matches too, yet stays off, so equality alone is not
// enough: a five-digit number is not accepted.
TEST_F(GameTest, DeveloperModeNeedsTheDeploymentsNumber) {
    struct Case {
        const char* number;  // the deployment's setting, or none
        int stored;
        bool on;
    } cases[] = {{nullptr, 0, false}, {nullptr, 123456, false}, {"123456", 123456, true},
                 {"123456", 123457, false}, {"12345", 12345, false}};
    for (const auto& c : cases) {
        Game::ResetForTests();
        Game::mainThread = std::this_thread::get_id();
        Game::startChessEngine = [] {};
        // The variable is removed for rows without a number, since it belongs to the process and
        // would otherwise carry over from an earlier row.
        if (c.number) ::setenv("CHESSAPP_DEVELOPER_MODE_ACCESS_NUMBER", c.number, 1);
        else ::unsetenv("CHESSAPP_DEVELOPER_MODE_ACCESS_NUMBER");
        rt::DeploymentSettings::Reload();
        rt::PlayerPrefs::SetInt("dm", c.stored);
        Game::Init();
        EXPECT_EQ(Game::IsDeveloperMode(), c.on) << (c.number ? c.number : "none") << " " << c.stored;
    }
    ::unsetenv("CHESSAPP_DEVELOPER_MODE_ACCESS_NUMBER");
    rt::DeploymentSettings::Reload();
}

TEST_F(GameTest, FlagsLoadInTableOrderWithTheFallbackForMissingFiles) {
    const auto dir = std::filesystem::path(rt::PlayerPrefs::DataDirectory()) / "flags";
    std::filesystem::create_directories(dir);
    for (const char* code : {"ad", "de", "zw"}) {
        // The images come from the system's flag directory. This form of copy_file throws when a
        // source is missing, so the test fails on a machine without them.
        std::filesystem::copy_file(std::filesystem::path("/usr/share/flags/countries/16x11") / (std::string(code) + ".png"),
                                   dir / (std::string(code) + ".png"));
    }
    // This must be set before Init, which loads the images.
    Game::flagImagesDirectory = dir.string();
    Game::Init();
    ASSERT_EQ(Game::countryFlagSprites.size(), 248u);
    EXPECT_EQ(Game::GetFlagForCountryCode("DE")->name, "de");
    EXPECT_EQ(Game::countryFlagSprites[22]->name, "ad");
    EXPECT_EQ(Game::countryFlagSprites[243]->name, "zw");
    // Codes without a file share the very sprite held at index 0, so these checks compare pointers
    // and not names. The list still has 248 entries, which keeps every index in step with the
    // table.
    EXPECT_EQ(Game::GetFlagForCountryCode("fr"), Game::countryFlagSprites[0]);
    EXPECT_EQ(Game::countryFlagSprites[5], Game::countryFlagSprites[0]);
    // A missing image is an expected case and must not be logged as an error.
    EXPECT_FALSE(HasLog(rt::LogLevel::ERROR, "flags"));
}

}  // namespace
