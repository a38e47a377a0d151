// Tables load on the main thread at the start of the frame after a selection, so lookups made in
// between see "not ready" exactly as on a device where loading takes time.
#include "runtime/Localization.h"

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/strenum.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "runtime/Assets.h"
#include "runtime/Debug.h"
#include "runtime/Dispatcher.h"
#include "runtime/Json.h"
#include "runtime/PlayerPrefs.h"

namespace rt {

namespace fs = std::filesystem;

namespace {
using Table = std::map<std::string, std::string>;

// Everything Unload resets in one assignment. The tables match the selected locale only while
// ready is true; between a selection and its load they may still hold the previous locale's
// strings.
struct State {
    bool initialized = false;
    std::string requested;
    std::vector<Locale> available;
    std::optional<Locale> selected;
    bool ready = false;
    // Counts the loads started, so a queued load can tell whether a later one has replaced it.
    std::uint64_t generation = 0;
    Table table;
    Table fallbackTable;
    std::shared_ptr<TaskCompletionSource<>> readySource = std::make_shared<TaskCompletionSource<>>();
};
State state;

// Guards only the plural rules cache; state has no lock of its own.
std::mutex pluralMutex;
std::map<std::string, std::shared_ptr<icu::PluralRules>> pluralRules;

Event<const Locale&>& LocaleChangedEvent() {
    static Event<const Locale&> event;
    return event;
}
Event<>& TableChangedEvent() {
    static Event<> event;
    return event;
}

std::string Utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Joins nested keys with dots: {"menu":{"play":"Play"}} gives "menu.play". Numbers, arrays and
// nulls are dropped. If two paths give the same key, the one visited last wins.
void Flatten(const json::Json& node, const std::string& prefix, Table& out) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
        if (it->is_object()) {
            Flatten(*it, key, out);
        } else if (it->is_string()) {
            out[key] = it->get<std::string>();
        }
    }
}

// A failure is logged and gives an empty table, so the load still completes and lookups move on to
// the fallback table.
Table LoadTable(const std::string& code) {
    Table table;
    auto text = Assets::ReadText("l10n/" + code + ".json");
    if (!text) {
        Debug::LogError("Localization: no string table for " + code);
        return table;
    }
    auto parsed = json::Parse(*text);
    if (!parsed || !parsed->is_object()) {
        Debug::LogError("Localization: the string table for " + code + " is not a JSON object");
        return table;
    }
    Flatten(*parsed, "", table);
    return table;
}

// The first variable with a value decides, in the order listed. "de_AT.UTF-8" is cut at the dot
// and becomes "de-AT"; "C" or "POSIX" ends the search with no wish instead of trying the next
// variable.
std::string EnvironmentLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v) continue;
        std::string s(v);
        s = s.substr(0, s.find_first_of(".@"));
        if (s == "C" || s == "POSIX") return "";
        std::replace(s.begin(), s.end(), '_', '-');
        return s;
    }
    return "";
}

// The pointer leads into state.available, so it is good only until that list is rebuilt.
const Locale* FindAvailable(const std::string& code) {
    for (auto& locale : state.available)
        if (locale.code == code) return &locale;
    return nullptr;
}

// The available locale for a wish: the exact code, else the same language.
const Locale* Match(const std::string& wish) {
    if (wish.empty()) return nullptr;
    if (const Locale* exact = FindAvailable(wish)) return exact;
    // A wish for "de-AT" settles for "de" but not for "de-DE". Without a hyphen, find returns npos
    // and the whole wish is tried again.
    std::string language = wish.substr(0, wish.find('-'));
    return FindAvailable(language);
}

// Each .json file name without its extension is taken as a locale code. With the error code
// overloads a missing directory yields an empty list, not an exception.
void ScanAvailable() {
    state.available.clear();
    std::error_code ec;
    std::string dir = Assets::Directory() + "/l10n";
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (it->path().extension() != ".json") continue;
        state.available.push_back(Localization::DescribeLocale(it->path().stem().string()));
    }
    // Directory order is unspecified; sorting makes the last-resort choice of the first locale
    // repeatable.
    std::sort(state.available.begin(), state.available.end(), [](auto& a, auto& b) { return a.code < b.code; });
}

// Marks the strings not ready at once and leaves the reading to the dispatcher. Two selections in
// one frame queue loads 1 and 2; when the first runs, the counter is already 2, so it returns and
// only the second reads files.
void StartLoad() {
    state.ready = false;
    std::uint64_t generation = ++state.generation;
    Dispatcher::Enqueue([generation] {
        // A newer selection supersedes this load.
        if (generation != state.generation || !state.selected) return;
        state.table = LoadTable(state.selected->code);
        if (state.selected->code != Localization::FALLBACK_LOCALE) {
            state.fallbackTable = LoadTable(Localization::FALLBACK_LOCALE);
        } else {
            // The main table already holds the fallback locale, so a second copy would add
            // nothing.
            state.fallbackTable.clear();
        }
        // Set before waiters and handlers are told, so a lookup they make straight away finds the
        // new strings.
        state.ready = true;
        // The local copy keeps the source alive if something it triggers selects another locale
        // and replaces state.readySource.
        auto source = state.readySource;
        source->TrySetResult();
        TableChangedEvent().Raise();
    });
}

// Runs on the first query, not in Init. The preference order is the requested locale, the saved
// one, the environment, the fallback locale and finally the first one available.
void EnsureInitialized() {
    if (state.initialized) return;
    // Set up front, so a directory without tables is scanned and reported once, not on every
    // query.
    state.initialized = true;
    ScanAvailable();
    const Locale* chosen = Match(state.requested);
    if (!chosen) chosen = Match(PlayerPrefs::GetString("selected-locale", ""));
    if (!chosen) chosen = Match(EnvironmentLocale());
    if (!chosen) chosen = FindAvailable(Localization::FALLBACK_LOCALE);
    if (!chosen && !state.available.empty()) chosen = &state.available.front();
    if (!chosen) {
        Debug::LogError("Localization: no string tables in " + Assets::Directory() + "/l10n");
        return;
    }
    state.selected = *chosen;
    StartLoad();
}

std::shared_ptr<icu::PluralRules> RulesFor(const std::string& code) {
    std::lock_guard lock(pluralMutex);
    auto it = pluralRules.find(code);
    if (it != pluralRules.end()) return it->second;
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(code, status);
    std::shared_ptr<icu::PluralRules> rules;
    if (U_SUCCESS(status)) {
        status = U_ZERO_ERROR;
        rules.reset(icu::PluralRules::forLocale(locale, status));
        if (U_FAILURE(status)) rules.reset();
    }
    // A null result is cached too, so a code ICU cannot handle is not tried again on each call.
    pluralRules[code] = rules;
    return rules;
}

// Lists the plural categories a language uses in a fixed order, whatever order ICU returns them
// in, because ChooseForm uses the position as an index into the written forms. English gives one,
// other.
std::vector<std::string> Categories(const std::string& code) {
    static const char* order[] = {"zero", "one", "two", "few", "many", "other"};
    std::vector<std::string> present;
    auto rules = RulesFor(code);
    if (!rules) return {"one", "other"};
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::StringEnumeration> keywords(rules->getKeywords(status));
    std::vector<std::string> all;
    if (U_SUCCESS(status) && keywords) {
        while (const char* k = keywords->next(nullptr, status)) all.emplace_back(k);
    }
    for (const char* c : order)
        if (std::find(all.begin(), all.end(), c) != all.end()) present.emplace_back(c);
    if (present.empty()) present = {"other"};
    return present;
}

// Expects open to be the index of a '{'. Inner pairs are counted, so the result is the brace that
// closes this one, or npos if the text ends first.
size_t FindClose(const std::string& text, size_t open) {
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '{') ++depth;
        if (text[i] == '}' && --depth == 0) return i;
    }
    return std::string::npos;
}

// Splits only at bars outside braces, so nested placeholders keep theirs. The result has at least
// one element, which callers rely on for indexing, and empty forms are kept: "a||b" gives three.
std::vector<std::string> SplitForms(const std::string& text) {
    std::vector<std::string> forms(1);
    int depth = 0;
    for (char c : text) {
        if (c == '{') ++depth;
        if (c == '}') --depth;
        if (c == '|' && depth == 0) {
            forms.emplace_back();
        } else {
            forms.back() += c;
        }
    }
    return forms;
}

// Picks a form by how many were written. Needs a count of at least 1, since the last line
// subtracts from it.
size_t ChooseForm(const std::string& code, double n, size_t count) {
    std::string category = Localization::PluralCategory(code, n);
    auto categories = Categories(code);
    auto pos = std::find(categories.begin(), categories.end(), category);
    size_t index = pos == categories.end() ? categories.size() - 1 : static_cast<size_t>(pos - categories.begin());
    // Tested first so that a language with exactly three categories maps its three forms to them
    // and not to the zero, one, rest scheme below.
    if (count == categories.size()) return index;
    if (count == 2) return category == "one" ? 0 : 1;
    // In English, 0 takes the first form, 1 the second and 5 the third.
    if (count == 3) return n == 0 ? 0 : (category == "one" ? 1 : 2);
    return std::min(index, count - 1);
}

// Expands placeholders from left to right. For "{0:plural:{} item|{} items}" with 3 in English,
// the forms are "{} item" and "{} items"; category "other" picks the second, and the recursive
// call gets the argument as current, so "{}" prints it: "3 items".
std::string FormatWith(const std::string& code, const std::string& text, const std::vector<FormatArg>& args, const FormatArg* current) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') {
            out += text[i];
            continue;
        }
        size_t close = FindClose(text, i);
        // An unclosed brace ends the expansion, and the remaining text is copied as it is.
        if (close == std::string::npos) {
            out += text.substr(i);
            break;
        }
        std::string inner = text.substr(i + 1, close - i - 1);
        size_t digits = 0;
        while (digits < inner.size() && std::isdigit(static_cast<unsigned char>(inner[digits]))) ++digits;
        // from_chars, not stoul: a digit run too long for an index must not throw out of Format.
        size_t index = 0;
        bool isIndex = digits > 0 && std::from_chars(inner.data(), inner.data() + digits, index).ec == std::errc{};
        // "{}" has a meaning only inside a plural form; at the top level current is null and the
        // braces are kept.
        if (inner.empty() && current) {
            out += current->ToText();
        } else if (!isIndex || index >= args.size()) {
            // Not a placeholder this formatter knows, or no argument for it: kept as written.
            out += text.substr(i, close - i + 1);
        } else {
            const FormatArg& arg = args[index];
            std::string rest = inner.substr(digits);
            const std::string plural = ":plural:";
            // Any other text after the index is ignored, so "{0:N2}" prints the same as "{0}".
            if (rest.rfind(plural, 0) == 0) {
                auto forms = SplitForms(rest.substr(plural.size()));
                double n = arg.ToNumber().value_or(std::nan(""));
                // An argument that is not a number takes the last form.
                size_t chosen = std::isnan(n) ? forms.size() - 1 : ChooseForm(code, n, forms.size());
                out += FormatWith(code, forms[chosen], args, &arg);
            } else {
                out += arg.ToText();
            }
        }
        // Continues after the closing brace of the source text. Inserted argument text is never
        // scanned, so braces in it stay literal.
        i = close;
    }
    return out;
}
}  // namespace

std::string Locale::DisplayName() const {
    if (!hasCulture) return code;
    return englishName + " (" + code + ")";
}

std::string FormatArg::ToText() const {
    if (auto* i = std::get_if<long long>(&value_)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&value_)) {
        char buffer[64];
        // Fifteen significant digits hide binary rounding, so 0.1 prints as "0.1", and whole
        // values lose the fraction: 2.0 prints as "2".
        std::snprintf(buffer, sizeof buffer, "%.15g", *d);
        return buffer;
    }
    return std::get<std::string>(value_);
}

std::optional<double> FormatArg::ToNumber() const {
    if (auto* i = std::get_if<long long>(&value_)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&value_)) return *d;
    const std::string& s = std::get<std::string>(value_);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // The whole string must be a number, so "3 apples" gives none. Empty text needs its own test
    // because strtod stops at its start, which is also its end.
    if (s.empty() || end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

const std::vector<Locale>& Localization::AvailableLocales() {
    EnsureInitialized();
    return state.available;
}

std::optional<Locale> Localization::SelectedLocale() {
    EnsureInitialized();
    return state.selected;
}

// Selecting the current locale again does nothing. Otherwise the choice is saved at once, while
// the strings arrive with the queued load.
void Localization::SelectLocale(const std::string& code) {
    EnsureInitialized();
    const Locale* locale = FindAvailable(code);
    if (!locale) {
        Debug::LogError("Localization: no locale " + code);
        return;
    }
    if (state.selected && state.selected->code == code) return;
    state.selected = *locale;
    PlayerPrefs::SetString("selected-locale", code);
    // A completed source cannot be used again, so a new one is needed. While a load is still
    // pending the old source stays, and earlier waiters complete with the newest selection.
    if (state.ready) state.readySource = std::make_shared<TaskCompletionSource<>>();
    StartLoad();
    // Raised before the tables are read: handlers see the new locale but IsReady is false.
    // StringTableChanged tells them when the strings can be looked up.
    LocaleChangedEvent().Raise(*locale);
}

bool Localization::IsReady() {
    EnsureInitialized();
    return state.ready;
}

Task<> Localization::WhenReady() {
    EnsureInitialized();
    if (state.ready) return Task<>::CompletedTask();
    return state.readySource->GetTask();
}

Event<const Locale&>& Localization::SelectedLocaleChanged() { return LocaleChangedEvent(); }
Event<>& Localization::StringTableChanged() { return TableChangedEvent(); }

std::optional<Localization::Entry> Localization::GetEntry(const std::string& key) {
    EnsureInitialized();
    if (!state.ready || !state.selected) return std::nullopt;
    // An empty string counts as untranslated and falls through to the fallback table.
    if (auto it = state.table.find(key); it != state.table.end() && !it->second.empty())
        return Entry{it->second, state.selected->code, false};
    if (auto it = state.fallbackTable.find(key); it != state.fallbackTable.end() && !it->second.empty())
        return Entry{it->second, FALLBACK_LOCALE, true};
    return std::nullopt;
}

std::string Localization::Format(const std::string& text, const std::vector<FormatArg>& args) {
    // Does not trigger initialization; until a locale is selected, the fallback locale's plural
    // rules apply.
    std::string code = state.selected ? state.selected->code : FALLBACK_LOCALE;
    return FormatWith(code, text, args, nullptr);
}

std::string Localization::Format(const std::string& localeCode, const std::string& text, const std::vector<FormatArg>& args) {
    return FormatWith(localeCode, text, args, nullptr);
}

std::string Localization::PluralCategory(const std::string& localeCode, double n) {
    auto rules = RulesFor(localeCode);
    if (!rules) return n == 1 ? "one" : "other";
    return Utf8(rules->select(n));
}

Locale Localization::DescribeLocale(const std::string& code) {
    Locale out;
    out.code = code;
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(code, status);
    // Returning here leaves only the code filled in.
    if (U_FAILURE(status) || locale.isBogus() || !*locale.getLanguage()) return out;
    icu::UnicodeString languageName;
    locale.getDisplayLanguage(icu::Locale::getEnglish(), languageName);
    // ICU echoes the code back for a language it has no data for.
    if (Utf8(languageName) == locale.getLanguage()) return out;
    out.hasCulture = true;
    out.twoLetterIsoLanguageName = locale.getLanguage();
    out.threeLetterIsoLanguageName = locale.getISO3Language();
    out.region = locale.getCountry();
    // Rebuilt from the parsed parts, language then script then country, as in "zh-Hant-TW"; absent
    // parts add no hyphen.
    out.cultureName = locale.getLanguage();
    if (*locale.getScript()) out.cultureName += std::string("-") + locale.getScript();
    if (*locale.getCountry()) out.cultureName += std::string("-") + locale.getCountry();
    icu::UnicodeString name;
    out.nativeName = Utf8(locale.getDisplayName(locale, name));
    name.remove();
    out.englishName = Utf8(locale.getDisplayName(icu::Locale::getEnglish(), name));
    return out;
}

std::string Localization::MonthName(int month, bool abbreviated) {
    if (month < 1 || month > 12) return "";
    std::string code = state.selected ? state.selected->code : FALLBACK_LOCALE;
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(code, status);
    // ICU functions do nothing when handed a failed status, so an error from the tag must be
    // cleared before the symbols are built.
    status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(locale, status);
    if (U_FAILURE(status)) return "";
    int32_t count = 0;
    const icu::UnicodeString* names =
        symbols.getMonths(count, icu::DateFormatSymbols::FORMAT, abbreviated ? icu::DateFormatSymbols::ABBREVIATED : icu::DateFormatSymbols::WIDE);
    if (!names || month > count) return "";
    // ICU's array starts at 0 while month starts at 1. The names belong to symbols, so they are
    // converted before it goes out of scope.
    return Utf8(names[month - 1]);
}

void Localization::Init(const std::string& requestedLocale) {
    // Must come first, because it resets the whole state, including requested.
    Unload();
    state.requested = requestedLocale;
}

void Localization::Unload() {
    state = State{};
    // Cleared rather than replaced, since callers may hold references to these static events. The
    // plural rules cache is kept, as it depends only on the locale code.
    LocaleChangedEvent().Clear();
    TableChangedEvent().Clear();
}

}  // namespace rt
