// Themed building blocks that the menus, the set-up screens and the dialogs share: layout sizes
// and lines, the state colours of a control, the level slider and a dialog's column panel.
#pragma once

#include "runtime/ui/Geometry.h"
#include "runtime/ui/TextLayout.h"

#include <optional>

namespace rt {
class HorizontalOrVerticalLayoutGroup;
class LayoutElement;
class SceneObject;
class Selectable;
class Slider;
}  // namespace rt

namespace Widgets {

// The preferred size; flexibility stays as it was.
rt::LayoutElement* Prefer(rt::SceneObject* o, float width, float height);
// The preferred size and no flexibility, so a flexible neighbour cannot widen the line, its
// section or the card.
rt::LayoutElement* Fix(rt::SceneObject* o, float width, float height);
// A horizontal (row) or vertical line, centred, whose children keep their preferred sizes; with
// expandRow the children of a row widen to fill it.
rt::HorizontalOrVerticalLayoutGroup* LineUp(rt::SceneObject* o, bool row, float spacing, bool expandRow = false);
// A control's state colours: selected as highlighted, disabled in the theme's disabled colour.
void Tint(rt::Selectable* s, rt::Color normal, rt::Color highlighted, rt::Color pressed);
// "Level Slider": whole levels from 1 to maxLevel, in the theme's track, fill and handle.
rt::Slider* LevelSlider(rt::SceneObject* parent, float width, int maxLevel);
// A dialog's "Background" panel: the raised surface with a fade group, whose children stand in a
// padded column that the panel grows to hold; extraTop adds to the top padding.
rt::SceneObject* ColumnPanel(rt::SceneObject* root, rt::Vector2 size, float extraTop = 0,
                             std::optional<rt::TextAnchor> alignment = std::nullopt);

}  // namespace Widgets
