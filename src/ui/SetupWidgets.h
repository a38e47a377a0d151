// Building blocks of the game set-up page and dialogs, in the theme's looks: cards, the level
// heading and slider, the PLAY button, layout lines.
#pragma once

#include <string>

namespace rt {
class Button;
class HorizontalOrVerticalLayoutGroup;
class Label;
class LayoutElement;
class SceneObject;
class Slider;
}  // namespace rt

namespace SetupWidgets {

rt::LayoutElement* Prefer(rt::SceneObject* o, float width, float height);
// A horizontal (row) or vertical layout whose children keep their preferred sizes, centred.
rt::HorizontalOrVerticalLayoutGroup* LineUp(rt::SceneObject* o, bool row, float spacing);
// A padded surface whose height follows its content.
rt::SceneObject* Card(rt::SceneObject* parent, const std::string& name, float width);
rt::Label* Heading(rt::SceneObject* parent, const std::string& name, float width);
// Whole levels; its range is set by its page.
rt::Slider* LevelSlider(rt::SceneObject* parent, float width);
// The primary button "Btn Play" with its "Text".
rt::Button* PlayButton(rt::SceneObject* parent, float width);

}  // namespace SetupWidgets
