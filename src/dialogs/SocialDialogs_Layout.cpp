/*
 * Builds the shared pieces of dialogs: a pop-up panel, a full-screen frame, columns, input fields,
 * buttons and texts. BuildPanel and BuildFullScreen hand the dialog its background and close
 * button and return the object to put content in; a panel stacks its children itself, while a
 * full-screen area needs BuildColumn for that. Fields and buttons give their height through a
 * LayoutElement, so they belong under such a stack. Localized labels carry a SocialText with their
 * key and fallback, which lets RefreshTexts look all of them up again later.
 */
#include "dialogs/SocialDialogs_Layout.h"

#include "core/ChessUtils_Text.h"

#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "ui/Dialog.h"
#include "ui/DialogWidgets.h"
#include "ui/InputFieldController.h"
#include "ui/ModalDialog.h"
#include "ui/Theme.h"

void SocialText::Refresh() {
    if (auto* label = GetComponent<rt::Label>()) label->SetText(ChessUtils::GetLocalizedString(key, fallback));
}

namespace SocialDialogsLayout {

using namespace DialogWidgets;

// Stores key and fallback on the label's own object and sets the text at once. Binding the same
// label again replaces its key instead of adding a second component that would compete with the
// first. A null label is returned as it came, so calls can be nested.
rt::Label* BindText(rt::Label* label, const std::string& key, const std::string& fallback) {
    if (!label) return label;
    auto* text = label->GetSceneObject()->GetComponent<SocialText>();
    if (!text) text = label->GetSceneObject()->AddComponent<SocialText>();
    text->key = key;
    text->fallback = fallback;
    text->Refresh();
    return label;
}

void RefreshTexts(rt::SceneObject* root) {
    if (!root) return;
    for (SocialText* t : root->GetComponentsInChildren<SocialText>(true)) t->Refresh();
}

// The localized form: it builds a plain button and then binds its label, so the caption follows
// RefreshTexts. Keep all five arguments: in a call with four, a string literal in last place
// converts to bool and picks the plain-text overload, which would show the key itself.
rt::Button* BuildButton(rt::SceneObject* parent, const std::string& name, const std::string& key,
                        const std::string& fallback, bool primary) {
    rt::Button* b = BuildButton(parent, name, ChessUtils::GetLocalizedString(key, fallback), primary);
    BindText(b->GetSceneObject()->GetComponentInChildren<rt::Label>(true), key, fallback);
    return b;
}

rt::SceneObject* BuildPanel(ModalDialog* dialog, rt::SceneObject* root, Game::DeviceOrientation orientation,
                            bool closeIcon) {
    const bool landscape = orientation == Game::DeviceOrientation::Landscape;
    dialog->modalDialogOverlay = CreateOverlay(root);
    const float width = landscape ? Theme::DIALOG_WIDTH_LANDSCAPE : Theme::DIALOG_WIDTH_PORTRAIT;
    // The height of 400 is only a start value: the ContentSizeFitter below sets it to what the
    // stacked children need.
    rt::SceneObject* bg = CreateRect(root, "Background", {width, 400});
    bg->AddComponent<rt::Image>()->color = Theme::SURFACE_RAISED;
    bg->AddComponent<rt::CanvasGroup>();
    auto* v = bg->AddComponent<rt::VerticalLayoutGroup>();
    v->padding = {Theme::DIALOG_PADDING, Theme::DIALOG_PADDING, Theme::DIALOG_PADDING + Theme::SPACING_S,
                  Theme::DIALOG_PADDING};
    v->spacing = Theme::SPACING_L;
    v->childAlignment = rt::TextAnchor::UPPER_CENTER;
    // Children keep their own preferred heights; otherwise spare height would be shared out among
    // them.
    v->childForceExpandHeight = false;
    bg->AddComponent<rt::ContentSizeFitter>()->verticalFit = rt::ContentSizeFitter::FitMode::PREFERRED_SIZE;
    dialog->dialogBackground = bg;
    if (closeIcon) {
        rt::SceneObject* icon = CreateRect(bg, "Close Icon", {Theme::ICON_BUTTON_SIZE, Theme::ICON_BUTTON_SIZE});
        // Takes the icon out of the vertical stack. Without it the icon would become a row of its
        // own instead of staying in the top right corner, where the anchors and pivot put it.
        icon->AddComponent<rt::LayoutElement>()->ignoreLayout = true;
        rt::RectTransform* ir = rt::RectOf(icon);
        ir->SetAnchors({1, 1}, {1, 1});
        ir->SetPivot({1, 1});
        ir->SetAnchoredPosition({0, 0});
        rt::Button* close = CreateButton(icon, "Btn Close", "X", {Theme::ICON_BUTTON_SIZE, Theme::ICON_BUTTON_SIZE});
        rt::RectOf(close->GetSceneObject())->StretchToParent();
        dialog->btnClose = close;
    }
    return bg;
}

rt::InputField* BuildInputField(rt::SceneObject* parent, const std::string& name, rt::ContentType type,
                                const std::string& hint) {
    // The width of 0 is left for the parent's layout group to fill; the height is repeated as a
    // preferred height because that is what the group reads.
    rt::SceneObject* fieldObject = CreateRect(parent, name, {0, Theme::BUTTON_HEIGHT});
    fieldObject->AddComponent<rt::LayoutElement>()->preferredHeight = Theme::BUTTON_HEIGHT;
    auto* fieldImage = fieldObject->AddComponent<rt::Image>();
    // The visible fill comes from the state colours below, so the image itself must not add a
    // tint. Those colours are equal except for the disabled one, which leaves it to the focus ring
    // to show that the field is active.
    fieldImage->color = Theme::UNTINTED;
    auto* field = fieldObject->AddComponent<rt::InputField>();
    field->targetGraphic = rt::Handle<rt::Graphic>(fieldImage);
    field->colors.normalColor = Theme::BACKGROUND;
    field->colors.highlightedColor = field->colors.selectedColor = Theme::BACKGROUND;
    field->colors.pressedColor = Theme::BACKGROUND;
    field->colors.disabledColor = Theme::BUTTON_DISABLED;
    field->SetContentType(type);
    rt::SceneObject* area = CreateStretched(fieldObject, "Text Area");
    // Clips text longer than the field at the padded edges, since wrapping is off.
    area->AddComponent<rt::RectMask2D>();
    rt::RectOf(area)->SetOffsetMin({Theme::SPACING_M, 0});
    rt::RectOf(area)->SetOffsetMax({-Theme::SPACING_M, 0});
    rt::Label* text = CreateLabel(area, "Text", "", Theme::TEXT_HEADING, rt::TextAnchor::MIDDLE_CENTER);
    text->SetWrap(false);
    // Typed characters such as "<b>" appear as typed instead of being taken as markup.
    text->SetRichText(false);
    field->textComponent = text;
    // An empty hint creates no placeholder object, and field->placeholder stays unset.
    if (!hint.empty()) {
        rt::Label* placeholder = CreateLabel(area, "Placeholder", hint, Theme::TEXT_BODY, rt::TextAnchor::MIDDLE_CENTER);
        placeholder->SetWrap(false);
        placeholder->SetRichText(false);
        placeholder->color = Theme::TEXT_DISABLED;
        field->placeholder = rt::Handle<rt::Graphic>(placeholder);
    }
    fieldObject->AddComponent<InputFieldController>()->inputField = field;
    AddFocusRing(field);
    return field;
}

// For running text: it wraps to the width it is given and shows markup characters literally. The
// text is not bound to a key, so RefreshTexts leaves it alone.
rt::Label* BuildText(rt::SceneObject* parent, const std::string& name, const std::string& text, float size) {
    rt::Label* label = CreateLabel(parent, name, text, size);
    label->SetWrap(true);
    label->SetRichText(false);
    return label;
}

// Returns the area below the top bar. The title starts empty and is handed out through title for
// the caller to fill or bind; pass null if it is not needed.
rt::SceneObject* BuildFullScreen(Dialog* dialog, rt::SceneObject* root, rt::Label** title) {
    rt::SceneObject* bg = CreateStretched(root, "Background");
    bg->AddComponent<rt::Image>()->color = Theme::SURFACE;
    bg->AddComponent<rt::CanvasGroup>();
    dialog->dialogBackground = bg;
    const float bar = Theme::TOP_BAR_HEIGHT;
    rt::SceneObject* top = CreateStretched(bg, "Top Bar");
    rt::RectTransform* tr = rt::RectOf(top);
    tr->SetAnchors({0, 1}, {1, 1});
    // Anchored to the top edge only, so the bar keeps its height whatever the screen size.
    tr->SetOffsetMin({0, -bar});
    tr->SetOffsetMax({0, 0});
    top->AddComponent<rt::Image>()->color = Theme::TOP_BAR;
    rt::Label* t = CreateLabel(top, "Dialog Title", "", Theme::TEXT_HEADING, rt::TextAnchor::MIDDLE_LEFT);
    t->SetWrap(false);
    rt::RectTransform* lr = rt::RectOf(t->GetSceneObject());
    lr->SetAnchors({0, 0}, {1, 1});
    lr->SetOffsetMin({Theme::DIALOG_PADDING, 0});
    // Ends the title before the close button, which sits SPACING_S from the edge; the space
    // between them is SPACING_M minus SPACING_S.
    lr->SetOffsetMax({-Theme::ICON_BUTTON_SIZE - Theme::SPACING_M, 0});
    if (title) *title = t;
    rt::Button* close = CreateButton(top, "Btn Close", "X", {Theme::ICON_BUTTON_SIZE, Theme::ICON_BUTTON_SIZE});
    rt::RectTransform* cr = rt::RectOf(close->GetSceneObject());
    cr->SetAnchors({1, 0.5f}, {1, 0.5f});
    cr->SetPivot({1, 0.5f});
    cr->SetAnchoredPosition({-Theme::SPACING_S, 0});
    dialog->btnClose = close;
    rt::SceneObject* area = CreateStretched(bg, "Content");
    rt::RectOf(area)->SetOffsetMax({0, -bar});
    return area;
}

// x0 and x1 are fractions of the area's width and only fix the column's centre; width is absolute.
// With x0 = 0, x1 = 0.5 and width = 800, the centre lies at 0.25 and the column reaches 400 to
// each side, even where that goes beyond the span.
rt::SceneObject* BuildColumn(rt::SceneObject* area, const std::string& name, float x0, float x1, float width) {
    rt::SceneObject* column = CreateStretched(area, name);
    rt::RectTransform* r = rt::RectOf(column);
    r->SetAnchors({(x0 + x1) / 2, 0}, {(x0 + x1) / 2, 1});
    r->SetOffsetMin({-width / 2, 0});
    r->SetOffsetMax({width / 2, 0});
    auto* v = column->AddComponent<rt::VerticalLayoutGroup>();
    v->padding = {0, 0, Theme::SPACING_L, Theme::SPACING_L};
    v->spacing = Theme::SPACING_M;
    v->childAlignment = rt::TextAnchor::UPPER_CENTER;
    v->childForceExpandHeight = false;
    return column;
}

// The plain form, whose caption stays as given when texts are refreshed. As with input fields, the
// layout group supplies the width.
rt::Button* BuildButton(rt::SceneObject* parent, const std::string& name, const std::string& text, bool primary) {
    rt::Button* b = CreateButton(parent, name, text, {0, Theme::BUTTON_HEIGHT}, primary);
    b->GetSceneObject()->AddComponent<rt::LayoutElement>()->preferredHeight = Theme::BUTTON_HEIGHT;
    return b;
}

}  // namespace SocialDialogsLayout
