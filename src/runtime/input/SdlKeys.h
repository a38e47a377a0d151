// Translation of SDL's key and gamepad codes into the app's key codes.
#pragma once

#include <SDL.h>

#include "runtime/input/KeyCode.h"

namespace rt {

KeyCode KeyFromSdl(SDL_Keycode key);
KeyCode KeyFromGamepadButton(SDL_GameControllerButton button);

}  // namespace rt
