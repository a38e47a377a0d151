// The one-line status bar of a scene: a short text on a strip that fades in, stays until it is
// replaced, hidden or its own timer runs out, and fades out. Each scene holds one per
// orientation layer; the static Show and Hide act on both copies of whichever scene is loaded,
// and may be called from any thread (the whole call is queued to the main thread).
#pragma once

#include "core/Game.h"
#include "runtime/Cancellation.h"
#include "runtime/Component.h"
#include "runtime/Object.h"
#include "runtime/Task.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Geometry.h"
#include "runtime/ui/Label.h"

#include <cstdint>
#include <optional>
#include <string>

class Snackbar : public rt::Behaviour {
public:
    static constexpr rt::Color TEXT_COLOR_WHITE{0.7764706f, 0.7568628f, 0.7215686f, 1};
    static constexpr rt::Color TEXT_COLOR_YELLOW{1, 0.71f, 0, 1};
    static constexpr float FADE_SECONDS = 0.1f;

    // hideAfterMS > 0 hides the message after that long; 0 or less keeps it until replaced or hidden.
    static void Show(const std::string& text, std::optional<rt::Color> color = std::nullopt,
                     std::optional<std::string> tag = std::nullopt, int hideAfterMS = 0);
    // With a tag, only a copy whose message carries exactly that tag is hidden.
    static void Hide(std::optional<std::string> onlyIfTagEquals = std::nullopt);

    // Builds a bar at the bottom of a layer (the object carries the Snackbar, not yet initialised).
    static Snackbar* Create(rt::SceneObject* layer, Game::DeviceOrientation orientation);

    // Prepares this copy, hidden; each scene calls it on both copies when it starts.
    void Init();
    // One copy, on the main thread.
    void ShowOnThisCopy(const std::string& text, std::optional<rt::Color> color, std::optional<std::string> tag,
                        int hideAfterMS);
    void HideOnThisCopy(const std::optional<std::string>& onlyIfTagEquals);

    bool IsInitialized() const { return initialized_; }
    const std::optional<std::string>& CurrentlyShownMessageTag() const { return currentlyShownMessageTag; }
    rt::Label* GetText() const { return textComponent.Get(); }
    // Visible or fading in (the bar's object is active).
    bool IsVisible() const;

    rt::Handle<rt::CanvasGroup> container;
    rt::Handle<rt::SceneObject> backgroundComponent;
    rt::Handle<rt::Label> textComponent;
    std::optional<std::string> currentlyShownMessageTag;
    std::optional<rt::CancellationTokenSource> hideTimeoutCTS;

private:
    rt::Task<> HideAfter(int ms, std::uint64_t messageId, rt::CancellationToken token);
    bool initialized_ = false;
    // Bumped by every Show: a timer hides only the message it was started for.
    std::uint64_t messageId_ = 0;
};
