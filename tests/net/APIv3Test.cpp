// The version-3 REST client against the local server over TLS.
#include <gtest/gtest.h>

#include "core/GameData.h"
#include "core/GameData_Fields.h"
#include "core/SceneLoadingTestStubs.h"
#include "net/APIv3.h"
#include "net/RestFixture.h"
#include "runtime/CrashReporter.h"
#include "runtime/SceneObject.h"

namespace {

using apitest::Header;
using apitest::Json;
using apitest::kApiPassword;

class APIv3Test : public apitest::RestFixture {};

Json Fields(const Json& report) { return report["fields"]; }

TEST_F(APIv3Test, ReportProblemSendsItsFieldsWithAndWithoutThePlayScene) {
    struct Case {
        const char* name;
        bool playScene;
        Json fields;
    };
    const Case cases[] = {
        {"outside the play scene", false, Json::array({{"pass", kApiPassword}, {"message", "board froze & vanished"}})},
        {"in the play scene", true,
         Json::array({{"pass", kApiPassword},
                      {"message", "board froze & vanished"},
                      {"gameUUID", "6f1c2b2e-0000-4000-8000-00000000abcd"},
                      {"gameType", "PLAYER_VS_PLAYER_NETWORK"},
                      {"gameCode1", "123456"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.Reset();
        rt::CrashReporter::Clear();
        scenestubs::StubScenePlay* play = nullptr;
        if (c.playScene) {
            GameData::fields().gameUUID = "6f1c2b2e-0000-4000-8000-00000000abcd";
            GameData::fields().gameType = GameTypes::PLAYER_VS_PLAYER_NETWORK;
            GameData::fields().gameCode1 = "123456";
            play = rt::SceneObject::Create("ScenePlay")->AddComponent<scenestubs::StubScenePlay>();
            ASSERT_EQ(SceneHandler::GetScenePlay(), play);
        }
        EXPECT_EQ(Wait(APIv3::ReportProblem("board froze & vanished", 3)), 0);
        auto reports = server_.Control("GET", "/v3/reports");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(Fields(reports[0]), c.fields);
        auto requests = RequestsTo("report-problem");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0]["method"], "POST");
        EXPECT_EQ(requests[0]["url"], "/api//v3/report-problem");
        EXPECT_EQ(Header(requests[0], "Content-Type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(rt::CrashReporter::GetUserMetadata("latestProblemReport"), "board froze & vanished");
        EXPECT_TRUE(HasLog(rt::LogLevel::EXCEPTION, "ReportProblem"));
        if (play) rt::SceneObject::Destroy(play->GetSceneObject());
        Frames(2);
    }
    ExpectNothingSecretLogged();
}

TEST_F(APIv3Test, ReportProblemRetriesTwoSecondsApartAndGivesUp) {
    struct Case {
        const char* name;
        int failures;
        int result;
        size_t requests;
    };
    const Case cases[] = {
        {"answer on the third request", 2, 0, 3},
        {"no answer to any of 1 + 3", 10, -1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.Reset();
        rt::CrashReporter::Clear();
        FailNext("v3/report-problem", c.failures);
        auto task = APIv3::ReportProblem("stuck", 3);
        EXPECT_EQ(RunRetries(task, "report-problem", 2000), c.requests);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result(), c.result);
        EXPECT_EQ(RequestsTo("report-problem").size(), c.requests);
        EXPECT_EQ(rt::CrashReporter::GetUserMetadata("latestProblemReport").has_value(), c.result == 0);
    }
}

TEST_F(APIv3Test, ReportProblemCountsOnlyATrueSuccess) {
    // A refusal (wrong password), a short body and "success" as text are all failures.
    setenv("CHESSAPP_API_PASSWORD", "otherpass1", 1);
    rt::DeploymentSettings::Reload();
    EXPECT_EQ(Wait(APIv3::ReportProblem("x", 0)), -1);
    setenv("CHESSAPP_API_PASSWORD", kApiPassword, 1);
    rt::DeploymentSettings::Reload();
    for (const std::string body : {"{}", R"({"success":"true"})"}) {
        SCOPED_TRACE(body);
        FailNext("v3/report-problem", 1, 200, body);
        EXPECT_EQ(Wait(APIv3::ReportProblem("x", 0)), -1);
    }
    EXPECT_FALSE(rt::CrashReporter::GetUserMetadata("latestProblemReport").has_value());
}

TEST(APIv3Pass, IsADeploymentSettingOfTenLowerCaseLettersAndDigits) {
    unsetenv("CHESSAPP_API_PASSWORD");
    rt::DeploymentSettings::Reload();
    const std::string builtIn = APIv3::API_PASS();
    EXPECT_EQ(builtIn.size(), 10u);
    EXPECT_EQ(builtIn.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos);
    setenv("CHESSAPP_API_PASSWORD", "abcdefghij", 1);
    rt::DeploymentSettings::Reload();
    EXPECT_EQ(APIv3::API_PASS(), "abcdefghij");
    unsetenv("CHESSAPP_API_PASSWORD");
    rt::DeploymentSettings::Reload();
}

}  // namespace
