/*
 * Edits one line of text through a TextEditModel: input methods change the model, UpdateLabel
 * copies the result to the label and placeholder, and Update places the caret and selection band
 * from it. Editing starts in ActivateInputField and ends in DeactivateInputField, whether by key,
 * deselection or disabling. A single shared handle records the field being edited, so starting one
 * field ends the edit in another. Listeners are called after the label has been refreshed.
 */
#include "runtime/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "runtime/Runtime.h"
#include "runtime/SceneObject.h"
#include "runtime/input/Clipboard.h"
#include "runtime/input/EventSystem.h"
#include "runtime/input/Input.h"
#include "runtime/render/AppWindow.h"
#include "runtime/ui/RectTransform.h"

namespace rt {
namespace {
Handle<InputField>& FocusedField() {
    static Handle<InputField> f;
    return f;
}
bool ShiftHeld() { return Input::GetKey(KeyCode::LEFT_SHIFT) || Input::GetKey(KeyCode::RIGHT_SHIFT); }
bool CtrlHeld() { return Input::GetKey(KeyCode::LEFT_CONTROL) || Input::GetKey(KeyCode::RIGHT_CONTROL); }
template <class T>
Handle<T> ChildPart(const Component* c, const char* path) {
    SceneObject* o = c->GetSceneObject() ? c->GetSceneObject()->Find(path) : nullptr;
    return Handle<T>(o ? o->GetComponent<T>() : nullptr);
}
}  // namespace

void InputField::OnEnable() {
    // Copies made by Instantiate find their parts by the standard child names.
    if (!textComponent) textComponent = ChildPart<Label>(this, "Text Area/Text");
    // The copy constructor leaves both handles empty, so a clone looks up its own children here
    // instead of writing to the source's label. Handles already set are kept.
    if (!placeholder) placeholder = ChildPart<Graphic>(this, "Text Area/Placeholder");
    Selectable::OnEnable();
    UpdateLabel();
}

InputField* InputField::Focused() {
    InputField* f = FocusedField().Get();
    return f && f->focused_ && f->IsActiveAndEnabled() ? f : nullptr;
}

void InputField::SetText(const std::string& text) {
    // Copied, because text() returns a reference into the model that the next line changes. The
    // stored result is compared, not the argument, so text the model turns back into the old value
    // raises no event.
    std::string before = model_.text();
    model_.SetText(text);
    UpdateLabel();
    if (model_.text() != before) onValueChanged.Invoke(model_.text());
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    model_.SetText(text);
    UpdateLabel();
}

void InputField::SetContentType(ContentType t) {
    model_.SetContentType(t);
    UpdateLabel();
}

void InputField::SetCharacterLimit(int limit) {
    model_.SetCharacterLimit(limit);
    if (limit > 0 && model_.Length() > limit) SetText(model_.text());
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // The old field ends first, so its SetTextInputActive(false) comes before the true below;
    // reversed, text entry would be left off. Calling this on the focused field only moves the
    // caret to the end again.
    if (InputField* other = Focused(); other && other != this) other->DeactivateInputField();
    focused_ = true;
    FocusedField() = Handle<InputField>(this);
    if (!IsSelected()) Select();
    model_.MoveEnd(false);
    AppWindow::SetTextInputActive(true);
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before anything else, so a nested call, such as one from OnDeselect, returns at once
    // and onEndEdit is raised once per edit.
    focused_ = false;
    if (FocusedField().Get() == this) FocusedField().Reset();
    AppWindow::SetTextInputActive(false);
    UpdateLabel();
    // Raised last, so a listener that activates this or another field is not undone by the steps
    // above.
    onEndEdit.Invoke(model_.text());
}

void InputField::Changed(bool notify) {
    UpdateLabel();
    if (notify) onValueChanged.Invoke(model_.text());
}

void InputField::TypeText(const std::string& utf8) {
    if (!focused_ || readOnly) return;
    if (model_.Insert(utf8)) Changed(true);
}

bool InputField::HandleKey(KeyCode key) {
    if (!focused_) return false;
    bool shift = ShiftHeld();
    // Ctrl chords not listed here fall through to the plain keys, so Ctrl+Left moves the caret as
    // Left does. Copy, cut and paste count as handled even when they change nothing.
    if (CtrlHeld()) {
        switch (key) {
            case KeyCode::A: model_.SelectAll(); UpdateLabel(); return true;
            case KeyCode::C:
                // A password never leaves the field.
                if (model_.contentType() != ContentType::PASSWORD && model_.HasSelection())
                    Clipboard::SetText(model_.SelectedText());
                return true;
            case KeyCode::X:
                if (model_.contentType() != ContentType::PASSWORD && model_.HasSelection() && !readOnly) {
                    Clipboard::SetText(model_.SelectedText());
                    if (model_.Backspace()) Changed(true);
                }
                return true;
            case KeyCode::V:
                if (!readOnly && model_.Insert(Clipboard::GetText())) Changed(true);
                return true;
            default: break;
        }
    }
    switch (key) {
        case KeyCode::BACKSPACE: if (!readOnly && model_.Backspace()) Changed(true); return true;
        case KeyCode::DELETE: if (!readOnly && model_.Delete()) Changed(true); return true;
        case KeyCode::LEFT_ARROW: model_.MoveLeft(shift); UpdateLabel(); return true;
        case KeyCode::RIGHT_ARROW: model_.MoveRight(shift); UpdateLabel(); return true;
        case KeyCode::HOME: model_.MoveHome(shift); UpdateLabel(); return true;
        case KeyCode::END: model_.MoveEnd(shift); UpdateLabel(); return true;
        case KeyCode::RETURN:
        case KeyCode::KEYPAD_ENTER: {
            // A copy, so listeners receive the submitted text even if one of them changes the
            // field. onSubmit comes before the onEndEdit raised by DeactivateInputField.
            std::string t = model_.text();
            onSubmit.Invoke(t);
            DeactivateInputField();
            return true;
        }
        case KeyCode::ESCAPE:
        case KeyCode::BACK:
            DeactivateInputField();
            return true;
        default: return false;
    }
}

uint32_t InputField::HandledEvents() const { return Selectable::HandledEvents() | UI_POINTER_CLICK | UI_SUBMIT; }

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == 0) ActivateInputField();
}

void InputField::OnSubmit() {
    // Submitting while already editing is ignored, so the caret is not thrown to the end.
    if (!focused_) ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnDisable() {
    // A field disabled in mid-edit still raises onEndEdit and turns text entry off.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::UpdateLabel() {
    if (Label* l = textComponent.Get()) {
        // Tags the user types must show as typed, and the caret position in Update is measured
        // from those same plain characters.
        l->SetRichText(false);
        l->SetText(model_.DisplayText());
    }
    if (Graphic* p = placeholder.Get()) p->SetCanvasAlpha(model_.text().empty() ? 1.0f : 0.0f);
}

void InputField::Update() {
    Label* l = textComponent.Get();
    if (!l) return;
    if (!caret_) {
        SceneObject* c = SceneObject::Create("Caret", l->GetSceneObject());
        auto* r = RectOf(c);
        // Anchored to the label's left edge over its full height; the size delta then adds only
        // the width of 2.
        r->SetAnchors({0, 0}, {0, 1});
        r->SetPivot({0, 0.5f});
        r->SetSizeDelta({2, 0});
        auto* img = c->AddComponent<Image>();
        img->color = l->color;
        img->raycastTarget = false;
        caret_ = Handle<SceneObject>(c);
    }
    auto* img = caret_->GetComponent<Image>();
    // Blinks twice a second while editing.
    bool on = focused_ && std::fmod(Runtime::UnscaledTime(), 1.0) < 0.5;
    img->SetCanvasAlpha(on ? 1.0f : 0.0f);
    std::string shown = model_.DisplayText();
    // Measures the displayed text up to a position, so a password's caret follows what is drawn
    // rather than the real characters. The position becomes a byte offset first because substr
    // counts bytes.
    auto xAt = [&](int position) {
        return TextMeasure::Current().Width(std::string_view(shown).substr(0, Utf8Offset(shown, position)), l->fontSize(),
                                            l->bold(), l->italic());
    };
    caret_->GetComponent<RectTransform>()->SetAnchoredPosition({xAt(model_.caret()), 0});

    // The selection is a tinted band behind the text, in the text's parent.
    SceneObject* area = l->GetSceneObject()->Parent();
    if (!selection_ && area) {
        SceneObject* s = SceneObject::Create("Selection", area);
        s->SetAsFirstSibling();
        auto* r = RectOf(s);
        r->SetAnchors({0, 0}, {0, 1});
        r->SetPivot({0, 0.5f});
        auto* img = s->AddComponent<Image>();
        img->color = {0.55f, 0.7f, 1, 0.6f};
        img->raycastTarget = false;
        selection_ = Handle<SceneObject>(s);
    }
    if (SceneObject* s = selection_.Get()) {
        bool show = focused_ && model_.HasSelection();
        s->SetActive(show);
        if (show) {
            // The caret may sit on either side of the anchor; with caret 2 and anchor 5 the band
            // runs from position 2 to 5, and its width stays positive.
            float a = xAt(std::min(model_.caret(), model_.anchor())), b = xAt(std::max(model_.caret(), model_.anchor()));
            auto* r = s->GetComponent<RectTransform>();
            r->SetAnchoredPosition({a, 0});
            r->SetSizeDelta({b - a, 0});
        }
    }
}

}  // namespace rt
