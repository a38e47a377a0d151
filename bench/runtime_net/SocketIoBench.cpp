// Emit-to-acknowledgement round trips against the local socket.io server: our client (the ack
// delivered on the main thread through the frame loop, as the game sees it) beside the reference
// Node client doing the same against the same server.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "runtime/Runtime.h"
#include "runtime/net/SocketIoClient.h"
#include "support/TestServer.h"

namespace {

rt::test::TestServer& Server() {
    static rt::test::TestServer* server = [] {
        auto* s = new rt::test::TestServer();
        const std::string error = s->Start();
        if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
        return s;
    }();
    return *server;
}

void BM_SocketIoEmitAck(benchmark::State& state) {
    rt::Runtime::Reset();
    rt::SocketIoOptions options;
    options.auth = [] { return nlohmann::json{{"authToken", "bench"}}; };
    rt::SocketIoClient client(Server().SocketUrl(), options);
    client.Open();
    for (int i = 0; i < 2000000 && !client.IsConnected(); ++i) rt::Runtime::Step();
    if (!client.IsConnected()) {
        state.SkipWithError("not connected");
        return;
    }
    const nlohmann::json args = nlohmann::json::array({R"({"n":1})"});
    auto roundTrip = [&] {
        bool acked = false;
        client.Emit("bench", args, [&](bool, const nlohmann::json&) { acked = true; });
        while (!acked) rt::Runtime::Step();
    };
    for (int i = 0; i < 200; ++i) roundTrip();  // warm-up, as the reference does
    for (auto _ : state) roundTrip();
    client.Close();
    rt::Runtime::Shutdown();
}
BENCHMARK(BM_SocketIoEmitAck)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The reference: Node's socket.io-client, awaiting each acknowledgement before the next emit.
void BM_SocketIoEmitAck_NodeClient(benchmark::State& state) {
    const int rounds = 5000;
    const std::string cmd = "node " + std::string(CHESSAPP_SOURCE_DIR) + "/tests/server/bench/emit_ack.js " +
                            Server().SocketUrl() + " " + std::to_string(rounds);
    for (auto _ : state) {
        FILE* p = popen(cmd.c_str(), "r");
        double ns = -1;
        char line[256];
        while (p && std::fgets(line, sizeof line, p))
            if (std::sscanf(line, "ROUNDTRIP_NS %lf", &ns) == 1) break;
        if (p) pclose(p);
        if (ns <= 0) {
            state.SkipWithError("reference client failed");
            return;
        }
        state.SetIterationTime(ns * 1e-9);
    }
}
BENCHMARK(BM_SocketIoEmitAck_NodeClient)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
