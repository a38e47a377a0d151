// What the account tests share: the local server over TLS, accounts seeded on it, and a look at
// what the app stored and what the server was sent.
#pragma once

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "core/ChessUtils_Text.h"
#include "net/PushNotifications.h"
#include "net/User.h"
#include "net/User_Requests.h"
#include "runtime/CrashReporter.h"
#include "runtime/Localization.h"
#include "runtime/PlayerPrefs.h"
#include "support/ApiServerFixture.h"

namespace accounts_test {

using Json = nlohmann::json;
using Zandrovia::User;
using Code = User::RESPONSE_CODE_USER_SIGNIN;

class AccountsFixture : public rt::test::ApiServerFixture {
protected:
    void SetUp() override {
        ApiServerFixture::SetUp();
        PushNotifications::pushNotificationsToken = "N/A";
        PushNotifications::notificationsEnabled.reset();
        User::Init();
    }
    void TearDown() override {
        ChessUtils::SetUnprocessedNotificationsHandler(nullptr);
        ChessUtils::SetWallClock({});
        PushNotifications::pushNotificationsToken = "N/A";
        ApiServerFixture::TearDown();
    }

    // An account that can sign in by password; its id and a token of its own for raw requests.
    Json Registered(const std::string& email, const std::string& displayName, const std::string& password = "pw-0ne!") {
        return SeedAccount({{"email", email}, {"displayName", displayName}, {"password", password}});
    }
    // Signs the app in by password; the account's id.
    int SignIn(const std::string& email, const std::string& displayName, const std::string& password = "pw-0ne!") {
        const int id = Registered(email, displayName, password)["id"];
        EXPECT_EQ(WaitFrozen(User::SignInWithPasswordAsync(email, password)), Code::OK);
        return id;
    }

    Json Accounts() { return server_.Control("GET", "/accounts"); }
    Json Account(int id) {
        for (auto& a : Accounts())
            if (a["id"] == id) return a;
        return nullptr;
    }
    // Requests with this method whose raw URL, without its query, is this one.
    size_t Count(const std::string& method, const std::string& url) {
        size_t n = 0;
        for (auto& r : Requests(url)) {
            const std::string u = r["url"];
            if (r["method"] == method && u.substr(0, u.find('?')) == url) ++n;
        }
        return n;
    }
    // Failed requests as the transport reported them, counted as the app handled them.
    static int Failures() {
        return Game::GetCntTimesConnectionProblemHasBeenReported(Game::NetworkConnectionProblems::LOST_REST_API);
    }

    // Lets queued work run (the prefs save) and reads the stored file.
    std::string PrefsFileText() {
        RunFramesFrozen(2);
        std::ifstream in(rt::PlayerPrefs::FilePath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void RunFramesFrozen(int n) {
        for (int i = 0; i < n; ++i) rt::RuntimeAccess::RunFrame(0);
    }
    // Real time passes, the manual clock does not: replies that were coming have come.
    void Settle(int realMs = 150) {
        AwaitFrozen([] { return false; }, realMs);
    }

    // The selected string table, loaded (the first lookup starts the load, the next frame ends it).
    void LoadStrings() {
        rt::Localization::IsReady();
        RunFramesFrozen(1);
        ASSERT_TRUE(rt::Localization::IsReady());
    }
};

}  // namespace accounts_test
