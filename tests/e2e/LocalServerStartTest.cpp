// The app as `./run.sh --local-server` starts it: a headless chessapp process whose deployment
// settings point at the local server over TLS, trusting its certificate through "caFile", signs
// in as a guest.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "runtime/DeploymentSettings.h"
#include "support/ApiServerFixture.h"

extern char** environ;

namespace {

class LocalServerStartTest : public rt::test::ApiServerFixture {};

TEST_F(LocalServerStartTest, AHeadlessStartSignsInAsAGuestOnTheLocalServer) {
    const std::string dir = DataDir() + "/player-1";
    std::filesystem::create_directories(dir);
    const std::string base = server_.BaseUrl();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("CHESSAPP_ENDPOINT_API_PROD=" + base + "/api/");
    env.push_back(rt::DeploymentSettings::EnvironmentName("endpointApiV6Prod") + "=" + base + "/api/v6/");
    env.push_back("CHESSAPP_REMOTE_CONFIG_JSON_URL_PROD=" + base + "/content/rc-prod.json");
    env.push_back("CHESSAPP_PRODUCT_DOMAIN=127.0.0.1");
    env.push_back("CHESSAPP_CA_FILE=" + Certificate().CertFile());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string app = std::string(CHESSAPP_BINARY_DIR) + "/app/chessapp";
    std::vector<std::string> args = {app, "--headless", "--frames", "300", "--data-dir", dir};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, app.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    bool guestMade = false;
    for (auto& r : server_.Requests()) guestMade |= r["url"].get<std::string>().find("/profile/anonymous-user") != std::string::npos;
    EXPECT_TRUE(guestMade) << "the guest account is made over TLS with the trusted local certificate";
    std::ifstream prefs(dir + "/prefs.json");
    std::string text((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("uat_guest"), std::string::npos);
}

// The script names each setting as the app reads it from the environment (a wrong name leaves
// the built-in endpoint in force, and the game sockets go to a server that does not exist).
TEST(LocalServerScriptTest, ItExportsTheSettingsUnderTheirEnvironmentNames) {
    std::ifstream script(std::string(CHESSAPP_SOURCE_DIR) + "/scripts/local-server.sh");
    ASSERT_TRUE(script.good());
    std::set<std::string> exported;
    for (std::string line; std::getline(script, line);)
        if (line.rfind("export CHESSAPP_", 0) == 0) exported.insert(line.substr(7, line.find('=') - 7));
    std::set<std::string> expected;
    for (const char* key : {"endpointApiProd", "endpointApiV6Prod", "remoteConfigJsonUrlProd", "productDomain", "caFile"})
        expected.insert(rt::DeploymentSettings::EnvironmentName(key));
    EXPECT_EQ(exported, expected);
}

}  // namespace
