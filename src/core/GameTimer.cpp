// Game clocks driven by the frame time, so they follow the time scale and the manual clock.
#include "core/GameTimer.h"

#include "core/GameData.h"
#include "core/SceneHandler.h"
#include "runtime/Debug.h"
#include "runtime/Runtime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

GameTimer::OnTimeIsUpDelegate onTimeIsUp;
float whiteSecondsRemaining = 0;
float blackSecondsRemaining = 0;
bool isWhiteTurn = true;
bool isStarted = false;
bool didSomeoneRunOutOfTime = false;
// Seconds since the shown value was last refreshed.
float elapsed = 0;

void Show(PieceColors color, float seconds) {
    if (IScenePlay* scene = SceneHandler::GetScenePlay())
        scene->SetTimer(color, GameTimer::SecondsToTimeString(seconds));
}

std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

void GameTimer::Init(float whiteSeconds, float blackSeconds, OnTimeIsUpDelegate _onTimeIsUp) {
    isWhiteTurn = true;
    isStarted = false;
    didSomeoneRunOutOfTime = false;
    onTimeIsUp = std::move(_onTimeIsUp);
    SetWhiteSecondsRemaining(whiteSeconds);
    SetBlackSecondsRemaining(blackSeconds);
}

void GameTimer::SetWhiteSecondsRemaining(float seconds) {
    whiteSecondsRemaining = seconds;
    Show(PieceColors::WHITE, seconds);
}

void GameTimer::SetBlackSecondsRemaining(float seconds) {
    blackSecondsRemaining = seconds;
    Show(PieceColors::BLACK, seconds);
}

float GameTimer::GetWhiteSecondsRemaining() { return whiteSecondsRemaining; }

float GameTimer::GetBlackSecondsRemaining() { return blackSecondsRemaining; }

void GameTimer::SetIsWhiteTurn(bool white) {
    if (white == isWhiteTurn) {
        rt::Debug::Log(std::string("GameTimer.SetTurn() called setting the same turn: ") +
                       (isWhiteTurn ? "True" : "False") + " == " + (white ? "True" : "False"));
        return;
    }
    isWhiteTurn = white;
}

void GameTimer::Start() { isStarted = true; }

void GameTimer::Stop() { isStarted = false; }

void GameTimer::UpdateTime() {
    if (!isStarted) return;
    const float dt = rt::Runtime::DeltaTime();
    elapsed += dt;

    const PieceColors running = isWhiteTurn ? PieceColors::WHITE : PieceColors::BLACK;
    float& clock = isWhiteTurn ? whiteSecondsRemaining : blackSecondsRemaining;
    // A clock that stands at zero already (no clock for this side, or set so from outside)
    // is not run down and raises nothing.
    if (clock <= 0) return;
    clock = std::max(0.0f, clock - dt);

    if (clock == 0) {
        // Only the side whose clock ran out loses, whatever the idle clock reads.
        didSomeoneRunOutOfTime = true;
        isStarted = false;
        elapsed = 0;
        Show(running, 0);
        if (onTimeIsUp) onTimeIsUp(running);
        return;
    }
    if (elapsed >= 1) {
        Show(running, clock);
        elapsed = 0;
    }
}

bool GameTimer::DidSomeoneRunOutOfTime() { return didSomeoneRunOutOfTime; }

std::string GameTimer::SecondsToTimeString(float totalSeconds) {
    if (!(totalSeconds >= 0)) {
        rt::Debug::LogError("GameTimer: SecondsToTimeString < 0: " + FloatText(totalSeconds) +
                            ", gameUUID:" + GameData::GetGameUUID().value_or(""));
        totalSeconds = 0;
    }
    // Doubles: a float's whole range divides and prints without overflowing an integer.
    const double total = std::isfinite(totalSeconds) ? static_cast<double>(totalSeconds) : 0.0;
    const double minutes = std::floor(total / 60);
    const double seconds = std::floor(total) - minutes * 60;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%.0f:%s%.0f", minutes < 10 ? "0" : "", minutes,
                  seconds < 10 ? "0" : "", seconds);
    return buffer;
}
