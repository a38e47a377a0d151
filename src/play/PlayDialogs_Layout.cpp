/*
 * Builds the common frame of the play dialogs and stacks full-width controls in it. BuildFrame
 * creates the overlay, background, title and close button and returns them in a Frame with the
 * measures that AddToggle and AddButton need to place a row. WireFrame then hands the created
 * objects to the dialog component, and ChainVertically links the finished controls for up and down
 * navigation. Nothing is kept here between calls, so the same Frame must be passed along.
 */
#include "play/PlayDialogs_Layout.h"

#include "core/ChessUtils_Text.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Toggle.h"
#include "runtime/ui/UIFactory.h"
#include "ui/DialogWidgets.h"
#include "ui/ModalDialog.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

#include <vector>

namespace PlayDialogsLayout {

// defaultText must not be null, since a std::string is built from it.
std::string Text(const char* key, const char* defaultText) {
    return ChessUtils::GetLocalizedString(key, std::string(defaultText));
}

// Anchor and pivot both sit in the parent's top left corner, so x counts to the right and y
// downwards; y is negated because the layout's own axis points up.
void PlaceTopLeft(rt::SceneObject* o, float x, float y, float w, float h) {
    auto* r = rt::RectOf(o);
    r->SetAnchors({0, 1}, {0, 1});
    r->SetPivot({0, 1});
    r->SetAnchoredPosition({x, -y});
    r->SetSizeDelta({w, h});
}

// A positive contentHeight replaces the height worked out from rows, for dialogs whose content is
// not a plain stack of rows.
Frame BuildFrame(rt::SceneObject* layer, const char* name, const std::string& title, bool landscape, int rows,
                 float contentHeight) {
    Frame f;
    f.root = DialogWidgets::CreateStretched(layer, name);
    f.overlay = DialogWidgets::CreateOverlay(f.root);
    f.width = landscape ? Theme::DIALOG_WIDTH_LANDSCAPE : Theme::DIALOG_WIDTH_PORTRAIT;
    f.rowHeight = landscape ? Theme::ICON_BUTTON_SIZE : Theme::BUTTON_HEIGHT;
    const float titleH = Theme::ICON_BUTTON_SIZE;
    f.contentTop = Theme::DIALOG_PADDING + titleH + Theme::SPACING_S;
    // The last row has no gap below it: 3 rows take 3 row heights and 2 gaps.
    const float content = contentHeight > 0 ? contentHeight : rows * (f.rowHeight + Theme::SPACING_S) - Theme::SPACING_S;
    const float height = f.contentTop + content + Theme::DIALOG_PADDING;

    f.background = DialogWidgets::CreateRect(f.root, "Background", {f.width, height});
    f.background->AddComponent<rt::Image>()->color = Theme::SURFACE_RAISED;
    f.background->AddComponent<rt::CanvasGroup>();
    rt::Label* label = DialogWidgets::CreateLabel(f.background, "Title", title, Theme::TEXT_HEADING,
                                                  rt::TextAnchor::MIDDLE_LEFT);
    // The title is narrowed by titleH so that it ends before the close button in the top right
    // corner.
    PlaceTopLeft(label->GetSceneObject(), Theme::DIALOG_PADDING, Theme::DIALOG_PADDING, f.width - 2 * Theme::DIALOG_PADDING - titleH,
                 titleH);
    f.close = DialogWidgets::CreateButton(f.background, "Btn Close", "X", {titleH, titleH});
    PlaceTopLeft(f.close->GetSceneObject(), f.width - titleH, 0, titleH, titleH);
    return f;
}

void WireFrame(ModalDialog* dialog, const Frame& frame) {
    dialog->modalDialogOverlay = frame.overlay;
    dialog->dialogBackground = frame.background;
    dialog->btnClose = frame.close;
}

namespace {
// Row 0 starts at contentTop, and each further row adds one row height and one gap, the same step
// BuildFrame uses for the height.
float RowY(const Frame& f, int row) { return f.contentTop + row * (f.rowHeight + Theme::SPACING_S); }
}  // namespace

// Rows count from 0 and are not checked against the rows given to BuildFrame; a higher one lands
// below the space reserved for content.
rt::Toggle* AddToggle(const Frame& f, int row, const char* name, const std::string& text) {
    const float w = f.width - 2 * Theme::DIALOG_PADDING;
    rt::Toggle* t = rt::UIFactory::CreateToggle(f.background, name, text, {w, f.rowHeight});
    PlaceTopLeft(t->GetSceneObject(), Theme::DIALOG_PADDING, RowY(f, row), w, f.rowHeight);
    if (auto* box = t->GetSceneObject()->Find("Background"))
        if (auto* img = box->GetComponent<rt::Image>()) img->color = Theme::UNTINTED;
    if (auto* check = t->GetSceneObject()->Find("Background/Checkmark"))
        if (auto* img = check->GetComponent<rt::Image>()) img->color = Theme::ACCENT;
    if (auto* label = t->GetSceneObject()->Find("Label"))
        if (auto* l = label->GetComponent<rt::Label>()) {
            l->color = Theme::TEXT;
            l->SetFontSize(Theme::TEXT_BODY);
        }
    Widgets::Tint(t, Theme::BUTTON, Theme::BUTTON_HIGHLIGHTED, Theme::BUTTON_PRESSED);
    DialogWidgets::AddFocusRing(t);
    return t;
}

rt::Button* AddButton(const Frame& f, int row, const char* name, const std::string& text) {
    const float w = f.width - 2 * Theme::DIALOG_PADDING;
    rt::Button* b = DialogWidgets::CreateButton(f.background, name, text, {w, f.rowHeight});
    PlaceTopLeft(b->GetSceneObject(), Theme::DIALOG_PADDING, RowY(f, row), w, f.rowHeight);
    return b;
}

// Links the controls into a ring in the order given. Null entries are left out first, so a caller
// can pass optional controls without breaking the chain.
void ChainVertically(std::initializer_list<rt::Selectable*> selectables) {
    std::vector<rt::Selectable*> list;
    for (rt::Selectable* s : selectables)
        if (s) list.push_back(s);
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        list[i]->navigation.mode = rt::Navigation::Mode::EXPLICIT;
        // Adding n before subtracting keeps the unsigned index from wrapping: with 3 controls, up
        // from 0 goes to 2, and down from 2 goes to 0. A single control links to itself.
        list[i]->navigation.selectOnUp = list[(i + n - 1) % n];
        list[i]->navigation.selectOnDown = list[(i + 1) % n];
    }
}

}  // namespace PlayDialogsLayout
