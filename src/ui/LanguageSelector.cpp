/*
 * Fills a dropdown with the available locales and applies the user's choice. Build makes the
 * styled row and attaches the selector; Start empties the list and fills it through
 * InitializeCompleted, at once or when the string tables are ready. Options are added in the order
 * of AvailableLocales, and OnValueChanged uses the dropdown's index to look up the locale there,
 * so neither side may sort or filter on its own.
 */
#include "ui/LanguageSelector.h"

#include "core/Game.h"
#include "net/User.h"
#include "platform/Analytics.h"
#include "runtime/Async.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/UIFactory.h"
#include "ui/DropdownCustom.h"
#include "ui/Theme.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace {

// The first code point in upper case, the rest as it is.
std::string UpperFirst(const std::string& text) {
    if (text.empty()) return text;
    int32_t offset = 0;
    UChar32 c;
    // Works on code points because the first letter may take several bytes: in "čeština" it takes
    // two, so offset becomes 2 and the rest is copied from there. Malformed UTF-8 makes c negative
    // and the text is returned unchanged.
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), offset, static_cast<int32_t>(text.size()), c);
    if (c < 0) return text;
    UChar32 upper = u_toupper(c);
    char buffer[U8_MAX_LENGTH];
    int32_t length = 0;
    UBool error = false;
    U8_APPEND(reinterpret_cast<uint8_t*>(buffer), length, U8_MAX_LENGTH, upper, error);
    if (error) return text;
    return std::string(buffer, static_cast<size_t>(length)) + text.substr(static_cast<size_t>(offset));
}

}  // namespace

LanguageSelector::Listing LanguageSelector::Describe(const rt::Locale& locale) {
    Listing listing;
    // Without a culture or a native name the locale's code is listed, so an entry still has
    // something to show.
    std::string name = locale.hasCulture && !locale.nativeName.empty() ? locale.nativeName : locale.code;
    // "français (France)" becomes "français" here and "Français" after UpperFirst.
    if (size_t bracket = name.find(" ("); bracket != std::string::npos) name.erase(bracket);
    listing.name = UpperFirst(name);
    if (locale.hasCulture) {
        // The part after the first dash, up to a second one if present, is taken as the country:
        // "pt-BR" gives "BR". With no dash the language code stands in for it.
        if (size_t dash = locale.cultureName.find('-'); dash != std::string::npos) {
            size_t end = locale.cultureName.find('-', dash + 1);
            listing.flagCode = locale.cultureName.substr(dash + 1, end == std::string::npos ? end : end - dash - 1);
        } else {
            listing.flagCode = locale.twoLetterIsoLanguageName;
        }
        // The language code "en" is not a country code, so plain English gets the British flag;
        // "en-US" has already given "US" and is not affected.
        if (listing.flagCode == "en") listing.flagCode = "gb";
    }
    return listing;
}

rt::SceneObject* LanguageSelector::Build(rt::SceneObject* parent) {
    rt::SceneObject* row = rt::UIFactory::CreateObject(parent, "Language Selector", {0, Theme::BUTTON_HEIGHT});
    auto* element = row->AddComponent<rt::LayoutElement>();
    element->preferredHeight = element->minHeight = Theme::BUTTON_HEIGHT;
    auto* d = row->AddComponent<DropdownCustom>();
    rt::UIFactory::DecorateDropdown(d, {});
    row->GetComponent<rt::Image>()->color = rt::Color::White();
    d->colors.normalColor = Theme::BUTTON;
    d->colors.highlightedColor = Theme::BUTTON_HIGHLIGHTED;
    d->colors.selectedColor = Theme::BUTTON_HIGHLIGHTED;
    d->colors.pressedColor = Theme::BUTTON_PRESSED;
    d->colors.disabledColor = Theme::BUTTON_DISABLED;
    if (d->captionText) {
        d->captionText->color = Theme::TEXT;
        d->captionText->SetFontSize(Theme::TEXT_BODY);
        d->captionText->GetRectTransform()->SetOffsetMin({Theme::SPACING_M, 0});
    }
    if (rt::SceneObject* arrow = row->Find("Arrow"))
        if (auto* label = arrow->GetComponent<rt::Label>()) label->color = Theme::TEXT_MUTED;
    d->itemHeight = Theme::BUTTON_HEIGHT * 0.8f;
    d->itemFontSize = Theme::TEXT_BODY;
    // Room for six items of itemHeight; change the 0.8 factor in both places together.
    d->listMaxHeight = Theme::BUTTON_HEIGHT * 0.8f * 6;
    d->listColor = Theme::SURFACE_RAISED;
    d->itemTextColor = Theme::TEXT;
    d->itemHighlightColor = Theme::BUTTON_HIGHLIGHTED;
    auto* selector = row->AddComponent<LanguageSelector>();
    selector->dropdown = d;
    return row;
}

void LanguageSelector::Start() {
    if (!dropdown) dropdown = GetComponent<DropdownCustom>();
    if (!dropdown) return;
    // Cleared before any waiting, so no earlier options are offered until the locales are known.
    dropdown->ClearOptions();
    if (rt::Localization::IsReady()) {
        InitializeCompleted();
    } else {
        rt::Handle<LanguageSelector> self(this);
        rt::Launch([self]() -> rt::Task<> {
            co_await rt::Localization::WhenReady();
            // The selector may have been destroyed during the wait; the handle is then empty and
            // nothing is touched.
            if (self) self->InitializeCompleted();
        }).Detach();
    }
    rt::Handle<LanguageSelector> self(this);
    dropdown->onValueChanged.AddListener([self](int index) {
        if (self) self->OnValueChanged(index);
    });
}

void LanguageSelector::InitializeCompleted() {
    if (!dropdown) return;
    const auto& locales = rt::Localization::AvailableLocales();
    std::optional<rt::Locale> selected = rt::Localization::SelectedLocale();
    std::vector<rt::Dropdown::OptionData> options;
    // The first entry is preselected when no locale is selected or the selected one is not in the
    // list.
    int selectedIndex = 0;
    for (size_t i = 0; i < locales.size(); ++i) {
        Listing listing = Describe(locales[i]);
        options.push_back({listing.name, Game::GetFlagForCountryCode(listing.flagCode.value_or(""))});
        if (selected && locales[i] == *selected) selectedIndex = static_cast<int>(i);
    }
    dropdown->ClearOptions();
    dropdown->AddOptions(options);
    // Set without notifying, since the listener may already be attached after a wait; a
    // notification would count as a user's choice and write to the profile.
    dropdown->SetValueWithoutNotify(selectedIndex);
    Analytics::LogEvent("SelectedLocale", selected ? selected->DisplayName() : std::string());
}

void LanguageSelector::OnValueChanged(int selectedIndex) {
    const auto& locales = rt::Localization::AvailableLocales();
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(locales.size())) return;
    // A copy, because the locale is still needed after SelectLocale has switched the language.
    const rt::Locale locale = locales[static_cast<size_t>(selectedIndex)];
    rt::Localization::SelectLocale(locale.code);
    // Only the locale is supplied, the first two values being left out. The update is detached, so
    // the language changes without waiting for it.
    Zandrovia::User::GetCurrentUser()->UpdateProfileData(std::nullopt, std::nullopt, locale.code, false).Detach();
    Analytics::LogEvent("SelectedLocale", "changedTo|" + locale.DisplayName());
}
