// Shared pieces of the social dialogs' layouts: a themed panel with the close icon and a
// one-line input field, so every dialog of the family looks and moves alike.
#pragma once

#include "core/Game.h"
#include "runtime/Component.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/TextEditModel.h"

#include <string>

namespace rt {
class Button;
class InputField;
class Label;
}  // namespace rt
class Dialog;
class ModalDialog;

// A label whose text is a string-table entry: the table may load after the dialog was built, so
// each opening sets the text again (SocialDialogsLayout::RefreshTexts).
class SocialText : public rt::Behaviour {
public:
    std::string key;
    std::string fallback;
    void Refresh();
};

namespace SocialDialogsLayout {

// The label shows the key's text now and at every RefreshTexts under one of its parents.
rt::Label* BindText(rt::Label* label, const std::string& key, const std::string& fallback);
// Every bound text under root, in the language of the moment.
void RefreshTexts(rt::SceneObject* root);

// The panel "Background" (column layout, sized to its content) under a dialog root, with the
// dimming overlay and, when `closeIcon`, the "Btn Close" icon in its top-right corner.
rt::SceneObject* BuildPanel(ModalDialog* dialog, rt::SceneObject* root, Game::DeviceOrientation orientation,
                            bool closeIcon);
// A one-line input field of the given content type, with a muted hint while empty; the typed
// text is never markup.
rt::InputField* BuildInputField(rt::SceneObject* parent, const std::string& name, rt::ContentType type,
                                const std::string& hint = "");
// A wrapping text line, rich text off (it may hold server text).
rt::Label* BuildText(rt::SceneObject* parent, const std::string& name, const std::string& text, float size);

// A full-screen panel: "Background" over the whole canvas, a top bar with the title label
// ("dialogTitle") and the "Btn Close" icon. Returns the area below the bar; the title goes to `title`.
rt::SceneObject* BuildFullScreen(Dialog* dialog, rt::SceneObject* root, rt::Label** title);
// A column under the area: a top-down list of children `width` wide, centred between the
// horizontal anchors x0..x1.
rt::SceneObject* BuildColumn(rt::SceneObject* area, const std::string& name, float x0, float x1, float width);
// A themed button sized by its column (the layout sets its width).
rt::Button* BuildButton(rt::SceneObject* parent, const std::string& name, const std::string& text, bool primary);
// The same with its caption bound to a string-table key.
rt::Button* BuildButton(rt::SceneObject* parent, const std::string& name, const std::string& key,
                        const std::string& fallback, bool primary);

}  // namespace SocialDialogsLayout
