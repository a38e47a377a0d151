// Themed building blocks of the dialog layouts: panels, labels, buttons with a focus ring that
// shows while the button is the selection (arrow-key focus stays visible on every surface).
#pragma once

#include "runtime/Component.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Geometry.h"
#include "runtime/ui/TextLayout.h"

#include <string>

namespace rt {
class Button;
class Label;
class Selectable;
}  // namespace rt

// Four edges around its selectable, shown while that selectable is selected.
class FocusRing : public rt::Behaviour {
public:
    rt::Handle<rt::Selectable> target;
    rt::Handle<rt::SceneObject> ring;
    void LateUpdate() override;
    bool IsVisible() const;
};

namespace DialogWidgets {

// A plain rectangle of the given size, centred in its parent.
rt::SceneObject* CreateRect(rt::SceneObject* parent, const std::string& name, rt::Vector2 size);
// A full-screen dimming overlay that is a button (a click on it closes its dialog).
rt::SceneObject* CreateOverlay(rt::SceneObject* parent);
// A themed text, in the theme's text colour unless given.
rt::Label* CreateLabel(rt::SceneObject* parent, const std::string& name, const std::string& text, float fontSize,
                       rt::TextAnchor alignment = rt::TextAnchor::MIDDLE_CENTER);
// A themed button whose first child is its label "Text"; `primary` uses the accent colour.
rt::Button* CreateButton(rt::SceneObject* parent, const std::string& name, const std::string& text,
                         rt::Vector2 size, bool primary = false);
// Adds the focus ring to any selectable.
void AddFocusRing(rt::Selectable* selectable);
// A full-stretch object (offsets 0) under the parent.
rt::SceneObject* CreateStretched(rt::SceneObject* parent, const std::string& name);

}  // namespace DialogWidgets
