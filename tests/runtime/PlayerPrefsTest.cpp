// Preferences: round trip through the file, private file mode, a corrupt file moved aside.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "RuntimeFixture.h"
#include "runtime/PlayerPrefs.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

class PlayerPrefsTest : public test::RuntimeFixture {
protected:
    void Restart() { Runtime::Reset(Runtime::Options()); }
    std::vector<fs::path> FilesInDataDir() {
        std::vector<fs::path> files;
        for (auto& e : fs::directory_iterator(DataDir())) files.push_back(e.path().filename());
        std::sort(files.begin(), files.end());
        return files;
    }
};

TEST_F(PlayerPrefsTest, ValuesSurviveASaveAndARestart) {
    PlayerPrefs::SetInt("lastPlayedPVCLevel", 3);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetFloat("whole", 2.0f);
    PlayerPrefs::SetString("token", "abc \"quoted\" ü");
    PlayerPrefs::SetString("gone", "x");
    PlayerPrefs::DeleteKey("gone");
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("lastPlayedPVCLevel"), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("whole", -1), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetString("token"), "abc \"quoted\" ü");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("token", 5), 5) << "another type reads as the default";
    EXPECT_EQ(PlayerPrefs::GetString("lastPlayedPVCLevel", "d"), "d");

    struct stat info {};
    ASSERT_EQ(::stat(PlayerPrefs::FilePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(FilesInDataDir(), std::vector<fs::path>{"prefs.json"}) << "no temporary file is left";
}

TEST_F(PlayerPrefsTest, UnsavedValuesAreLostButQuitSaves) {
    PlayerPrefs::SetInt("a", 1);
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::SetInt("b", 2);
    Runtime::Quit();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, AnUnreadableFileIsMovedAsideAndValuesStartEmpty) {
    struct Case {
        const char* name;
        const char* content;
    };
    const Case cases[] = {{"not JSON", "{\"a\": 1,,"}, {"not an object", "[1, 2]"}, {"truncated", "{\"a\""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& e : fs::directory_iterator(DataDir())) fs::remove(e.path());
        { std::ofstream(fs::path(DataDir()) / "prefs.json") << c.content; }
        Restart();
        ClearLogs();
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_TRUE(HasLog(LogLevel::ERROR, "moved to"));
        auto files = FilesInDataDir();
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].string().rfind("prefs.json.corrupt-", 0), 0u) << files[0];
        std::ifstream aside(fs::path(DataDir()) / files[0]);
        std::string kept((std::istreambuf_iterator<char>(aside)), {});
        EXPECT_EQ(kept, c.content) << "the old file is kept as it was";
        PlayerPrefs::SetInt("a", 4);
        EXPECT_TRUE(PlayerPrefs::Save());
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 4);
    }
}

TEST_F(PlayerPrefsTest, ASaveThatCannotWriteReportsFailure) {
    fs::path blocked = fs::path(DataDir()) / "blocked";
    { std::ofstream(blocked) << "a file where the directory should be"; }
    RuntimeOptions options = Runtime::Options();
    options.dataDir = (blocked / "sub").string();
    Runtime::Reset(options);
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(HasLog(LogLevel::ERROR, "PlayerPrefs"));
}

}  // namespace
}  // namespace rt
