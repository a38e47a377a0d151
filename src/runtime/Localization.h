// Localisation: string tables per locale (assets/l10n/<locale>.json), the selected locale, culture
// data and plural rules from ICU, and the formatter for "{0}" and "{0:plural:one|other}" templates.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/Event.h"
#include "runtime/Task.h"

namespace rt {

struct Locale {
    // As in the table's file name: "en", "pt-BR".
    std::string code;
    // Whether ICU knows the language; the names below are empty when it does not.
    bool hasCulture = false;
    std::string cultureName;                 // "pt-BR"
    std::string nativeName;                  // "português (Brasil)"
    std::string englishName;                 // "Portuguese (Brazil)"
    std::string twoLetterIsoLanguageName;    // "pt"
    std::string threeLetterIsoLanguageName;  // "por"
    std::string region;                      // "BR"

    // "Portuguese (Brazil) (pt-BR)"; the code alone without a culture.
    std::string DisplayName() const;
    bool operator==(const Locale& other) const { return code == other.code; }
};

// A value for a template's placeholder.
class FormatArg {
public:
    FormatArg(int v) : value_(static_cast<long long>(v)) {}
    FormatArg(long v) : value_(static_cast<long long>(v)) {}
    FormatArg(long long v) : value_(v) {}
    FormatArg(unsigned v) : value_(static_cast<long long>(v)) {}
    FormatArg(unsigned long v) : value_(static_cast<long long>(v)) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(float v) : value_(static_cast<double>(v)) {}
    FormatArg(const char* v) : value_(std::string(v ? v : "")) {}
    FormatArg(std::string v) : value_(std::move(v)) {}

    std::string ToText() const;
    // The number for plural selection; none for text that is not a number.
    std::optional<double> ToNumber() const;

private:
    std::variant<long long, double, std::string> value_;
};

class Localization {
public:
    struct Entry {
        std::string text;
        std::string localeCode;  // the table it came from
        bool fromFallback = false;
    };

    static constexpr const char* FALLBACK_LOCALE = "en";

    // The locales with a table, ordered by code.
    static const std::vector<Locale>& AvailableLocales();
    static std::optional<Locale> SelectedLocale();
    // Switches the language; the table is ready from the next frame. The choice is remembered in
    // the preferences. An unknown code is logged and ignored.
    static void SelectLocale(const std::string& code);
    // The selection has finished and its table is loaded.
    static bool IsReady();
    // Completes (on the main thread) once the selected locale is ready; at once when it is.
    static Task<> WhenReady();
    // Raised when another locale is selected, before its table is loaded.
    static Event<const Locale&>& SelectedLocaleChanged();
    // Raised each time a selected locale's table has been loaded.
    static Event<>& StringTableChanged();

    // The entry of the selected locale's table, else of the fallback locale's; an empty text counts
    // as missing. None while not ready.
    static std::optional<Entry> GetEntry(const std::string& key);

    // Formats with the selected locale's plural rules (the fallback's while none is selected).
    static std::string Format(const std::string& text, const std::vector<FormatArg>& args = {});
    static std::string Format(const std::string& localeCode, const std::string& text, const std::vector<FormatArg>& args);
    // ICU's plural category of n in that locale: "zero", "one", "two", "few", "many" or "other".
    static std::string PluralCategory(const std::string& localeCode, double n);
    // Culture data of a code, whether or not it has a table.
    static Locale DescribeLocale(const std::string& code);
    // The month's name in the selected locale (month 1 to 12).
    static std::string MonthName(int month, bool abbreviated = false);

private:
    friend class Runtime;
    friend struct RuntimeAccess;
    static void Init(const std::string& requestedLocale);
    static void Unload();
};

}  // namespace rt
