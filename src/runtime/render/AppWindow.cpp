/*
 * Opens an SDL window with a renderer and turns SDL's event queue into calls on the input system,
 * the screen size and the runtime's focus and pause state. Open builds window, SDL renderer and
 * SdlRenderer in that order, and the destructor takes them down in reverse. PumpEvents brings
 * mouse and finger positions into one space, drawable pixels with y up, before handing them on.
 * ApplyScreenSettings polls: it compares Screen's values with the ones last applied and calls SDL
 * only when they differ.
 */
#include "runtime/render/AppWindow.h"

#include "runtime/Runtime.h"

#include <SDL.h>

#include <cmath>

#include "runtime/Debug.h"
#include "runtime/input/Clipboard.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputSystem.h"
#include "runtime/input/SdlKeys.h"
#include "runtime/render/Screen.h"

namespace rt {

std::unique_ptr<AppWindow> AppWindow::Open(const std::string& title, int width, int height, bool vsync) {
    // Touch arrives as finger events; the mouse copies SDL would make of them would click twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The opposite direction is off too, so a mouse click does not also arrive as a finger event.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::LogWarning(std::string("Window: no display: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<AppWindow> w(new AppWindow());
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        Debug::LogWarning(std::string("Window: cannot open: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    w->sdlRenderer_ = SDL_CreateRenderer(w->window_, -1, flags);
    // The fallback does not ask for vertical sync. ApplyScreenSettings still tries to set it on
    // its first call, since appliedVSync_ starts at -1, a count Screen never holds.
    if (!w->sdlRenderer_) w->sdlRenderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->sdlRenderer_) {
        Debug::LogWarning(std::string("Window: no renderer: ") + SDL_GetError());
        return nullptr;  // the destructor closes the window
    }
    // The plain constructor borrows the SDL renderer; only CreateSoftware sets ownsRenderer_. The
    // window therefore destroys it itself.
    w->renderer_ = std::make_unique<SdlRenderer>(w->sdlRenderer_);
    // SDL 2 may start text input together with video. Stopping it here means text events come only
    // after SetTextInputActive(true).
    SDL_StopTextInput();
    Clipboard::UseSystemClipboard(true);
    // The app sees drawable pixels, not the requested size: a 540 x 960 window on a display with
    // density 2 reports 1080 x 1920.
    Screen::SetSize(w->drawableWidth(), w->drawableHeight());
    return w;
}

AppWindow::~AppWindow() {
    Clipboard::UseSystemClipboard(false);
    // Has to go first: its destructor destroys cached textures that belong to the SDL renderer.
    // Left to the member's own destruction, that would run after the SDL renderer is gone.
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

// Reads the renderer's output in pixels, which may exceed the window's size in window units; 0
// when SDL cannot tell.
int AppWindow::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    return w;
}

int AppWindow::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    return h;
}

void AppWindow::SetTextInputActive(bool on) {
    // Static and callable without a window: with no video subsystem the request is simply dropped.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on && !SDL_IsTextInputActive()) SDL_StartTextInput();
    if (!on && SDL_IsTextInputActive()) SDL_StopTextInput();
}

void AppWindow::ApplyScreenSettings() {
    if (appliedVSync_ != Screen::vSyncCount()) {
        appliedVSync_ = Screen::vSyncCount();
        SDL_RenderSetVSync(sdlRenderer_, appliedVSync_ > 0 ? 1 : 0);
    }
    // appliedSleep_ starts at 0, which is neither named timeout, so the first call also applies a
    // choice made before the window existed, when Screen could only record it.
    if (appliedSleep_ != Screen::sleepTimeout()) {
        appliedSleep_ = Screen::sleepTimeout();
        if (appliedSleep_ == SleepTimeout::NEVER_SLEEP) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }
}

bool AppWindow::PumpEvents() {
    SDL_Event e;
    int h = drawableHeight(), w = drawableWidth();
    // Window coordinates can differ from drawable pixels on high-density displays.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // A window of 540 x 960 with a 1080 x 1920 drawable gives sx = sy = 2, so a click at (100,
    // 200) becomes (200, 1920 - 400) = (200, 1520). A window size of 0 falls back to a factor of 1
    // instead of dividing by it.
    float sx = ww > 0 ? static_cast<float>(w) / ww : 1, sy = wh > 0 ? static_cast<float>(h) / wh : 1;
    auto toScreen = [&](int x, int y) { return Vector2{x * sx, h - y * sy}; };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: closeRequested_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    Screen::SetSize(drawableWidth(), drawableHeight());
                    // toScreen holds h by reference and the finger case reads both, so later
                    // events of the same batch already use the new size.
                    h = drawableHeight();
                    w = drawableWidth();
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    Input::Reset();  // keys released elsewhere would otherwise stay held
                    Runtime::SetApplicationFocus(false);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    Runtime::SetApplicationFocus(true);
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    // SDL also sends RESTORED when a maximised window returns to its normal size.
                    // The flag keeps that from resuming an app that was never paused.
                    minimized_ = true;
                    Runtime::SetApplicationPause(true);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimized_) {
                    minimized_ = false;
                    Runtime::SetApplicationPause(false);
                }
                break;
            case SDL_KEYDOWN: InputSystem::KeyDown(KeyFromSdl(e.key.keysym.sym), e.key.repeat != 0); break;
            case SDL_KEYUP: InputSystem::KeyUp(KeyFromSdl(e.key.keysym.sym)); break;
            case SDL_TEXTINPUT: InputSystem::Text(e.text.text); break;
            case SDL_MOUSEMOTION: InputSystem::PointerMove(toScreen(e.motion.x, e.motion.y)); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Left is 0, right is 1; the middle button and any extra ones all count as 2.
                int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                Vector2 p = toScreen(e.button.x, e.button.y);
                if (e.type == SDL_MOUSEBUTTONDOWN) InputSystem::PointerDown(p, button);
                else InputSystem::PointerUp(p, button);
                break;
            }
            case SDL_MOUSEWHEEL: {
                // The position is asked for separately, in window units like the other mouse
                // events, so it takes the same conversion.
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                InputSystem::Wheel(toScreen(mx, my), {e.wheel.preciseX, e.wheel.preciseY});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // Finger positions are fractions of the window with y down, so they scale by the
                // drawable size directly: (0.25, 0.1) on 1080 x 1920 becomes (270, 1728). A touch
                // acts as button 0.
                Vector2 p{e.tfinger.x * w, (1 - e.tfinger.y) * h};
                if (e.type == SDL_FINGERDOWN) InputSystem::PointerDown(p, 0);
                else if (e.type == SDL_FINGERUP) InputSystem::PointerUp(p, 0);
                else InputSystem::PointerMove(p);
                break;
            }
            // SDL reports buttons and axes only for controllers that have been opened. Those
            // already plugged in at start are announced by this event as well.
            case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); break;
            case SDL_CONTROLLERBUTTONDOWN:
                InputSystem::KeyDown(KeyFromGamepadButton(static_cast<SDL_GameControllerButton>(e.cbutton.button)));
                break;
            case SDL_CONTROLLERAXISMOTION: {
                // Other axes, such as the right stick and the triggers, are ignored.
                int axis = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY ? 1 : -1;
                if (axis < 0) break;
                // Scales the raw value to about -1..1. A push to 20000 (0.61) presses the key,
                // easing back to 12000 (0.37) keeps whatever was held, and 9000 (0.27) releases
                // it. SDL's vertical axis is positive downwards, hence DOWN for positive values.
                float v = e.caxis.value / 32767.0f;
                KeyCode want = KeyCode::NONE;
                // Press past half way, release near the centre, so a shaky stick does not repeat.
                if (v > 0.5f) want = axis == 0 ? KeyCode::GAMEPAD_DPAD_RIGHT : KeyCode::GAMEPAD_DPAD_DOWN;
                else if (v < -0.5f) want = axis == 0 ? KeyCode::GAMEPAD_DPAD_LEFT : KeyCode::GAMEPAD_DPAD_UP;
                else if (std::fabs(v) > 0.3f) want = stickKey_[axis];
                if (want != stickKey_[axis]) {
                    // The old key goes up before the new one goes down, so a flick from left to
                    // right never holds both directions.
                    if (stickKey_[axis] != KeyCode::NONE) InputSystem::KeyUp(stickKey_[axis]);
                    stickKey_[axis] = want;
                    if (want != KeyCode::NONE) InputSystem::KeyDown(want);
                }
                break;
            }
            case SDL_CONTROLLERBUTTONUP:
                InputSystem::KeyUp(KeyFromGamepadButton(static_cast<SDL_GameControllerButton>(e.cbutton.button)));
                break;
            default: break;
        }
    }
    return !closeRequested_;
}

}  // namespace rt
