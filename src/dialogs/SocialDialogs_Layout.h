// Shared pieces of the social dialogs' layouts: a themed panel with the close icon and a
// one-line input field, so every dialog of the family looks and moves alike.
#pragma once

#include "core/Game.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/TextEditModel.h"

#include <string>

namespace rt {
class Button;
class InputField;
class Label;
}  // namespace rt
class ModalDialog;

namespace SocialDialogsLayout {

// The panel "Background" (column layout, sized to its content) under a dialog root, with the
// dimming overlay and, when `closeIcon`, the "Btn Close" icon in its top-right corner.
rt::SceneObject* BuildPanel(ModalDialog* dialog, rt::SceneObject* root, Game::DeviceOrientation orientation,
                            bool closeIcon);
// A one-line input field of the given content type; the typed text is never markup.
rt::InputField* BuildInputField(rt::SceneObject* parent, const std::string& name, rt::ContentType type);
// A wrapping text line, rich text off (it may hold server text).
rt::Label* BuildText(rt::SceneObject* parent, const std::string& name, const std::string& text, float size);

}  // namespace SocialDialogsLayout
