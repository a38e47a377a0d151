// The ring around the control that arrow keys, a remote or a gamepad have selected. One sits in
// each layout root, above the pages and dialogs of that root; it shows only in arrow-key mode and
// only for a selection inside its own root.
#pragma once

#include "runtime/Component.h"
#include "runtime/Object.h"

#include <array>

namespace rt {
class SceneObject;
}

class FocusHighlight : public rt::Behaviour {
public:
    // A ring under the layout root, drawn above its pages and dialogs.
    static FocusHighlight* Create(rt::SceneObject* layoutRoot);

    // The object the ring surrounds now, or none.
    rt::SceneObject* Target() const { return target_.Get(); }
    void LateUpdate() override;
    // Places the ring at once (tests, screenshots).
    void Refresh();

private:
    std::array<rt::Handle<rt::SceneObject>, 4> bars_;
    rt::Handle<rt::SceneObject> target_;
};
