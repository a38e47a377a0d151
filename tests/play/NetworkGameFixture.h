// A running network game "g1" in the real play scene, the sockets and the server calls stood in.
#pragma once

#include "PlayFixture.h"

#include <functional>
#include <optional>
#include <string>

namespace playtest {

class NetworkGameFixture : public PlayFixture {
protected:
    // A one-screen start turned into a running network game with five-minute clocks.
    void StartNetworkGame(PieceColors ours, std::optional<std::string> fen = std::nullopt) {
        StartOneScreen(fen, 300);
        auto& f = GameData::fields();
        f.gameType = GameTypes::PLAYER_VS_PLAYER_NETWORK;
        f.isNetworkGame = true;
        f.ourColor = ours;
        f.gameUUID = "g1";
    }
    // A shorter default wait: several tests assert that something does not happen.
    bool AdvanceUntil(const std::function<bool()>& condition, int maxMs = 5000) {
        return PlayFixture::AdvanceUntil(condition, maxMs);
    }
    void Settle(int ms = 1000) {
        for (int t = 0; t < ms; t += 10) {
            rt::Runtime::WaitForWorkers();
            Advance(10);
        }
    }
};

}  // namespace playtest
