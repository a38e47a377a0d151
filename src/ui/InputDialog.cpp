// The text prompt: opening, the answers, and the pending task's completion.
#include "ui/InputDialog.h"

#include "core/ChessUtils_Text.h"
#include "core/SceneHandler.h"
#include "runtime/Debug.h"
#include "runtime/Dispatcher.h"
#include "runtime/SceneObject.h"
#include "runtime/input/EventSystem.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "ui/DialogWidgets.h"
#include "ui/InputFieldController.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace {

// Cuts white space at both ends and keeps it inside. For two spaces, "e4" and a newline, b is 2
// and the last kept index 3, so 3 - 2 + 1 = 2 characters remain. Text of white space alone gives
// an empty string.
std::string Trim(const std::string& s) {
    const char* ws = " \t\n\r\f\v";
    const size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

}  // namespace

// Picks the prompt that fits the device's orientation at the moment of the call; the choice is not
// revisited while the prompt is open.
rt::Task<InputDialog::Result> InputDialog::Open(const std::string& text, const std::optional<std::string>& prepopulateText,
                                                rt::ContentType contentType) {
    const bool landscape = Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape;
    InputDialog* copy = nullptr;
    // The play scene is asked only when there is no main menu.
    if (ISceneMainMenu* menu = SceneHandler::GetSceneMainMenu())
        copy = landscape ? menu->landscape_inputDialog() : menu->portrait_inputDialog();
    else if (IScenePlay* play = SceneHandler::GetScenePlay())
        copy = landscape ? play->landscape_inputDialog() : play->portrait_inputDialog();
    // Covers both a missing scene and a scene without a prompt. The caller gets a finished task
    // with no answer, so awaiting it cannot hang.
    if (!rt::Handle<InputDialog>(copy)) {
        rt::Debug::LogError("InputDialog.Open without a prompt in the loaded scene");
        return rt::Task<Result>::FromResult(Result{});
    }
    return copy->OpenThisCopy(text, prepopulateText, contentType);
}

rt::Task<InputDialog::Result> InputDialog::OpenThisCopy(const std::string& text,
                                                        const std::optional<std::string>& prepopulateText,
                                                        rt::ContentType contentType) {
    // One opening, one pending task: a second Open while this one is up gives none at once
    // instead of orphaning the first caller's task.
    if (isShown || isAnimating || !GetContainer()) return rt::Task<Result>::FromResult(Result{});
    // Created before anything is shown, so that each way of closing finds a task to complete.
    showTaskCompletionSource.emplace();
    rt::SceneObject* self = GetSceneObject();
    // Active only for the texts and the layout pass; it is switched off again before Show takes
    // over.
    self->SetActive(true);
    if (rt::Label* title = txtTitle.Get()) title->SetText(text);
    // Expects the label to be the button's first child; a button built otherwise keeps its text.
    auto setLabel = [](rt::Button* b, const std::string& label) {
        if (b && b->GetSceneObject()->ChildCount() > 0)
            if (auto* l = b->GetSceneObject()->GetChild(0)->GetComponent<rt::Label>()) l->SetText(label);
    };
    // Looked up on each opening, so a language change takes effect the next time the prompt opens.
    setLabel(btnOK.Get(), ChessUtils::GetLocalizedString("general.answers.ok", "OK"));
    setLabel(btnCancel.Get(), ChessUtils::GetLocalizedString("general.answers.cancel", "CANCEL"));
    if (rt::InputField* field = inputField.Get()) {
        field->SetContentType(contentType);
        field->SetText(prepopulateText.value_or(""));
    }
    // Only OK or Enter stores an answer; every other close gives none.
    enteredValue.reset();
    if (rt::SceneObject* bg = GetBackground()) {
        // Rebuilt twice, so the second pass can work with the sizes that the first one settled.
        rt::LayoutRebuilder::ForceRebuildLayoutImmediate(rt::RectOf(bg));
        rt::LayoutRebuilder::ForceRebuildLayoutImmediate(rt::RectOf(bg));
    }
    self->SetActive(false);
    rt::Handle<InputDialog> h(this);
    Show(
        [h]() -> rt::Task<> {
            if (h) {
                // The landscape copy puts the selection on OK, the portrait copy on the text
                // field. The handle is checked because the prompt may be gone by then.
                rt::Selectable* target = h->IsLandscapeCopy() ? static_cast<rt::Selectable*>(h->btnOK.Get())
                                                              : static_cast<rt::Selectable*>(h->inputField.Get());
                if (target) target->Select();
            }
            co_return;
        },
        []() -> rt::Task<> { co_return; }, nullptr);
    return showTaskCompletionSource->GetTask();
}

// Wires OK and Enter to the same method. The listeners hold handles, so an event that arrives
// after the prompt is destroyed does nothing.
void InputDialog::Init() {
    ModalDialog::Init();
    rt::Handle<InputDialog> h(this);
    if (rt::Button* ok = btnOK.Get())
        ok->onClick.AddListener([h] {
            if (h) h->OnOK();
        });
    if (rt::InputField* field = inputField.Get()) {
        field->onSubmit.AddListener([h](const std::string&) {
            if (h) h->OnOK();
        });
        // A controller already placed on the field is kept, so the field never gets a second one
        // here.
        if (!field->GetSceneObject()->GetComponent<InputFieldController>())
            field->GetSceneObject()->AddComponent<InputFieldController>()->inputField = field;
    }
    // The layout may give Cancel as the close button, which Dialog::Init has wired already.
    if (rt::Button* cancel = btnCancel.Get(); cancel && cancel != btnClose.Get())
        cancel->onClick.AddListener([h] {
            // The listener cannot await the close, so the task is detached and runs on alone.
            if (h) h->OnBtnClose_Clicked().Detach();
        });
}

void InputDialog::OnOK() {
    // A prompt still fading in or already closing takes no answer.
    if (!isShown || isAnimating) return;
    rt::InputField* field = inputField.Get();
    // An empty field still counts as an answer: OK on blanks gives an empty string, which callers
    // can tell apart from no answer.
    std::string value = field ? Trim(field->text()) : "";
    if (field) field->SetText(value);
    // Stored before Hide, which passes this value to the waiting caller once the prompt has
    // closed.
    enteredValue = value;
    Hide().Detach();
}

// Drops the text and any stored answer before the base class closes the prompt, so that Complete
// reports none.
rt::Task<> InputDialog::OnBtnClose_Clicked() {
    if (!isShown || isAnimating) co_return;
    if (rt::InputField* field = inputField.Get()) field->SetText("");
    enteredValue.reset();
    co_await ModalDialog::OnBtnClose_Clicked();
}

// Every regular close ends here. The checks come before the base call, so a request that cannot
// close the prompt leaves the caller's task pending instead of completing it.
rt::Task<> InputDialog::Hide() {
    if (!isShown || isAnimating || !isCloseable) co_return;
    rt::Handle<InputDialog> self(this);
    co_await Dialog::Hide();
    // The prompt can be destroyed while the closing is awaited; in that case OnDestroy has already
    // dealt with the task.
    if (self) self->Complete();
}

// Hands over the answer and clears the source, so that the next opening starts with a new one.
// With no task pending it does nothing.
void InputDialog::Complete() {
    if (!showTaskCompletionSource) return;
    if (!showTaskCompletionSource->TrySetResult(enteredValue))
        rt::Debug::LogError("exception in InputDialog: the task of this opening was already complete");
    showTaskCompletionSource.reset();
}

void InputDialog::OnDestroy() {
    // Destroyed while open (a scene change): the caller gets none, on the next frame, not in
    // the middle of the scene's teardown.
    if (!showTaskCompletionSource) return;
    // The queued function owns a copy of the source, because the prompt itself no longer exists
    // when it runs.
    auto source = *showTaskCompletionSource;
    showTaskCompletionSource.reset();
    rt::Dispatcher::Enqueue([source]() mutable { source.TrySetResult(Result{}); });
}

// Judged by the canvas this copy belongs to, not by how the device is held now: 1920 x 1080 is
// landscape, while a square canvas or none at all counts as portrait.
bool InputDialog::IsLandscapeCopy() const {
    if (rt::CanvasScaler* s = rootCanvasScaler.Get()) return s->referenceResolution.x > s->referenceResolution.y;
    if (rt::RectTransform* r = rt::RectOf(GetSceneObject()))
        if (rt::Canvas* root = r->RootCanvas())
            if (auto* s = root->GetComponent<rt::CanvasScaler>()) return s->referenceResolution.x > s->referenceResolution.y;
    return false;
}

// Builds one copy for one orientation, with empty title and field; OpenThisCopy fills them in.
InputDialog* InputDialog::Create(rt::SceneObject* layer, Game::DeviceOrientation orientation) {
    using namespace DialogWidgets;
    const bool landscape = orientation == Game::DeviceOrientation::Landscape;
    rt::SceneObject* root = CreateStretched(layer, landscape ? "Landscape Input Dialog" : "Portrait Input Dialog");
    auto* d = root->AddComponent<InputDialog>();
    d->modalDialogOverlay = CreateOverlay(root);
    const float width = landscape ? Theme::DIALOG_WIDTH_LANDSCAPE : Theme::DIALOG_WIDTH_PORTRAIT;
    rt::SceneObject* bg = Widgets::ColumnPanel(root, {width, 500});
    // Close button: Cancel is the prompt's own way out.
    d->dialogBackground = bg;
    rt::Label* title = CreateLabel(bg, "Title", "", Theme::TEXT_HEADING);
    d->txtTitle = title;

    rt::SceneObject* fieldObject = CreateRect(bg, "Input Field", {0, Theme::BUTTON_HEIGHT});
    fieldObject->AddComponent<rt::LayoutElement>()->preferredHeight = Theme::BUTTON_HEIGHT;
    auto* fieldImage = fieldObject->AddComponent<rt::Image>();
    fieldImage->color = Theme::UNTINTED;
    auto* field = fieldObject->AddComponent<rt::InputField>();
    field->targetGraphic = rt::Handle<rt::Graphic>(fieldImage);
    field->colors.normalColor = Theme::SURFACE;
    // Normal, highlighted, selected and pressed states share one colour, so the focus ring is what
    // marks the active field.
    field->colors.highlightedColor = field->colors.selectedColor = Theme::SURFACE;
    field->colors.pressedColor = Theme::SURFACE;
    field->colors.disabledColor = Theme::BUTTON_DISABLED;
    rt::SceneObject* area = CreateStretched(fieldObject, "Text Area");
    // Insets the text on both sides: with a spacing of 24, a field 600 wide leaves 552 for the
    // text.
    rt::RectOf(area)->SetOffsetMin({Theme::SPACING_M, 0});
    rt::RectOf(area)->SetOffsetMax({-Theme::SPACING_M, 0});
    rt::Label* text = CreateLabel(area, "Text", "", Theme::TEXT_BODY, rt::TextAnchor::MIDDLE_LEFT);
    text->SetWrap(false);
    text->SetRichText(false);  // what the user types is shown as typed
    field->textComponent = text;
    AddFocusRing(field);
    d->inputField = field;

    rt::SceneObject* row = CreateRect(bg, "Buttons", {0, Theme::BUTTON_HEIGHT});
    row->AddComponent<rt::LayoutElement>()->preferredHeight = Theme::BUTTON_HEIGHT;
    auto* h = row->AddComponent<rt::HorizontalLayoutGroup>();
    h->spacing = Theme::SPACING_M;
    h->childAlignment = rt::TextAnchor::MIDDLE_CENTER;
    h->childForceExpandWidth = true;
    h->childForceExpandHeight = true;
    // Created before OK, so Cancel stands to its left. Both English words are replaced when the
    // prompt opens.
    d->btnCancel = CreateButton(row, "Btn Cancel", "CANCEL", {300, Theme::BUTTON_HEIGHT});
    d->btnOK = CreateButton(row, "Btn OK", "OK", {300, Theme::BUTTON_HEIGHT}, true);
    // No close icon on the prompt; the lookup finds none and the prompt has none.
    d->btnClose = rt::Handle<rt::Button>(d->btnCancel.Get());
    return d;
}
