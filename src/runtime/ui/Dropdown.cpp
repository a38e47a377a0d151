/*
 * Keeps an index into a list of options, shows that option in the caption, and builds the open
 * list anew as child objects each time it opens. A pick travels from a row's toggle to
 * OnItemChosen, which sets the value and then closes the list. A set list_ is what counts as open,
 * so Show, Hide and OnDisable keep it in step with the objects. The callbacks hold handles to the
 * dropdown and check them when they run, since the dropdown may be gone by then.
 */
#include "runtime/ui/Dropdown.h"

#include <algorithm>

#include "runtime/SceneObject.h"
#include "runtime/input/EventSystem.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/ScrollRect.h"
#include "runtime/ui/Toggle.h"

namespace rt {
namespace {
// Cancel on an item of the open list closes the list.
class DropdownItem : public UIBehaviour {
public:
    Handle<Dropdown> owner;
    uint32_t HandledEvents() const override { return UI_CANCEL; }
    void OnCancel() override {
        if (Dropdown* d = owner.Get()) d->Hide();
    }
};
// One handle shared by all dropdowns. Opening a list overwrites it and closing leaves it alone,
// which is why CurrentlyShown also asks IsExpanded.
Handle<Dropdown>& Shown() {
    static Handle<Dropdown> shown;
    return shown;
}
}  // namespace

void Dropdown::OnEnable() {
    // Copies made by Instantiate find their caption by the standard child name.
    if (!captionText)
        if (SceneObject* l = GetSceneObject()->Find("Label")) captionText = Handle<Label>(l->GetComponent<Label>());
    Selectable::OnEnable();
    RefreshShownValue();
}

Dropdown* Dropdown::CurrentlyShown() {
    Dropdown* d = Shown().Get();
    return d && d->IsExpanded() ? d : nullptr;
}

void Dropdown::Set(int v, bool notify) {
    // Keeps the value between -1 and the last index. With three options 7 becomes 2 and -5 becomes
    // -1; with none the result is -1.
    int clamped = options.empty() ? -1 : std::clamp(v, -1, static_cast<int>(options.size()) - 1);
    // An unchanged value raises no event, but the caption is still refreshed because the option
    // behind the index may have been edited.
    if (clamped == value_) {
        RefreshShownValue();
        return;
    }
    value_ = clamped;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Goes back to 0 without an event. The caption is blank while there are no options, and the
    // first one added later shows as the current one.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    bool valid = value_ >= 0 && value_ < static_cast<int>(options.size());
    if (Label* l = captionText.Get()) l->SetText(valid ? options[value_].text : "");
    if (Image* i = captionImage.Get()) {
        i->sprite = valid ? options[value_].image : nullptr;
        // Without a sprite, Image::Populate would still emit a plain coloured rectangle, so the
        // image is made transparent instead.
        i->SetCanvasAlpha(i->sprite ? 1.0f : 0.0f);
    }
}

SceneObject* Dropdown::CreateBlocker(Canvas* rootCanvas) {
    SceneObject* b = SceneObject::Create("Blocker", rootCanvas->GetSceneObject());
    RectOf(b)->StretchToParent();
    auto* c = b->AddComponent<Canvas>();
    c->SetOverrideSorting(true);
    c->SetSortingOrder(listSortingOrder - 1);
    auto* img = b->AddComponent<Image>();
    // Invisible, but still a raycast target, so clicks outside the list land on the button.
    img->color = Color::Clear();
    auto* button = b->AddComponent<Button>();
    button->navigation.mode = Navigation::Mode::NONE;
    Handle<Dropdown> self(this);
    button->onClick.AddListener([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });
    return b;
}

void Dropdown::DestroyBlocker(SceneObject* blocker) {
    if (blocker) SceneObject::Destroy(blocker);
}

void Dropdown::Show() {
    // The test of list_ keeps a second call from building another list over the open one.
    if (!IsActiveAndEnabled() || !IsInteractable() || list_ || options.empty()) return;
    Canvas* root = GetRectTransform() ? GetRectTransform()->RootCanvas() : nullptr;
    if (!root) return;

    // Grows with the options up to the limit. At the default sizes 3 options give 180, while 10
    // give 400 instead of 600 and the rest is reached by scrolling.
    float height = std::min(listMaxHeight, itemHeight * static_cast<float>(options.size()));
    SceneObject* list = SceneObject::Create("Dropdown List", GetSceneObject());
    auto* lr = RectOf(list);
    // Anchored to the dropdown's lower edge with the pivot at the list's own top, so it hangs
    // downwards from 2 units below, as wide as the dropdown.
    lr->SetAnchors({0, 0}, {1, 0});
    lr->SetPivot({0.5f, 1});
    lr->SetAnchoredPosition({0, -2});
    lr->SetSizeDelta({0, height});
    auto* canvas = list->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(listSortingOrder);
    list->AddComponent<Image>()->color = listColor;
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::CLAMPED;

    SceneObject* viewport = SceneObject::Create("Viewport", list);
    RectOf(viewport)->StretchToParent();
    viewport->AddComponent<RectMask2D>();
    SceneObject* content = SceneObject::Create("Content", viewport);
    auto* cr = RectOf(content);
    cr->SetAnchors({0, 1}, {1, 1});
    cr->SetPivot({0.5f, 1});
    // The height of all rows together, which may exceed the viewport; the excess is what scrolls.
    cr->SetSizeDelta({0, itemHeight * static_cast<float>(options.size())});
    auto* vl = content->AddComponent<VerticalLayoutGroup>();
    vl->childForceExpandHeight = false;
    vl->childControlHeight = true;
    scroll->viewport = Handle<RectTransform>(RectOf(viewport));
    scroll->content = Handle<RectTransform>(cr);

    Handle<Dropdown> self(this);
    Toggle* current = nullptr;
    for (size_t i = 0; i < options.size(); ++i) {
        SceneObject* item = SceneObject::Create("Item " + std::to_string(i) + ": " + options[i].text, content);
        RectOf(item);
        auto* le = item->AddComponent<LayoutElement>();
        le->preferredHeight = itemHeight;
        auto* bg = item->AddComponent<Image>();
        bg->color = listColor;
        auto* toggle = item->AddComponent<Toggle>();
        toggle->targetGraphic = Handle<Graphic>(bg);
        toggle->colors.highlightedColor = itemHighlightColor;
        toggle->colors.selectedColor = itemHighlightColor;
        // Set without notifying, and before the listener is attached below, so that building the
        // list is not taken for a pick.
        toggle->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
        item->AddComponent<DropdownItem>()->owner = self;

        SceneObject* check = SceneObject::Create("Item Checkmark", item);
        auto* chr = RectOf(check);
        chr->SetAnchors({0, 0.5f}, {0, 0.5f});
        chr->SetAnchoredPosition({itemHeight * 0.35f, 0});
        chr->SetSizeDelta({itemHeight * 0.3f, itemHeight * 0.3f});
        auto* chImg = check->AddComponent<Image>();
        chImg->color = itemTextColor;
        // Lets a click on the mark reach the row's own image.
        chImg->raycastTarget = false;
        toggle->graphic = Handle<Graphic>(chImg);
        // Repeated now that the toggle has its checkmark, which was not attached at the first
        // call.
        toggle->SetIsOnWithoutNotify(static_cast<int>(i) == value_);

        // Left edge of the text, moved right when there is an image. With rows of 60 it is 42
        // without an image and 42 + 45 = 87 with one.
        float textLeft = itemHeight * 0.7f;
        if (options[i].image) {
            SceneObject* im = SceneObject::Create("Item Image", item);
            auto* ir = RectOf(im);
            ir->SetAnchors({0, 0.5f}, {0, 0.5f});
            ir->SetPivot({0, 0.5f});
            ir->SetAnchoredPosition({textLeft, 0});
            ir->SetSizeDelta({itemHeight * 0.6f, itemHeight * 0.6f});
            auto* img = im->AddComponent<Image>();
            img->sprite = options[i].image;
            img->preserveAspect = true;
            img->raycastTarget = false;
            textLeft += itemHeight * 0.75f;
        }
        SceneObject* text = SceneObject::Create("Item Label", item);
        auto* tr = RectOf(text);
        tr->StretchToParent();
        tr->SetOffsetMin({textLeft, 0});
        auto* label = text->AddComponent<Label>();
        label->SetText(options[i].text);
        label->SetFontSize(itemFontSize);
        label->SetAlignment(TextAnchor::MIDDLE_LEFT);
        label->color = itemTextColor;

        int index = static_cast<int>(i);
        // The toggle's new state is ignored, so one that switches off, as when the current item is
        // picked again, also counts as a pick and closes the list.
        toggle->onValueChanged.AddListener([self, index](bool) {
            if (Dropdown* d = self.Get()) d->OnItemChosen(index);
        });
        if (index == value_) current = toggle;
    }
    // Must be set before ListItems is called below, which finds the rows through this handle.
    list_ = Handle<SceneObject>(list);
    Shown() = Handle<Dropdown>(this);
    blocker_ = Handle<SceneObject>(CreateBlocker(root));
    // With no current option, as when the value is -1, the first row takes the selection.
    if (current) current->Select();
    else if (!ListItems().empty()) ListItems().front()->Select();
}

// Looks the rows up by the object names that Show gives, so a change to "Viewport" or "Content"
// has to be made in both places. Returns an empty vector while the list is closed.
std::vector<Toggle*> Dropdown::ListItems() const {
    std::vector<Toggle*> out;
    if (SceneObject* l = list_.Get())
        if (SceneObject* content = l->Find("Viewport/Content"))
            for (SceneObject* item : content->Children())
                if (auto* t = item->GetComponent<Toggle>()) out.push_back(t);
    return out;
}

void Dropdown::OnItemChosen(int index) {
    if (!list_) return;
    // The value is set first, so listeners of onValueChanged run while the list is still open.
    SetValue(index);
    Hide();
}

void Dropdown::Hide() {
    if (SceneObject* l = list_.Get()) SceneObject::Destroy(l);
    list_.Reset();
    SceneObject* b = blocker_.Get();
    // Cleared before the virtual DestroyBlocker runs, so an override already sees the dropdown as
    // closed.
    blocker_.Reset();
    if (b) DestroyBlocker(b);
    // Hands the selection back from the list to the dropdown. This happens even if no list was
    // open.
    if (IsActiveAndEnabled()) Select();
}

uint32_t Dropdown::HandledEvents() const { return Selectable::HandledEvents() | UI_POINTER_CLICK | UI_SUBMIT | UI_CANCEL; }

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button == 0) Show();
}

void Dropdown::OnSubmit() { Show(); }

void Dropdown::OnCancel() { Hide(); }

// Closes the list as Hide does, but without selecting the dropdown, which is on its way out of
// use.
void Dropdown::OnDisable() {
    if (list_) {
        if (SceneObject* l = list_.Get()) SceneObject::Destroy(l);
        list_.Reset();
        if (SceneObject* b = blocker_.Get()) DestroyBlocker(b);
        blocker_.Reset();
    }
    Selectable::OnDisable();
}

}  // namespace rt
