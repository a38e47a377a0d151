// Players of online games against the local test server over TLS: the test's own copy of the app
// and peers in processes of their own, each with its data directory and guest account.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Players.h"
#include "support/TestServer.h"

namespace e2e {

class OnlineFixture : public ::testing::Test {
protected:
    static const rt::test::TestCertificate& Certificate() {
        static rt::test::TestCertificate certificate;
        return certificate;
    }

    void SetUp() override {
        ASSERT_TRUE(Certificate().ok()) << "openssl could not make a test certificate";
        rt::test::TestServerOptions options = ServerOptions();
        options.certificate = &Certificate();
        ASSERT_EQ(server_.Start(options), "");
        root_ = rt::test::MakeTempDir("chessapp-e2e");
        ASSERT_FALSE(root_.empty());
        const std::string base = server_.BaseUrl();
        // What the local-server script gives the app, inherited by the peers.
        setenv("CHESSAPP_ENDPOINT_API_PROD", (base + "/api/").c_str(), 1);
        setenv(rt::DeploymentSettings::EnvironmentName("endpointApiV6Prod").c_str(), (base + "/api/v6/").c_str(), 1);
        setenv("CHESSAPP_REMOTE_CONFIG_JSON_URL_PROD", (base + "/content/rc-prod.json").c_str(), 1);
        setenv("CHESSAPP_PRODUCT_DOMAIN", "127.0.0.1", 1);
        setenv("CHESSAPP_CA_FILE", Certificate().CertFile().c_str(), 1);
    }

    // A test whose server stalls overrides this with short pings, so the clients notice soon.
    virtual rt::test::TestServerOptions ServerOptions() { return {}; }

    void TearDown() override {
        if (HasFailure())
            for (auto& p : peers_) std::cerr << "---- log of " << p->Name() << " ----\n" << p->LogTail() << "\n";
        peers_.clear();
        me_.reset();
        server_.Stop();
        for (const char* key : {"CHESSAPP_ENDPOINT_API_PROD", "CHESSAPP_ENDPOINT_API_V6PROD",
                                "CHESSAPP_REMOTE_CONFIG_JSON_URL_PROD", "CHESSAPP_PRODUCT_DOMAIN", "CHESSAPP_CA_FILE"})
            unsetenv(key);
        std::error_code ec;
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }

    // The test's own copy of the app.
    LocalPlayer& Me(int width = 1080, int height = 1920) {
        if (!me_) {
            std::filesystem::create_directories(root_ + "/me");
            me_ = std::make_unique<LocalPlayer>("me", AppConfig{root_ + "/me", Certificate().CertFile(), width, height});
        }
        return *me_;
    }
    // A peer process of that name.
    PeerPlayer& Peer(const std::string& name, int width = 1080, int height = 1920) {
        std::filesystem::create_directories(root_ + "/" + name);
        peers_.push_back(std::make_unique<PeerPlayer>(name, root_ + "/" + name, Certificate().CertFile(), width, height));
        EXPECT_TRUE(peers_.back()->Started());
        return *peers_.back();
    }

    // Runs our frames until the condition holds (false after realMs of real time).
    bool Until(const std::function<bool()>& condition, int realMs = 15000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        for (;;) {
            if (condition()) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            if (me_) me_->Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Until the player's value reads as given; the last value read in the failure.
    ::testing::AssertionResult UntilValue(Player& p, const std::string& what, const std::string& expected, int realMs = 15000) {
        std::string last;
        if (Until([&] { return (last = p.Get(what)) == expected; }, realMs)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << p.Name() << ": " << what << " reads \"" << last << "\", not \"" << expected << "\"";
    }
    // Runs the command, failing the test with the player's answer when it is refused.
    std::string Do(Player& p, const std::string& command) {
        Reply r = p.Do(command);
        EXPECT_TRUE(r.ok) << p.Name() << ": " << command << ": " << r.text;
        return r.text;
    }
    // Until the command is accepted (the control is shown).
    ::testing::AssertionResult UntilDone(Player& p, const std::string& command, int realMs = 15000) {
        Reply r;
        if (Until([&] { return (r = p.Do(command)).ok; }, realMs)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << p.Name() << ": " << command << ": " << r.text;
    }

    // A click once nothing moves on the player's screen (a page sliding in takes no clicks yet),
    // then until the screen is still again.
    ::testing::AssertionResult Click(Player& p, const std::string& path, int realMs = 15000) {
        auto still = UntilValue(p, "animations", "0", realMs);
        if (!still) return still;
        auto done = UntilDone(p, "click " + path, realMs);
        if (!done) return done;
        return UntilValue(p, "animations", "0", realMs);
    }

    rt::test::TestServer server_;
    std::string root_;
    std::unique_ptr<LocalPlayer> me_;
    std::vector<std::unique_ptr<PeerPlayer>> peers_;
};

}  // namespace e2e
