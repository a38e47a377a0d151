// Localised texts of the menus: the string table's entry with an English default, and labels
// that set their text again whenever a language's table has loaded.
#pragma once

#include "runtime/Component.h"
#include "runtime/Localization.h"

#include <optional>
#include <string>
#include <vector>

namespace rt {
class Label;
}

class MenuText : public rt::Behaviour {
public:
    // The English text of one of the menus' own keys; none for a key it does not know.
    static std::optional<std::string> Default(const std::string& key);
    static std::string Get(const std::string& key, const std::vector<rt::FormatArg>& args = {});
    // The label shows the key's text now and after every table load.
    static MenuText* Bind(rt::Label* label, const std::string& key);

    std::string key;
    void Awake() override;
    void Refresh();
};
