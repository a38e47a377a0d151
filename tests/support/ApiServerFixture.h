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
#include "runtime/RuntimeAccess.h"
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

    // Like Await, but the frames take no time: the manual clock stands still while replies
    // arrive, so a test moves it only with Advance.
    bool AwaitFrozen(const std::function<bool()>& condition, int realMs = 15000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        for (;;) {
            if (condition()) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            RuntimeAccess::RunFrame(0);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    template <class T>
    T WaitFrozen(Task<T> task, int realMs = 15000) {
        EXPECT_TRUE(AwaitFrozen([&] { return task.IsCompleted(); }, realMs)) << "the task did not complete";
        return task.IsCompleted() ? task.Result() : T{};
    }

    struct RawReply {
        long status = 0;
        std::vector<std::pair<std::string, std::string>> headers;
        nlohmann::json body;  // discarded when not JSON
    };
    // A request of another client, straight to the server (blocking; call between frames):
    // the path is appended to "/api", with "Authorization: Bearer <token>" when a token is given.
    RawReply RawRequest(const std::string& method, const std::string& path, const std::string& token = "",
                        const std::string& body = "", const std::string& contentType = "application/x-www-form-urlencoded") {
        RawReply reply;
        CURL* e = curl_easy_init();
        const std::string url = server_.BaseUrl() + "/api" + path;
        std::string response;
        curl_slist* headers = nullptr;
        if (!token.empty()) headers = curl_slist_append(headers, ("Authorization: Bearer " + token).c_str());
        if (!body.empty()) headers = curl_slist_append(headers, ("Content-Type: " + contentType).c_str());
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
        curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, 5000L);
        curl_easy_setopt(e, CURLOPT_CAINFO, Certificate().CertFile().c_str());
        if (method != "GET") curl_easy_setopt(e, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, +[](char* d, size_t s, size_t n, void* u) {
            static_cast<std::string*>(u)->append(d, s * n);
            return s * n;
        });
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &response);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, +[](char* d, size_t s, size_t n, void* u) {
            std::string line(d, s * n);
            auto colon = line.find(':');
            if (colon != std::string::npos) {
                std::string value = line.substr(colon + 1);
                while (!value.empty() && (value.front() == ' ')) value.erase(0, 1);
                while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
                static_cast<RawReply*>(u)->headers.emplace_back(line.substr(0, colon), value);
            }
            return s * n;
        });
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &reply);
        if (curl_easy_perform(e) == CURLE_OK) curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &reply.status);
        curl_slist_free_all(headers);
        curl_easy_cleanup(e);
        reply.body = nlohmann::json::parse(response, nullptr, false);
        return reply;
    }

    // A new account on the server, signed in elsewhere: its id and a token of its own.
    nlohmann::json SeedAccount(const nlohmann::json& account) { return server_.Control("POST", "/accounts/seed", account); }

    TestServer server_;
};

// The same server for a scene fixture: started once per suite (tests reset its state), so the
// scene's own set-up stays per test. Base needs Advance(ms) on the manual clock.
inline const TestCertificate& SuiteCertificate() {
    static TestCertificate certificate;
    return certificate;
}

template <class Base>
class SuiteServerFixture : public Base {
protected:
    static void SetUpTestSuite() {
        server_ = new TestServer();
        TestServerOptions options;
        options.certificate = &SuiteCertificate();
        startError_ = server_->Start(options);
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        Base::SetUp();
        ASSERT_EQ(startError_, "");
        server_->Reset();
        NetSettings::SetCaFile(SuiteCertificate().CertFile());
        setenv(DeploymentSettings::EnvironmentName("endpointApiProd").c_str(), (server_->BaseUrl() + "/api/").c_str(), 1);
        DeploymentSettings::Reload();
        RemoteConfig::SetUsesProdJSON(true);
        RemoteConfig::Init();
    }
    void TearDown() override {
        unsetenv(DeploymentSettings::EnvironmentName("endpointApiProd").c_str());
        DeploymentSettings::Reload();
        RemoteConfig::Init();
        NetSettings::SetCaFile("");
        Base::TearDown();
    }
    // Frames with a little real time for the I/O thread.
    bool AwaitReal(const std::function<bool()>& condition, int realMs = 15000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            Runtime::WaitForWorkers();
            this->Advance(5);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }

    static inline TestServer* server_ = nullptr;
    static inline std::string startError_;
};

}  // namespace rt::test
