// Tab in a text field being edited moves the selection to the control below, Shift+Tab to the
// one above (Shift held when Tab goes down, whichever went down first).
#pragma once

#include "runtime/Component.h"
#include "runtime/Object.h"

namespace rt {
class InputField;
}

class InputFieldController : public rt::Behaviour {
public:
    rt::Handle<rt::InputField> inputField;
    void Start() override;
    void Update() override;
};
