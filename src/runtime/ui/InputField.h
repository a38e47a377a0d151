// A one-line text field: typing with a caret and selection, content types, limit, submit and end-edit.
#pragma once

#include <string>

#include "runtime/ui/Label.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/TextEditModel.h"
#include "runtime/input/KeyCode.h"

namespace rt {

class InputField : public Selectable {
public:
    Handle<Label> textComponent;
    Handle<Graphic> placeholder;
    ListenerList<const std::string&> onValueChanged;
    ListenerList<const std::string&> onEndEdit;
    ListenerList<const std::string&> onSubmit;
    bool readOnly = false;

    const std::string& text() const { return model_.text(); }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    ContentType contentType() const { return model_.contentType(); }
    void SetContentType(ContentType t);
    int characterLimit() const { return model_.characterLimit(); }
    void SetCharacterLimit(int limit);

    int caretPosition() const { return model_.caret(); }
    void SetCaretPosition(int p) { model_.SetCaret(p); }
    int selectionAnchorPosition() const { return model_.anchor(); }
    int selectionFocusPosition() const { return model_.caret(); }
    std::string SelectedText() const { return model_.SelectedText(); }

    bool isFocused() const { return focused_; }
    // Starts editing: selected, caret at the end, text entry on.
    void ActivateInputField();
    // Stops editing and raises the end of the edit.
    void DeactivateInputField();
    // The field being edited, if any.
    static InputField* Focused();

    // Typed text and editing keys while focused; false for keys the field leaves to navigation.
    void TypeText(const std::string& utf8);
    bool HandleKey(KeyCode key);

    uint32_t HandledEvents() const override;
    void OnPointerClick(PointerEventData&) override;
    void OnSubmit() override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    InputField() = default;
    InputField(const InputField& o) : Selectable(o), readOnly(o.readOnly), model_(o.model_) {}

private:
    void Changed(bool notify);
    void UpdateLabel();
    TextEditModel model_;
    bool focused_ = false;
    Handle<SceneObject> caret_;
    Handle<SceneObject> selection_;
};

}  // namespace rt
