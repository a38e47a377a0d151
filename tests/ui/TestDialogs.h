// Small dialogs of each family for the framework's tests: a panel with a close button and two
// buttons, built under a layer of a test scene and initialised as a scene initialises its copies.
#pragma once

#include "DialogTestScenes.h"
#include "ui/FullScreenDialog.h"
#include "ui/ModalDialog.h"

namespace dialogtest {

template <class Family>
class TestDialog : public Family {
public:
    rt::Handle<rt::Button> btnA, btnB;
};

using TestModal = TestDialog<ModalDialog>;
using TestFullScreen = TestDialog<FullScreenDialog>;

// Wires the fields in the layout, as the scenes do; `wireFields` false leaves them to Init's lookups.
template <class D>
D* BuildTestDialog(rt::SceneObject* layer, const std::string& name, bool wireFields = true) {
    using namespace DialogWidgets;
    constexpr bool modal = std::is_base_of_v<ModalDialog, D>;
    rt::SceneObject* root = CreateStretched(layer, name);
    D* d = root->AddComponent<D>();
    rt::SceneObject* overlay = nullptr;
    if constexpr (modal) overlay = CreateOverlay(root);
    rt::SceneObject* bg = modal ? CreateRect(root, "Background", {800, 600}) : CreateStretched(root, "Background");
    bg->AddComponent<rt::Image>()->color = Theme::SURFACE_RAISED;
    rt::Button* close = CreateButton(bg, "Btn Close", "X", {120, 120});
    rt::RectOf(close->GetSceneObject())->SetAnchoredPosition({300, 200});
    rt::Button* a = CreateButton(bg, "Btn A", "A", {300, 120});
    rt::RectOf(a->GetSceneObject())->SetAnchoredPosition({-160, -150});
    rt::Button* b = CreateButton(bg, "Btn B", "B", {300, 120});
    rt::RectOf(b->GetSceneObject())->SetAnchoredPosition({160, -150});
    d->btnA = a;
    d->btnB = b;
    if (wireFields) {
        d->dialogBackground = bg;
        d->btnClose = close;
        if constexpr (modal) d->modalDialogOverlay = overlay;
    }
    d->Init();
    return d;
}

}  // namespace dialogtest
