/*
 * Turns SDL key and gamepad codes into KeyCode values, by offset for runs of consecutive codes and
 * by a switch for the rest. Both functions are stateless, and a code without a counterpart gives
 * NONE, which InputSystem ignores.
 */
#include "runtime/input/SdlKeys.h"

namespace rt {

KeyCode KeyFromSdl(SDL_Keycode key) {
    // Both sides list the letters in order, so SDLK_c lies 2 above SDLK_a and becomes A + 2, which
    // is C. Inserting anything between A and Z in KeyCode would break this.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    // The digits start at zero on both sides: SDLK_7 gives ALPHA0 + 7, which is ALPHA7.
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::ALPHA0) + (key - SDLK_0));
    // SDLK_F5 gives F1 + 4, which is F5. SDL numbers F13 and up in a separate run, so they end as
    // NONE.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_RETURN: return KeyCode::RETURN;
        // Kept apart from RETURN so that ControlPath can tell the two keys apart; both drive
        // "Submit".
        case SDLK_KP_ENTER: return KeyCode::KEYPAD_ENTER;
        case SDLK_ESCAPE: return KeyCode::ESCAPE;
        case SDLK_BACKSPACE: return KeyCode::BACKSPACE;
        case SDLK_TAB: return KeyCode::TAB;
        case SDLK_SPACE: return KeyCode::SPACE;
        case SDLK_DELETE: return KeyCode::DELETE;
        case SDLK_UP: return KeyCode::UP_ARROW;
        case SDLK_DOWN: return KeyCode::DOWN_ARROW;
        case SDLK_LEFT: return KeyCode::LEFT_ARROW;
        case SDLK_RIGHT: return KeyCode::RIGHT_ARROW;
        case SDLK_HOME: return KeyCode::HOME;
        case SDLK_END: return KeyCode::END;
        case SDLK_PAGEUP: return KeyCode::PAGE_UP;
        case SDLK_PAGEDOWN: return KeyCode::PAGE_DOWN;
        case SDLK_LSHIFT: return KeyCode::LEFT_SHIFT;
        case SDLK_RSHIFT: return KeyCode::RIGHT_SHIFT;
        case SDLK_LCTRL: return KeyCode::LEFT_CONTROL;
        case SDLK_RCTRL: return KeyCode::RIGHT_CONTROL;
        case SDLK_LALT: return KeyCode::LEFT_ALT;
        case SDLK_RALT: return KeyCode::RIGHT_ALT;
        case SDLK_MENU: return KeyCode::MENU;
        // SDL reports the Android back button with this code, and ActionForKey turns it into
        // "Cancel".
        case SDLK_AC_BACK: return KeyCode::BACK;
        default: return KeyCode::NONE;
    }
}

// A, B, X and Y are taken by position as the bottom, right, left and top buttons, hence south,
// east, west and north.
KeyCode KeyFromGamepadButton(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::GAMEPAD_SOUTH;
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::GAMEPAD_EAST;
        case SDL_CONTROLLER_BUTTON_X: return KeyCode::GAMEPAD_WEST;
        case SDL_CONTROLLER_BUTTON_Y: return KeyCode::GAMEPAD_NORTH;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::GAMEPAD_LEFT_SHOULDER;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::GAMEPAD_RIGHT_SHOULDER;
        case SDL_CONTROLLER_BUTTON_START: return KeyCode::GAMEPAD_START;
        // This is the pad's select button, not the phone's back key, so it must not become
        // KeyCode::BACK, which would cancel.
        case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::GAMEPAD_SELECT;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::GAMEPAD_DPAD_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::GAMEPAD_DPAD_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::GAMEPAD_DPAD_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::GAMEPAD_DPAD_RIGHT;
        default: return KeyCode::NONE;
    }
}

}  // namespace rt
