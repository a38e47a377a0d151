// Themed building blocks of the dialog layouts: panels, labels, buttons with a focus ring that
// shows while the button is the selection (arrow-key focus stays visible on every surface).
#pragma once

#include "runtime/Component.h"
#include "runtime/Localization.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Geometry.h"
#include "runtime/ui/TextLayout.h"

#include <string>
#include <vector>

namespace rt {
class Button;
class Label;
class ScrollRect;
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
// Anchors and offsets of an object, pivot centred.
void Place(rt::SceneObject* o, rt::Vector2 anchorMin, rt::Vector2 anchorMax, rt::Vector2 offsetMin, rt::Vector2 offsetMax);
// The string table's text for the key, else the built-in text, with its arguments filled in.
std::string Localized(const std::string& key, const char* fallback, const std::vector<rt::FormatArg>& args = {});
// Makes a list row clickable: an invisible background that lights up while highlighted,
// selected or pressed, with the focus ring.
rt::Button* AddRowButton(rt::SceneObject* row);
// The two-pixel divider along the bottom of a row.
rt::SceneObject* CreateSeparator(rt::SceneObject* row);
// A masked "Viewport" under the parent holding a "Content" column that grows with its rows,
// both wired to the vertical scroll; returns the content.
rt::SceneObject* CreateScrollContent(rt::ScrollRect* scroll, rt::SceneObject* parent);

}  // namespace DialogWidgets
