// The localised lookup (its states, placeholders and plurals) and relative dates on a fixed clock.
#include "core/ChessUtils_Text.h"

#include "RuntimeFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdlib.h>

namespace {

using ChessUtils::DateTime;
using std::chrono::milliseconds;
using std::chrono::seconds;

// String tables of its own, so the cases do not depend on the shipped texts.
class LocalisationFixture : public rt::test::RuntimeFixture {
protected:
    // Supplies the options the runtime starts with, so the tables are written here, before there
    // is anything to load them. The locale comes from the virtual Locale(), which lets a derived
    // fixture change only the language.
    rt::RuntimeOptions Options() override {
        // mkdtemp replaces the X characters in place, which is why it gets the string's own
        // buffer. The unique name keeps parallel runs apart.
        std::string pattern = (std::filesystem::temp_directory_path() / "chessapp-l10n-XXXXXX").string();
        if (::mkdtemp(pattern.data())) assets_ = pattern;
        std::filesystem::create_directories(assets_ + "/l10n");
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement.
        std::ofstream(assets_ + "/l10n/en.json") << R"({
            "greeting": "Hello {0}",
            "empty.entry": "",
            "only.english": "Only in English",
            "days": "{0:plural:a day|{} days} left",
            "time.hoursAgo": "{0:plural:an hour|{} hours} back"
        })";
        std::ofstream(assets_ + "/l10n/de.json") << R"({"greeting": "Hallo {0}"})";
        rt::RuntimeOptions options;
        options.assetsDir = assets_;
        options.locale = Locale();
        return options;
    }
    virtual std::string Locale() { return "en"; }
    void TearDown() override {
        // A clock set by a derived fixture captures that fixture, so it has to go before the
        // object does.
        ChessUtils::SetWallClock(nullptr);
        rt::test::RuntimeFixture::TearDown();
        // With an error code the removal does not throw, so a directory that cannot be deleted
        // does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(assets_, ec);
    }
    void WaitUntilReady() { ASSERT_TRUE(RunUntil([] { return rt::Localization::IsReady(); })); }

    std::string assets_;
};

class GetLocalizedStringTest : public LocalisationFixture {};

TEST_F(GetLocalizedStringTest, AnswersADashUntilTheTableHasLoaded) {
    ASSERT_FALSE(rt::Localization::IsReady()) << "the table loads from the first frame on";
    // Even the default text is not used while the table is loading.
    EXPECT_EQ(ChessUtils::GetLocalizedString("greeting", std::string("Hi"), {"Ann"}), "-");
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "GetLocalizedString(): table not yet loaded! "));
    WaitUntilReady();
    EXPECT_EQ(ChessUtils::GetLocalizedString("greeting", std::string("Hi"), {"Ann"}), "Hello Ann");
}

TEST_F(GetLocalizedStringTest, MissingEntriesFallBackToTheDefaultOrTheKey) {
    WaitUntilReady();
    struct Case {
        const char* name;
        std::string key;
        std::optional<std::string> defaultString;
        std::vector<rt::FormatArg> args;
        std::string expected;
        bool logsMissing;
    };
    // A default goes through the same formatting as an entry. For {0:plural:a day|{} days} the
    // argument 1 picks the first form, and 3 picks the second, with {} replaced by the number. A
    // number passed as text picks its form in the same way.
    const Case cases[] = {
        {"table entry with argument", "greeting", std::string("unused"), {"Bo"}, "Hello Bo", false},
        {"missing with default", "dialogs.vs", std::string("vs {0}"), {"Ann"}, "vs Ann", true},
        {"missing without default", "general.errors.network2", std::nullopt, {}, "general.errors.network2", true},
        {"empty entry counts as missing", "empty.entry", std::string("Fallback {0}"), {7}, "Fallback 7", true},
        {"plural in a default", "nothing", std::string("{0:plural:a day|{} days} ago"), {3}, "3 days ago", true},
        {"plural singular", "days", std::nullopt, {1}, "a day left", false},
        {"plural from text", "days", std::nullopt, {"3"}, "3 days left", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLogs();
        EXPECT_EQ(ChessUtils::GetLocalizedString(c.key, c.defaultString, c.args), c.expected);
        // Compared with the flag in both directions, so a found entry must not log the message
        // either.
        EXPECT_EQ(HasLog(rt::LogLevel::ERROR, "GetLocalizedString(): entry doesn't exist: " + c.key), c.logsMissing);
    }
}

// The German table has only the greeting, so other keys have to come from the English one.
class GermanLookupTest : public LocalisationFixture {
    std::string Locale() override { return "de"; }
};

TEST_F(GermanLookupTest, TakesTheFallbackEntryAndSaysSo) {
    WaitUntilReady();
    EXPECT_EQ(ChessUtils::GetLocalizedString("greeting", std::nullopt, {"Ann"}), "Hallo Ann");
    EXPECT_FALSE(HasLog(rt::LogLevel::ERROR, "Using locale fallback"));
    // An entry in the fallback language takes precedence over the caller's default.
    EXPECT_EQ(ChessUtils::GetLocalizedString("only.english", std::string("x")), "Only in English");
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "Using locale fallback for key: only.english and locale: de"));
}

class RelativeDateTest : public LocalisationFixture {
protected:
    const DateTime now{milliseconds(1767225600000)};  // 2026-01-01 00:00 UTC
    void SetUp() override {
        LocalisationFixture::SetUp();
        ChessUtils::SetWallClock([this] { return now; });
    }
    // A negative span gives a date in the future. The default of -1 for xMinutes switches off the
    // text for recent dates.
    std::string Ago(std::chrono::milliseconds span, const std::string& text = "", int xMinutes = -1) {
        return ChessUtils::GetRelativeDateTime(now - span, text, xMinutes);
    }
};

TEST_F(RelativeDateTest, PhrasesEachSpanByItsUnit) {
    WaitUntilReady();
    struct Case {
        const char* name;
        milliseconds span;
        std::string expected;
    };
    constexpr int64_t day = 86400;
    // Counts are cut, not rounded: 59.9 seconds give 59, and 359 days in months of 30 days give
    // 11. The phrases with "back" come from the table's time.hoursAgo; the other units have no
    // entry there and use their default texts with "ago".
    const Case cases[] = {
        {"just now", seconds(0), "a second ago"},
        {"30 seconds", seconds(30), "30 seconds ago"},
        {"59.9 seconds", milliseconds(59900), "59 seconds ago"},
        {"exactly a minute", seconds(60), "a minute ago"},
        {"44 minutes", seconds(44 * 60 + 59), "44 minutes ago"},
        {"45 minutes reads as an hour", seconds(45 * 60), "an hour back"},
        {"59 minutes", seconds(59 * 60), "an hour back"},
        {"two hours", seconds(2 * 3600 + 5), "2 hours back"},
        {"a day", seconds(day), "a day ago"},
        {"three days", seconds(3 * day + 100), "3 days ago"},
        {"29 days", seconds(29 * day), "29 days ago"},
        {"exactly 30 days", seconds(30 * day), "a month ago"},
        {"359 days", seconds(359 * day), "11 months ago"},
        {"360 days reads as a year", seconds(360 * day), "a year ago"},
        {"400 days", seconds(400 * day), "a year ago"},
        {"800 days", seconds(800 * day), "2 years ago"},
        {"a future date counts as now", seconds(-3 * day), "a second ago"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ago(c.span), c.expected);
    }
    EXPECT_EQ(ChessUtils::GetRelativeDateTime(std::nullopt), "N/A");
    // Without a date the text for recent dates is not considered.
    EXPECT_EQ(ChessUtils::GetRelativeDateTime(std::nullopt, "Online", 5), "N/A");
}

TEST_F(RelativeDateTest, RecentDatesGiveThePassedText) {
    WaitUntilReady();
    EXPECT_EQ(Ago(seconds(30), "Online", 5), "Online");
    EXPECT_EQ(Ago(seconds(299), "Online", 5), "Online");
    // The limit itself is excluded: 5 minutes are 300 seconds, so 299 still gives the text and 300
    // does not.
    EXPECT_EQ(Ago(seconds(300), "Online", 5), "5 minutes ago");
    EXPECT_EQ(Ago(seconds(-60), "Online", 5), "Online");
    // A limit of zero switches the text off, just as a negative one does.
    EXPECT_EQ(Ago(seconds(30), "Online", 0), "30 seconds ago");
    EXPECT_EQ(Ago(seconds(30), "Online", -1), "30 seconds ago");
}

}  // namespace
