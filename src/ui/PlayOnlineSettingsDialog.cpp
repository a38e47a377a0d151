/*
 * Lets the player pick the minutes per player for random games from a dropdown and keeps the
 * choice in PlayerPrefs. Create() builds the widgets for one orientation, Init() then attaches the
 * listener, and Open() sets texts and options before showing. A pick runs through
 * DDSelectedTime_OnValueChanged(), which stores the minutes and then raises a static event. The
 * dropdown holds only labels, so the position in the list is what links a label to its minutes.
 */
#include "ui/PlayOnlineSettingsDialog.h"

#include "core/ChessUtils_Text.h"
#include "core/RemoteConfig.h"
#include "core/Settings.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/SceneObject.h"
#include "runtime/input/EventSystem.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/UIFactory.h"
#include "ui/DialogWidgets.h"
#include "ui/DropdownCustom.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

#include <algorithm>

void PlayOnlineSettingsDialog::Init() {
    ModalDialog::Init();
    if (!ddSelectedTime) return;
    rt::Handle<PlayOnlineSettingsDialog> self(this);
    // Clearing first keeps a repeated Init() from storing and raising twice for one pick. The
    // listener tests a handle instead of using a raw this.
    ddSelectedTime->onValueChanged.RemoveAllListeners();
    ddSelectedTime->onValueChanged.AddListener([self](int index) {
        if (self) self->DDSelectedTime_OnValueChanged(index);
    });
}

void PlayOnlineSettingsDialog::PopulateTimerOptions(int preselectedMinutes) {
    if (!ddSelectedTime) return;
    ddSelectedTime->ClearOptions();
    const std::vector<int> options = RemoteConfig::Get_randomGamesEnabledTimerOptions();
    std::vector<std::string> labels;
    for (int minutes : options) {
        labels.push_back(minutes == 0 ? ChessUtils::GetLocalizedString("common.gameConfig.timer.noTimer", std::nullopt)
                                      : ChessUtils::GetLocalizedString("common.gameConfig.timer.minutesPerPlayer",
                                                                       std::nullopt, {minutes}));
    }
    ddSelectedTime->AddOptions(labels);
    // With options {5, 10, 0} and 10 preselected, the index is 1. Minutes that are not offered
    // fall back to the default's position, and -1 stands for no selection when the default is
    // missing too. Setting without notifying keeps the mere opening from writing the preference.
    auto at = std::find(options.begin(), options.end(), preselectedMinutes);
    if (at == options.end()) at = std::find(options.begin(), options.end(), Settings::RANDOM_GAMES_DEFAULT_TIMER_MINUTES);
    ddSelectedTime->SetValueWithoutNotify(at == options.end() ? -1 : static_cast<int>(at - options.begin()));
}

// Ignores the argument and reads the dropdown itself. The range check drops -1 and an index beyond
// the list as it stands now.
void PlayOnlineSettingsDialog::DDSelectedTime_OnValueChanged(int) {
    if (!ddSelectedTime) return;
    const std::vector<int> options = RemoteConfig::Get_randomGamesEnabledTimerOptions();
    const int index = ddSelectedTime->value();
    if (index < 0 || index >= static_cast<int>(options.size())) return;
    // Stored before the event is raised, because listeners read the minutes back from the
    // preference.
    rt::PlayerPrefs::SetInt(PREF_KEY, options[static_cast<size_t>(index)]);
    rt::PlayerPrefs::Save();
    onSelectedTimerMinutesChanged().Raise();
}

void PlayOnlineSettingsDialog::Open() {
    // Texts set here: the string table may not have loaded when the layout was built.
    if (dialogBackground)
        if (rt::SceneObject* title = dialogBackground->Find("Title"))
            if (auto* label = title->GetComponent<rt::Label>())
                label->SetText(ChessUtils::GetLocalizedString("dialogs.playOnlineSettings.title", "Time per player"));
    if (btnClose)
        if (auto* label = btnClose->GetSceneObject()->GetComponentInChildren<rt::Label>(true))
            label->SetText(ChessUtils::GetLocalizedString("general.answers.close", "CLOSE"));
    // Read again at each opening, so the copies for both orientations start from the last stored
    // choice.
    PopulateTimerOptions(rt::PlayerPrefs::GetInt(PREF_KEY, Settings::RANDOM_GAMES_DEFAULT_TIMER_MINUTES));
    // Both coroutines end at once. They capture nothing, which matters because a coroutine
    // lambda's captures live in the lambda object and not in the coroutine frame.
    Show([]() -> rt::Task<> { co_return; }, []() -> rt::Task<> { co_return; }, nullptr);
}

void PlayOnlineSettingsDialog::FocusOnDefaultButton() {
    ModalDialog::FocusOnDefaultButton();
    // Runs after the base class so that the dropdown wins the focus. An inactive copy, such as the
    // one in the hidden layout, leaves the selection alone.
    if (Game::arrowKeyPressed && ddSelectedTime && GetSceneObject()->ActiveInHierarchy())
        rt::EventSystem::SetSelectedGameObject(ddSelectedTime->GetSceneObject());
}

// Only builds: Init() must follow, and it attaches its listener only if ddSelectedTime was set
// here. The child name "Title" has to stay, since Open() finds the label by it.
PlayOnlineSettingsDialog* PlayOnlineSettingsDialog::Create(rt::SceneObject* layer, Game::DeviceOrientation orientation) {
    using namespace DialogWidgets;
    const bool landscape = orientation == Game::DeviceOrientation::Landscape;
    rt::SceneObject* root =
        CreateStretched(layer, landscape ? "Landscape Play Online Settings Dialog" : "Portrait Play Online Settings Dialog");
    auto* d = root->AddComponent<PlayOnlineSettingsDialog>();
    d->modalDialogOverlay = CreateOverlay(root);
    const float width = landscape ? Theme::DIALOG_WIDTH_LANDSCAPE : Theme::DIALOG_WIDTH_PORTRAIT;
    const float inner = width - 2 * Theme::DIALOG_PADDING;
    rt::SceneObject* bg = Widgets::ColumnPanel(root, {width, 400});
    d->dialogBackground = bg;
    CreateLabel(bg, "Title",
                ChessUtils::GetLocalizedString("dialogs.playOnlineSettings.title", "Time per player"), Theme::TEXT_HEADING);

    rt::SceneObject* row = rt::UIFactory::CreateObject(bg, "Dd Selected Time", {inner, Theme::BUTTON_HEIGHT});
    auto* element = row->AddComponent<rt::LayoutElement>();
    element->preferredHeight = element->minHeight = Theme::BUTTON_HEIGHT;
    auto* dd = row->AddComponent<DropdownCustom>();
    rt::UIFactory::DecorateDropdown(dd, {});
    row->GetComponent<rt::Image>()->color = rt::Color::White();
    Widgets::Tint(dd, Theme::BUTTON, Theme::BUTTON_HIGHLIGHTED, Theme::BUTTON_PRESSED);
    if (dd->captionText) {
        dd->captionText->color = Theme::TEXT;
        dd->captionText->SetFontSize(Theme::TEXT_BODY);
        dd->captionText->GetRectTransform()->SetOffsetMin({Theme::SPACING_M, 0});
    }
    if (rt::SceneObject* arrow = row->Find("Arrow"))
        if (auto* label = arrow->GetComponent<rt::Label>()) label->color = Theme::TEXT_MUTED;
    dd->itemHeight = Theme::BUTTON_HEIGHT * 0.8f;
    dd->itemFontSize = Theme::TEXT_BODY;
    // Room for six items of itemHeight, or 0.8 * 6 = 4.8 button heights.
    dd->listMaxHeight = Theme::BUTTON_HEIGHT * 0.8f * 6;
    dd->listColor = Theme::SURFACE_RAISED;
    dd->itemTextColor = Theme::TEXT;
    dd->itemHighlightColor = Theme::BUTTON_HIGHLIGHTED;
    AddFocusRing(dd);
    d->ddSelectedTime = dd;

    d->btnClose = CreateButton(bg, "Btn Close", ChessUtils::GetLocalizedString("general.answers.close", "CLOSE"),
                               {inner, Theme::BUTTON_HEIGHT});
    d->btnClose->GetSceneObject()->AddComponent<rt::LayoutElement>()->preferredHeight = Theme::BUTTON_HEIGHT;
    return d;
}
