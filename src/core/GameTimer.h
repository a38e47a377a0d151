// The chess clock of the game on the board: seconds left for each side, whose clock runs, and
// one time-up call when the running clock reaches zero. The play scene advances it every frame.
#pragma once

#include "core/GameData_Types.h"

#include <functional>
#include <string>

class GameTimer {
public:
    using OnTimeIsUpDelegate = std::function<void(PieceColors whoseTimeIsUp)>;

    // White to move, stopped, no time-up yet; both clocks set and shown (White first).
    static void Init(float whiteSeconds, float blackSeconds, OnTimeIsUpDelegate _onTimeIsUp);
    // Stores the value and shows it on that side's player panel.
    static void SetWhiteSecondsRemaining(float seconds);
    static void SetBlackSecondsRemaining(float seconds);
    static float GetWhiteSecondsRemaining();
    static float GetBlackSecondsRemaining();
    static void SetIsWhiteTurn(bool white);
    static void Start();
    static void Stop();
    // Runs the clock of the side to move down by the frame time; once per frame.
    static void UpdateTime();
    static bool DidSomeoneRunOutOfTime();
    // "mm:ss", minutes not limited to two digits.
    static std::string SecondsToTimeString(float totalSeconds);

    GameTimer() = delete;
};
