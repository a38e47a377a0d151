// The chat overlay's controls and the log's text styles, from the theme.
#include "play/ChatOverlay.h"

#include "core/ChessUtils_Text.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/RichText.h"
#include "runtime/ui/ScrollRect.h"
#include "runtime/ui/UIFactory.h"
#include "ui/Theme.h"

namespace {

rt::RectTransform* Rect(rt::SceneObject* o) { return o->GetComponent<rt::RectTransform>(); }

// Anchors and pivot sit together at the top-left corner, so the size delta is the size itself.
// Callers count y downwards and the UI counts it upwards, hence the minus sign. The object must
// have a RectTransform.
void PlaceTopLeft(rt::SceneObject* o, float x, float y, float w, float h) {
    auto* r = Rect(o);
    r->SetAnchors({0, 1}, {0, 1});
    r->SetPivot({0, 1});
    r->SetAnchoredPosition({x, -y});
    r->SetSizeDelta({w, h});
}

}  // namespace

namespace ChatOverlay {

rt::Label* AppendEntry(rt::SceneObject* log, const std::string& entry) {
    rt::SceneObject* last = log->ChildCount() > 0 ? log->GetChild(log->ChildCount() - 1) : nullptr;
    // ClearEntries deactivates labels that live on until the end of the frame. The ActiveSelf test
    // keeps an entry added in that same frame out of a label about to go.
    rt::Label* block = last && last->ActiveSelf() ? last->GetComponent<rt::Label>() : nullptr;
    // The size is tested before the entry is added, so the limit is a soft one: a label of 990
    // characters still takes an entry of 200 and ends at 1190.
    if (block && block->text().size() < BLOCK_CHARACTERS) {
        block->SetText(block->text() + entry);
        return block;
    }
    // Separate labels already start on separate lines in the column, so keeping the leading break
    // would show an empty line. One break is removed, not a whole run of them.
    block = rt::UIFactory::CreateLabel(log, "Entries", entry.starts_with('\n') ? entry.substr(1) : entry,
                                       Theme::TEXT_BODY_SMALL, Theme::TEXT, rt::TextAnchor::UPPER_LEFT);
    block->SetWrap(true);
    block->SetRichText(true);
    return block;
}

void ClearEntries(rt::SceneObject* log) {
    for (rt::SceneObject* entry : log->Children()) {
        // Out of the layout now; the object goes at the end of the frame.
        entry->SetActive(false);
        rt::SceneObject::Destroy(entry);
    }
}

// The names must match those used in the log's markup. Setting them again for a second layer
// stores the same four styles.
void RegisterTextStyles() {
    rt::TextStyleSheet::SetStyle("ChatOwn", rt::TextStyle{false, false, Theme::CHAT_OWN, std::nullopt});
    rt::TextStyleSheet::SetStyle("ChatOthers", rt::TextStyle{false, false, Theme::CHAT_OTHERS, std::nullopt});
    rt::TextStyleSheet::SetStyle("ChatSystem", rt::TextStyle{false, true, Theme::CHAT_SYSTEM, std::nullopt});
    rt::TextStyleSheet::SetStyle("UserChatStart", rt::TextStyle{true, false, Theme::CHAT_AUTHOR, std::nullopt});
}

rt::SceneObject* Create(rt::SceneObject* layer, float x, float y, float w, float h) {
    RegisterTextStyles();
    rt::SceneObject* overlay = rt::UIFactory::CreateObject(layer, "Chat Overlay", {w, h});
    PlaceTopLeft(overlay, x, y, w, h);
    rt::UIFactory::CreatePanel(overlay, "Background", Theme::CHAT_BACKGROUND);

    // Three pads share the height: above the log, between log and field, and below the field. With
    // h 400, pad 10 and a field of 40, the log covers 10 to 340 and the field 350 to 390.
    const float pad = Theme::SPACING_M;
    const float fieldH = Theme::BUTTON_HEIGHT;
    rt::ScrollRect* scroll =
        rt::UIFactory::CreateScrollView(overlay, "Scroll View", {w - 2 * pad, h - 3 * pad - fieldH});
    PlaceTopLeft(scroll->GetSceneObject(), pad, pad, w - 2 * pad, h - 3 * pad - fieldH);
    if (auto* image = scroll->GetSceneObject()->GetComponent<rt::Image>()) image->color = Theme::INVISIBLE;
    scroll->movementType = rt::ScrollRect::MovementType::CLAMPED;
    scroll->inertia = false;
    scroll->scrollSensitivity = Theme::TEXT_BODY * 2;

    // The content grows with the log, a column of labels.
    rt::SceneObject* content = scroll->content->GetSceneObject();
    auto* column = content->AddComponent<rt::VerticalLayoutGroup>();
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandWidth = true;
    // Without forced height the labels keep their preferred heights, so a short log stays stacked
    // instead of spreading out.
    column->childForceExpandHeight = false;
    content->AddComponent<rt::ContentSizeFitter>()->verticalFit = rt::ContentSizeFitter::FitMode::PREFERRED_SIZE;

    rt::InputField* field = rt::UIFactory::CreateInputField(
        overlay, "InputField", ChessUtils::GetLocalizedString("chat.input.placeholder", "Write a message..."),
        {w - 2 * pad, fieldH});
    PlaceTopLeft(field->GetSceneObject(), pad, h - pad - fieldH, w - 2 * pad, fieldH);
    // The image brings no tint of its own; the state colours below supply the field's look.
    if (auto* image = field->GetSceneObject()->GetComponent<rt::Image>()) image->color = Theme::UNTINTED;
    field->colors.normalColor = Theme::BUTTON;
    field->colors.highlightedColor = Theme::BUTTON_HIGHLIGHTED;
    field->colors.pressedColor = Theme::BUTTON_PRESSED;
    field->colors.selectedColor = Theme::BUTTON_HIGHLIGHTED;
    field->colors.disabledColor = Theme::BUTTON_DISABLED;
    // The server keeps 500 characters of a line; the field takes no more.
    field->SetCharacterLimit(500);
    if (rt::Label* text = field->textComponent.Get()) {
        text->SetFontSize(Theme::TEXT_BODY_SMALL);
        text->color = Theme::TEXT;
    }
    // The placeholder is held as a more general type, so it is styled only if it really is a
    // label.
    if (auto* placeholder = dynamic_cast<rt::Label*>(field->placeholder.Get())) {
        placeholder->SetFontSize(Theme::TEXT_BODY_SMALL);
        placeholder->color = Theme::TEXT_MUTED;
    }

    overlay->SetActive(false);
    return overlay;
}

}  // namespace ChatOverlay
