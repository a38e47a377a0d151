// A small label attached to a control: in arrow-key mode it fades in when its control becomes
// the selection and fades out after hideAfterMS or when the selection moves away; it shows once
// per selection of its control.
#pragma once

#include "runtime/Component.h"
#include "runtime/Object.h"
#include "runtime/Routine.h"

#include <string>

namespace rt {
class CanvasGroup;
class SceneObject;
}  // namespace rt

class Tooltip : public rt::Behaviour {
public:
    static constexpr float FADE_IN_SECONDS = 0.2f;
    static constexpr float FADE_OUT_SECONDS = 0.15f;

    int hideAfterMS = 2000;
    rt::Handle<rt::CanvasGroup> canvasGroup;
    rt::Handle<rt::SceneObject> background;
    bool isShown = false;
    bool showTooltipOnceObjectGetsSelected = true;

    // A tooltip under the control, above it on screen, with its text; hidden until selected.
    static Tooltip* Create(rt::SceneObject* control, const std::string& text);

    void Update() override;
    void Show();
    void Hide();
    bool IsShown() const { return isShown; }

private:
    rt::RoutineHandle hideTimer_;
};
