/*
 * Polls for Tab while its text field is focused and passes the selection to the neighbour that the
 * selected control's navigation gives.
 */
#include "ui/InputFieldController.h"

#include "runtime/SceneObject.h"
#include "runtime/input/EventSystem.h"
#include "runtime/input/Input.h"
#include "runtime/ui/InputField.h"

void InputFieldController::Start() {
    if (!inputField) inputField = GetSceneObject()->GetComponent<rt::InputField>();
}

void InputFieldController::Update() {
    // Looked up again each frame while empty, so a field absent at Start is still found.
    if (!inputField) inputField = GetSceneObject()->GetComponent<rt::InputField>();
    rt::InputField* field = inputField.Get();
    if (!field || !field->isFocused() || !rt::Input::GetKeyDown(rt::KeyCode::TAB)) return;
    // The search starts from the event system's selection, not the field; without one Tab does
    // nothing.
    rt::SceneObject* selected = rt::EventSystem::currentSelectedGameObject();
    rt::Selectable* from = selected ? selected->GetComponent<rt::Selectable>() : nullptr;
    if (!from) return;
    const bool shift = rt::Input::GetKey(rt::KeyCode::LEFT_SHIFT) || rt::Input::GetKey(rt::KeyCode::RIGHT_SHIFT);
    rt::Selectable* next = shift ? from->FindSelectableOnUp() : from->FindSelectableOnDown();
    if (next) next->Select();
}
