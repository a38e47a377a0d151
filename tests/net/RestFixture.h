// The REST clients' tests: the local server over TLS (the server clients' fixture) with the API
// password and the product domain set, frames that take no manual time for timing checks, and
// helpers over the requests the server recorded.
#pragma once

#include <stdlib.h>
#include <strings.h>

#include <memory>
#include <optional>
#include <string>

#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/RemoteConfig.h"
#include "net/APIv3.h"
#include "runtime/CrashReporter.h"
#include "runtime/DeploymentSettings.h"
#include "runtime/RuntimeAccess.h"
#include "runtime/net/NetSettings.h"
#include "support/ApiServerFixture.h"

namespace apitest {

using Json = nlohmann::json;

inline constexpr const char* kApiPassword = "t3stpass9z";

inline std::optional<std::string> Header(const Json& request, const std::string& name) {
    for (const auto& h : request["headers"]) {
        std::string n = h[0];
        if (strcasecmp(n.c_str(), name.c_str()) == 0) return h[1].get<std::string>();
    }
    return std::nullopt;
}

class RestFixture : public rt::test::ApiServerFixture {
protected:
    void SetUp() override {
        // Before the server starts: it checks "pass" against the same setting.
        setenv("CHESSAPP_API_PASSWORD", kApiPassword, 1);
        setenv("CHESSAPP_PRODUCT_DOMAIN", "127.0.0.1", 1);
        rt::DeploymentSettings::Reload();
        rt::CrashReporter::Clear();
        ApiServerFixture::SetUp();
    }
    void TearDown() override {
        ApiServerFixture::TearDown();
        unsetenv("CHESSAPP_API_PASSWORD");
        unsetenv("CHESSAPP_PRODUCT_DOMAIN");
        rt::DeploymentSettings::Reload();
        rt::CrashReporter::Clear();
    }

    // Frames that take no time on the manual clock, with real time between them for the I/O
    // thread, until the condition holds; false after realMs. Timing tests wait with this.
    bool AwaitStill(const std::function<bool()>& condition, int realMs = 5000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        for (;;) {
            if (condition()) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            rt::RuntimeAccess::RunFrame(0);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    void PumpStill(int realMs) {
        AwaitStill([] { return false; }, realMs);
    }
    // Runs an operation that retries every delayMs to its end: each request must go out exactly
    // delayMs after the answer to the previous one on the manual clock. The number of requests.
    template <class T>
    size_t RunRetries(rt::Task<T>& task, const std::string& urlPart, int delayMs, size_t maxRequests = 12) {
        size_t sent = 0;
        while (sent < maxRequests) {
            EXPECT_TRUE(AwaitStill([&] { return RequestsTo(urlPart).size() > sent || task.IsCompleted(); }));
            sent = RequestsTo(urlPart).size();
            // The answer reaches the client, which either ends or starts its wait.
            PumpStill(30);
            if (task.IsCompleted()) break;
            Advance(delayMs - 1);
            PumpStill(30);
            EXPECT_EQ(RequestsTo(urlPart).size(), sent) << "a retry before " << delayMs << " ms";
            if (RequestsTo(urlPart).size() != sent) break;
            Advance(1);
        }
        EXPECT_TRUE(AwaitStill([&] { return task.IsCompleted(); }));
        return RequestsTo(urlPart).size();
    }

    // Recorded requests whose URL contains the text.
    Json RequestsTo(const std::string& part) {
        Json out = Json::array();
        for (const auto& r : server_.Requests())
            if (r["url"].get<std::string>().find(part) != std::string::npos) out.push_back(r);
        return out;
    }
    // The next `count` requests to the route pattern fail with the status (and body).
    void FailNext(const std::string& route, int count, int status = 503, const std::string& body = "") {
        server_.Control("POST", "/rest/fail", {{"route", route}, {"count", count}, {"status", status}, {"body", body}});
    }
    std::string Base() const { return server_.BaseUrl(); }

    // No log line holds the API password or the token.
    void ExpectNothingSecretLogged(const std::string& token = "") {
        for (const auto& e : Logged()) {
            EXPECT_EQ(e.message.find(kApiPassword), std::string::npos) << e.message;
            if (!token.empty()) {
                EXPECT_EQ(e.message.find(token), std::string::npos) << e.message;
            }
        }
    }

};

}  // namespace apitest
