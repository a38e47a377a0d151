// The desktop window: SDL video, its renderer and the event pump that feeds the input system.
#pragma once

#include <memory>
#include <string>

#include "runtime/input/KeyCode.h"
#include "runtime/render/SdlRenderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace rt {

class AppWindow {
public:
    // None when there is no display to open a window on.
    static std::unique_ptr<AppWindow> Open(const std::string& title, int width, int height, bool vsync);
    ~AppWindow();
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    // Hands every pending event to the input system and the screen; false once the window was closed.
    bool PumpEvents();
    bool closeRequested() const { return closeRequested_; }
    void RequestClose() { closeRequested_ = true; }

    // Follows the screen's vertical-sync and sleep settings, which the game may change at any time.
    void ApplyScreenSettings();

    SdlRenderer& renderer() { return *renderer_; }
    SDL_Window* window() const { return window_; }
    int drawableWidth() const;
    int drawableHeight() const;
    // Starts or stops the platform's text entry (and its input method) for a focused text field.
    static void SetTextInputActive(bool on);

private:
    AppWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    bool closeRequested_ = false;
    bool minimized_ = false;  // the background lasts until the window is restored
    int appliedVSync_ = -1;
    // The left stick acts as the d-pad: the key it holds down on each axis, if any.
    KeyCode stickKey_[2] = {KeyCode::NONE, KeyCode::NONE};
    int appliedSleep_ = 0;
};

}  // namespace rt
