// Builders of the kit's standard widgets, each a small subtree with the usual child names.
#pragma once

#include <string>
#include <vector>

#include "runtime/SceneObject.h"
#include "runtime/ui/Geometry.h"
#include "runtime/ui/TextLayout.h"

namespace rt {

class Button;
class Dropdown;
class InputField;
class Label;
class ScrollRect;
class Slider;
class Toggle;

class UIFactory {
public:
    // A root canvas that scales the reference resolution to the screen.
    static SceneObject* CreateCanvas(const std::string& name, Vector2 referenceResolution, int sortingOrder = 0,
                                     SceneObject* parent = nullptr);
    // A plain object with a rectangle, centred, of the given size.
    static SceneObject* CreateObject(SceneObject* parent, const std::string& name, Vector2 size = {100, 100});
    // A rectangle filling its parent, in one colour.
    static SceneObject* CreatePanel(SceneObject* parent, const std::string& name, Color color);
    static Label* CreateLabel(SceneObject* parent, const std::string& name, const std::string& text,
                              float fontSize = 32, Color color = Color::Black(),
                              TextAnchor alignment = TextAnchor::MIDDLE_CENTER);
    // An image with a button and a child "Text" label.
    static Button* CreateButton(SceneObject* parent, const std::string& name, const std::string& text,
                                Vector2 size = {320, 90});
    // A box with a child "Checkmark" and a "Label".
    static Toggle* CreateToggle(SceneObject* parent, const std::string& name, const std::string& text,
                                Vector2 size = {320, 60});
    // "Background", "Fill Area/Fill" and "Handle Slide Area/Handle".
    static Slider* CreateSlider(SceneObject* parent, const std::string& name, float min, float max, bool wholeNumbers,
                                Vector2 size = {400, 40});
    // A caption "Label", an "Arrow" and the options.
    static Dropdown* CreateDropdown(SceneObject* parent, const std::string& name,
                                    const std::vector<std::string>& options, Vector2 size = {400, 70});
    // The caption, arrow and look of a dropdown component (of any subclass) already on a sized object.
    static void DecorateDropdown(Dropdown* dropdown, const std::vector<std::string>& options);
    // "Text Area/Placeholder" and "Text Area/Text".
    static InputField* CreateInputField(SceneObject* parent, const std::string& name, const std::string& placeholder,
                                        Vector2 size = {500, 80});
    // "Viewport" (masked) holding "Content", anchored at the top-left.
    static ScrollRect* CreateScrollView(SceneObject* parent, const std::string& name, Vector2 size, bool vertical = true,
                                        bool horizontal = false);
};

}  // namespace rt
