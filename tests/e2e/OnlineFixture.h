// Players of online games against the local test server over TLS: the test's own copy of the app
// and peers in processes of their own, each with its data directory and guest account.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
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

    // A click once the object has stood still for 150 ms of the player's clock (a page or a
    // dialog sliding in takes no clicks yet).
    ::testing::AssertionResult Click(Player& p, const std::string& path, int realMs = 15000) {
        std::string place, last;
        double since = -1;
        Reply r;
        const bool still = Until([&] {
            r = p.Do("where " + path);
            if (!r.ok) return false;
            std::istringstream in(r.text);
            int x = 0, y = 0;
            double t = 0;
            in >> x >> y >> t;
            place = std::to_string(x) + " " + std::to_string(y);
            if (place != last || since < 0) {
                last = place;
                since = t;
            }
            return t - since >= 0.15;
        }, realMs);
        if (!still) return ::testing::AssertionFailure() << p.Name() << ": " << path << " never stood still: " << r.text;
        r = p.Do("click " + path);
        if (!r.ok) return ::testing::AssertionFailure() << p.Name() << ": click " << path << ": " << r.text;
        return ::testing::AssertionSuccess();
    }
    // A click that opens something: clicked again while what it opens has not come within 3 s
    // (a click on a menu still under its start curtain is lost).
    ::testing::AssertionResult ClickTo(Player& p, const std::string& path, const std::string& opens, int realMs = 20000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        std::string why;
        while (std::chrono::steady_clock::now() < deadline) {
            if (p.Do("where " + opens).ok) return ::testing::AssertionSuccess();
            auto clicked = Click(p, path, 5000);
            if (!clicked) {
                why = clicked.message();
                continue;
            }
            if (Until([&] { return p.Do("where " + opens).ok; }, 3000)) return ::testing::AssertionSuccess();
            why = opens + " did not open";
        }
        return ::testing::AssertionFailure() << p.Name() << ": " << path << ": " << why;
    }

    rt::test::TestServer server_;
    std::string root_;
    std::unique_ptr<LocalPlayer> me_;
    std::vector<std::unique_ptr<PeerPlayer>> peers_;
};

}  // namespace e2e
