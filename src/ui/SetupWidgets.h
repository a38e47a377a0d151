// Building blocks of the game set-up page and dialogs, in the theme's looks: cards, the level
// heading and slider, the PLAY button, layout lines.
#pragma once

#include <string>

#include "ui/Widgets.h"

namespace rt {
class Button;
class HorizontalOrVerticalLayoutGroup;
class Label;
class LayoutElement;
class SceneObject;
class Slider;
}  // namespace rt

namespace SetupWidgets {

// A fixed preferred size (the set-up rows must not widen), and the shared layout lines.
inline rt::LayoutElement* Prefer(rt::SceneObject* o, float width, float height) { return Widgets::Fix(o, width, height); }
using Widgets::LineUp;
// A padded surface whose height follows its content.
rt::SceneObject* Card(rt::SceneObject* parent, const std::string& name, float width);
rt::Label* Heading(rt::SceneObject* parent, const std::string& name, float width);
// Whole levels; its range is set by its page.
rt::Slider* LevelSlider(rt::SceneObject* parent, float width);
// The primary button "Btn Play" with its "Text".
rt::Button* PlayButton(rt::SceneObject* parent, float width);

}  // namespace SetupWidgets
