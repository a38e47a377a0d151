// The built-in message-box template: overlay, panel with the close icon, text and button row.
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "ui/DialogWidgets.h"
#include "ui/MessageDialog.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace {

// Builds the object tree of a message box and wires its parts into MessageDialog's fields; text,
// titles, final width and position are left to LayOut. The answer button is handed over as a
// function, which LayOut runs once for each title. Both public template forms end in the same
// builder, the layer-only one after working out the orientation itself.
rt::SceneObject* BuildAnswerButton(rt::SceneObject* row) {
    rt::Button* answer = DialogWidgets::CreateButton(row, "Btn Answer", "", {0, Theme::BUTTON_HEIGHT}, true);
    rt::SceneObject* o = answer->GetSceneObject();
    // LayOut looks for this group on the button and widens its padding when the button is too
    // narrow; without it the button would keep its width.
    auto* h = o->AddComponent<rt::HorizontalLayoutGroup>();
    h->padding = {Theme::SPACING_L, Theme::SPACING_L, Theme::SPACING_S, Theme::SPACING_S};
    h->childAlignment = rt::TextAnchor::MIDDLE_CENTER;
    h->childForceExpandWidth = false;
    o->AddComponent<rt::LayoutElement>()->minHeight = Theme::BUTTON_HEIGHT;
    return o;
}

rt::SceneObject* BuildMessageDialog(rt::SceneObject* parent, Game::DeviceOrientation orientation) {
    using namespace DialogWidgets;
    const bool landscape = orientation == Game::DeviceOrientation::Landscape;
    rt::SceneObject* root = CreateStretched(parent, "Message Dialog");
    auto* box = root->AddComponent<MessageDialog>();
    box->modalDialogOverlay = CreateOverlay(root);

    // The width is provisional: LayOut replaces it according to orientation and number of answers.
    rt::SceneObject* bg = Widgets::ColumnPanel(root, {MessageDialog::WIDTH_PORTRAIT, 400}, Theme::SPACING_S,
                                               rt::TextAnchor::UPPER_CENTER);
    box->dialogBackground = bg;
    box->backgroundRectTransform = rt::RectOf(bg);

    // The close icon sits in the panel's top-right corner, outside the column.
    rt::SceneObject* icon = CreateRect(bg, "Close Icon", {Theme::ICON_BUTTON_SIZE, Theme::ICON_BUTTON_SIZE});
    icon->AddComponent<rt::LayoutElement>()->ignoreLayout = true;
    rt::RectTransform* ir = rt::RectOf(icon);
    ir->SetAnchors({1, 1}, {1, 1});
    // With pivot and anchors both in the top-right corner, position zero puts the icon's corner
    // exactly on the panel's.
    ir->SetPivot({1, 1});
    ir->SetAnchoredPosition({0, 0});
    rt::Button* close = CreateButton(icon, "Btn Close", "X", {Theme::ICON_BUTTON_SIZE, Theme::ICON_BUTTON_SIZE});
    rt::RectOf(close->GetSceneObject())->StretchToParent();
    // LayOut switches this parent on or off, and the close button inside goes with it.
    box->closeIconParent = icon;
    box->btnClose = close;

    rt::Label* text = CreateLabel(bg, "Text", "", landscape ? Theme::TEXT_BODY_SMALL : Theme::TEXT_BODY);
    text->SetRichText(true);
    box->txtMessage = text;

    rt::SceneObject* row = CreateRect(bg, "Buttons", {0, Theme::BUTTON_HEIGHT});
    auto* h = row->AddComponent<rt::HorizontalLayoutGroup>();
    h->spacing = Theme::SPACING_M;
    h->childAlignment = rt::TextAnchor::MIDDLE_CENTER;
    // Buttons keep the width of their content. Stretched to fill the row, they would hide from
    // LayOut which ones fall below the minimum.
    h->childForceExpandWidth = false;
    h->childForceExpandHeight = false;
    row->AddComponent<rt::LayoutElement>()->preferredHeight = Theme::BUTTON_HEIGHT;
    box->buttonsParent = row;

    box->btnAnswerTemplate = BuildAnswerButton;
    return root;
}

}  // namespace

MessageDialog::Template MessageDialog::DefaultTemplate() { return BuildMessageDialog; }

rt::SceneObject::Template MessageDialog::DefaultPrefab() {
    return [](rt::SceneObject* parent) {
        // Portrait stands unless a canvas scaler is found whose reference is wider than high; a
        // missing rect, canvas or scaler, or a square reference, leaves it so.
        Game::DeviceOrientation o = Game::DeviceOrientation::Portrait;
        if (rt::RectTransform* r = rt::RectOf(parent))
            if (rt::Canvas* root = r->RootCanvas())
                if (auto* scaler = root->GetComponent<rt::CanvasScaler>())
                    if (scaler->referenceResolution.x > scaler->referenceResolution.y) o = Game::DeviceOrientation::Landscape;
        return BuildMessageDialog(parent, o);
    };
}
