// A fixture for tests of the game-server clients: the local test server over TLS with a
// certificate made for this process, trusted through the CA-file setting, and the production
// endpoints ("endpointApiProd", "endpointApiV6Prod") pointing at it. Accounts start empty.
#pragma once

#include <stdlib.h>
#include <strings.h>

#include <optional>
#include <string>

#include "core/Game.h"
#include "core/RemoteConfig.h"
#include "net/User.h"
#include "runtime/DeploymentSettings.h"
#include "runtime/net/NetSettings.h"
#include "support/NetFixture.h"
#include "support/TestServer.h"

namespace rt::test {

class ApiServerFixture : public NetFixture {
protected:
    // One certificate per test process: making one takes a moment.
    static const TestCertificate& Certificate() {
        static TestCertificate certificate;
        return certificate;
    }

    void SetUp() override {
        NetFixture::SetUp();
        ASSERT_TRUE(Certificate().ok()) << "openssl could not make a test certificate";
        TestServerOptions options;
        options.certificate = &Certificate();
        ASSERT_EQ(server_.Start(options), "");
        NetSettings::SetCaFile(Certificate().CertFile());
        PointEndpointsAt(server_);
        Game::ClearNetworkConnectionProblems();
        Zandrovia::User::ResetForTests();
    }

    void TearDown() override {
        Zandrovia::User::ResetForTests();
        server_.Stop();
        for (const char* key : {"endpointApiProd", "endpointApiV6Prod"})
            unsetenv(DeploymentSettings::EnvironmentName(key).c_str());
        DeploymentSettings::Reload();
        RemoteConfig::SetUsesProdJSON(true);
        RemoteConfig::Init();
        NetSettings::SetCaFile("");
        Game::ClearNetworkConnectionProblems();
        NetFixture::TearDown();
    }

    // The production endpoints lead to this server, as "https://127.0.0.1:<port>/api/".
    static void PointEndpointsAt(const TestServer& server) {
        setenv(DeploymentSettings::EnvironmentName("endpointApiProd").c_str(), (server.BaseUrl() + "/api/").c_str(), 1);
        setenv(DeploymentSettings::EnvironmentName("endpointApiV6Prod").c_str(), server.SocketUrl().c_str(), 1);
        DeploymentSettings::Reload();
        RemoteConfig::SetUsesProdJSON(true);
        RemoteConfig::Init();
    }

    // Runs frames until the task completes (false result and a failure after realMs).
    template <class T>
    T Wait(Task<T> task, int realMs = 15000) {
        EXPECT_TRUE(Await([&] { return task.IsCompleted(); }, realMs)) << "the task did not complete";
        return task.IsCompleted() ? task.Result() : T{};
    }
    void Wait(Task<> task, int realMs = 15000) {
        EXPECT_TRUE(Await([&] { return task.IsCompleted(); }, realMs)) << "the task did not complete";
    }

    // The requests the server received, in order; with a path, only those whose raw URL
    // (query included) starts with it.
    nlohmann::json Requests(const std::string& urlPrefix = "") {
        nlohmann::json all = server_.Requests(), out = nlohmann::json::array();
        for (auto& r : all)
            if (r["url"].get<std::string>().rfind(urlPrefix, 0) == 0) out.push_back(r);
        return out;
    }

    static std::optional<std::string> RecordedHeader(const nlohmann::json& request, const std::string& name) {
        for (const auto& h : request["headers"]) {
            const std::string n = h[0];
            if (strcasecmp(n.c_str(), name.c_str()) == 0) return h[1].get<std::string>();
        }
        return std::nullopt;
    }

    std::string Endpoint() const { return server_.BaseUrl() + "/api/"; }

    TestServer server_;
};

}  // namespace rt::test
