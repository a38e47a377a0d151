// The side menus' language dropdown: the languages the string tables offer, each by its own name
// with a flag, the language in force preselected; a choice switches the app's language and
// becomes the signed-in account's preferred locale.
#pragma once

#include "runtime/Component.h"
#include "runtime/Localization.h"
#include "runtime/Object.h"

#include <optional>
#include <string>

class DropdownCustom;
namespace rt {
class SceneObject;
}

class LanguageSelector : public rt::Behaviour {
public:
    rt::Handle<DropdownCustom> dropdown;

    // The row a side menu adds after its separator (the template Game hands out).
    static rt::SceneObject* Build(rt::SceneObject* parent);

    // How a locale is listed: its own name without a bracketed region, first letter upper-cased,
    // and the country code of its flag (none without a culture).
    struct Listing {
        std::string name;
        std::optional<std::string> flagCode;
    };
    static Listing Describe(const rt::Locale& locale);

    void Start() override;
    void InitializeCompleted();
    // A choice by the user; an index outside the list is ignored.
    void OnValueChanged(int selectedIndex);
};
