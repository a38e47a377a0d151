// Localisation: the template formatter, locale data from ICU, selection and readiness.
#include <filesystem>
#include <fstream>

#include "RuntimeFixture.h"
#include "runtime/Async.h"
#include "runtime/Localization.h"
#include "runtime/PlayerPrefs.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Checks text formatting and locale data by calls with an explicit locale, then string tables
// through a running runtime. Plural forms are picked by the category ICU gives for the number and
// locale. The fixture writes small JSON tables to disk before the runtime starts on them.
// Selecting a locale takes effect in two steps, the choice at once and its strings a frame later,
// so the tests advance a frame before they read entries.
TEST(FormatterTest, PlaceholdersAndPluralForms) {
    struct Case {
        const char* name;
        const char* locale;
        const char* text;
        std::vector<FormatArg> args;
        const char* expected;
    };
    // Forms stand in the order of the language's plural categories, and {} is the number itself.
    // Polish has one, few, many and other: 3 is "few" and takes the second form, 5 is "many" and
    // takes the third. With just two forms, 22 is "few" and still finds the second. Placeholders
    // that can't be filled stay in the text as written.
    const Case cases[] = {
        {"one placeholder", "en", "vs {0}", {"Ann"}, "vs Ann"},
        {"two in any order", "en", "{1} beat {0}", {"Ann", "Bo"}, "Bo beat Ann"},
        {"repeated", "en", "{0}-{0}", {7}, "7-7"},
        {"singular", "en", "{0:plural:a day|{} days} ago", {1}, "a day ago"},
        {"plural", "en", "{0:plural:a day|{} days} ago", {3}, "3 days ago"},
        {"zero is plural in English", "en", "{0:plural:a minute|{} minutes} ago", {0}, "0 minutes ago"},
        {"fraction is plural", "en", "{0:plural:one|{} many}", {1.5}, "1.5 many"},
        {"number given as text", "en", "{0:plural:a year|{} years} ago", {"2"}, "2 years ago"},
        {"other placeholders inside a form", "en", "{0:plural:{1} has one|{1} has {}}", {4, "Ann"}, "Ann has 4"},
        {"missing argument kept", "en", "{0} and {1}", {"a"}, "a and {1}"},
        {"not a placeholder kept", "en", "{name} {", {}, "{name} {"},
        {"index too large for a number kept", "en", "{99999999999999999999999} {0}", {"a"}, "{99999999999999999999999} a"},
        {"Polish few", "pl", "{0:plural:{} plik|{} pliki|{} plików|{} pliku}", {3}, "3 pliki"},
        {"Polish many", "pl", "{0:plural:{} plik|{} pliki|{} plików|{} pliku}", {5}, "5 plików"},
        {"Polish one", "pl", "{0:plural:{} plik|{} pliki|{} plików|{} pliku}", {1}, "1 plik"},
        {"two forms in Polish", "pl", "{0:plural:jeden|{}}", {22}, "22"},
        {"no plural in Japanese", "ja", "{0:plural:{}日|{}日}", {1}, "1日"},
        {"Russian one for 21", "ru", "{0:plural:{} день|{} дня|{} дней|{} дня}", {21}, "21 день"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Localization::Format(c.locale, c.text, c.args), c.expected);
    }
}

TEST(FormatterTest, PluralCategoriesComeFromIcu) {
    EXPECT_EQ(Localization::PluralCategory("en", 1), "one");
    EXPECT_EQ(Localization::PluralCategory("en", 2), "other");
    // French counts zero as singular, unlike English, so a plain test for 1 would not do.
    EXPECT_EQ(Localization::PluralCategory("fr", 0), "one");
    EXPECT_EQ(Localization::PluralCategory("ar", 2), "two");
}

TEST(LocaleDataTest, CultureDataComesFromIcu) {
    struct Case {
        const char* code;
        bool hasCulture;
        const char* nativeName;
        const char* iso2;
        const char* region;
        const char* cultureName;
    };
    // Hans is a script, not a region, so zh-Hans has an empty region. The unknown code gives empty
    // fields and no culture instead of an error.
    const Case cases[] = {
        {"es", true, "español", "es", "", "es"},
        {"pt-BR", true, "português (Brasil)", "pt", "BR", "pt-BR"},
        {"en-US", true, "English (United States)", "en", "US", "en-US"},
        {"zh-Hans", true, "中文（简体）", "zh", "", "zh-Hans"},
        {"xx", false, "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Locale l = Localization::DescribeLocale(c.code);
        EXPECT_EQ(l.hasCulture, c.hasCulture);
        EXPECT_EQ(l.nativeName, c.nativeName);
        EXPECT_EQ(l.twoLetterIsoLanguageName, c.iso2);
        EXPECT_EQ(l.region, c.region);
        EXPECT_EQ(l.cultureName, c.cultureName);
    }
    EXPECT_EQ(Localization::DescribeLocale("de").threeLetterIsoLanguageName, "deu");
    EXPECT_EQ(Localization::DescribeLocale("pt-BR").DisplayName(), "Portuguese (Brazil) (pt-BR)");
}

class LocalizationTest : public test::RuntimeFixture {
protected:
    // Writes the tables before it returns the options that point to them. English mixes a nested
    // object with a dotted key, German lacks "only.en" so that it must fall back, and the
    // Brazilian table is empty but still makes its locale available.
    RuntimeOptions Options() override {
        assets_ = fs::path(DataDir()) / "assets";
        fs::create_directories(assets_ / "l10n");
        std::ofstream(assets_ / "l10n/en.json") << R"({"menu": {"play": "Play"}, "only.en": "English only", "empty": ""})";
        std::ofstream(assets_ / "l10n/de.json") << R"({"menu.play": "Spielen", "empty": ""})";
        std::ofstream(assets_ / "l10n/pt-BR.json") << R"({})";
        RuntimeOptions options;
        options.assetsDir = assets_.string();
        options.locale = "en";
        return options;
    }
    fs::path assets_;
};

TEST_F(LocalizationTest, TablesAreReadyFromTheNextFrame) {
    std::vector<std::string> codes;
    for (auto& l : Localization::AvailableLocales()) codes.push_back(l.code);
    // The codes come back sorted, not in the order the files were written.
    EXPECT_EQ(codes, (std::vector<std::string>{"de", "en", "pt-BR"}));
    EXPECT_FALSE(Localization::IsReady());
    EXPECT_FALSE(Localization::GetEntry("menu.play"));
    bool readyAwaited = false;
    // Starts waiting before the tables are ready, so the flag shows that the waiting task is
    // resumed by the frame that loads them.
    auto wait = Launch([&]() -> Task<> {
        co_await Localization::WhenReady();
        readyAwaited = true;
    });
    Frames(1);
    EXPECT_TRUE(Localization::IsReady());
    EXPECT_TRUE(readyAwaited);
    EXPECT_EQ(Localization::GetEntry("menu.play")->text, "Play") << "nested objects read as dotted keys";
    EXPECT_FALSE(Localization::GetEntry("empty")) << "an empty entry counts as missing";
}

TEST_F(LocalizationTest, SwitchingLocaleRaisesEventsAndFallsBack) {
    // Lets the English tables load first, so the events recorded below belong to the switch alone.
    Frames(1);
    std::vector<std::string> events;
    // Both handles are kept to the end of the test, since a subscription ends with its owner.
    auto a = Localization::SelectedLocaleChanged().Subscribe([&](const Locale& l) { events.push_back("locale " + l.code); });
    auto b = Localization::StringTableChanged().Subscribe([&] { events.push_back("table"); });
    Localization::SelectLocale("de");
    // The locale event is raised inside the call, but the new table is not there yet; its own
    // event follows in the next frame.
    EXPECT_FALSE(Localization::IsReady());
    EXPECT_EQ(events, std::vector<std::string>{"locale de"});
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"locale de", "table"}));
    EXPECT_EQ(Localization::GetEntry("menu.play")->text, "Spielen");
    // German has no such key, so the English entry is returned, marked as a fallback and carrying
    // the code of the locale it came from.
    auto fallback = Localization::GetEntry("only.en");
    ASSERT_TRUE(fallback);
    EXPECT_TRUE(fallback->fromFallback);
    EXPECT_EQ(fallback->localeCode, "en");
    EXPECT_EQ(PlayerPrefs::GetString("selected-locale"), "de");
    // No table exists for this code, so the request is logged as an error and the German selection
    // stays.
    Localization::SelectLocale("xx");
    EXPECT_TRUE(HasLog(LogLevel::ERROR, "xx"));
    EXPECT_EQ(Localization::SelectedLocale()->code, "de");
}

}  // namespace
}  // namespace rt
