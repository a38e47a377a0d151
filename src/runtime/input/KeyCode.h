// Keys and buttons that the app reads, whatever device they come from.
#pragma once

#include <cstdint>

namespace rt {

enum class KeyCode : uint16_t {
    NONE = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    ALPHA0, ALPHA1, ALPHA2, ALPHA3, ALPHA4, ALPHA5, ALPHA6, ALPHA7, ALPHA8, ALPHA9,
    RETURN, KEYPAD_ENTER, ESCAPE, BACKSPACE, TAB, SPACE, DELETE,
    UP_ARROW, DOWN_ARROW, LEFT_ARROW, RIGHT_ARROW, HOME, END, PAGE_UP, PAGE_DOWN,
    LEFT_SHIFT, RIGHT_SHIFT, LEFT_CONTROL, RIGHT_CONTROL, LEFT_ALT, RIGHT_ALT,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    MENU,
    // The phone's or remote's back key.
    BACK,
    // Gamepad: face buttons (south, east, west, north), shoulder buttons, start and select.
    GAMEPAD_SOUTH, GAMEPAD_EAST, GAMEPAD_WEST, GAMEPAD_NORTH,
    GAMEPAD_LEFT_SHOULDER, GAMEPAD_RIGHT_SHOULDER, GAMEPAD_START, GAMEPAD_SELECT,
    GAMEPAD_DPAD_UP, GAMEPAD_DPAD_DOWN, GAMEPAD_DPAD_LEFT, GAMEPAD_DPAD_RIGHT,
    // Pointer buttons, so one table covers them too.
    MOUSE0, MOUSE1, MOUSE2,
    COUNT
};

}  // namespace rt
