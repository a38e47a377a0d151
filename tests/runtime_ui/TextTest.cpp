// Rich-text markup and text layout, measured with the fixed-width measure (0.5 em per code point).
#include <gtest/gtest.h>

#include "runtime/ui/RichText.h"
#include "runtime/ui/TextLayout.h"

namespace rt {
namespace {

// Checks the path from marked-up string to placed text: Parse splits markup into runs of equal
// attributes, StripTags leaves the visible characters, Escape protects outside text, and Layout
// turns runs into positioned lines inside a box. The style sheet is static state shared by the
// tests, so a style is registered before parsing and cleared afterwards. The fixed-width measure
// makes positions computable by hand: a code point is half the font size wide.
TEST(RichText, ParsesNestedAndStyledMarkup) {
    TextStyleSheet::SetStyle("ChatOwn", TextStyle{true, false, Color::FromRGBA8(0x33, 0x88, 0x33), 20.0f});
    auto runs = RichText::Parse("a<b>b<i>c</i></b><color=#ff0000>d<size=30>e</size></color>"
                                "<style=\"ChatOwn\">f</style>g");
    // A run starts wherever the attributes change, and a closing tag brings back what held outside
    // it: "e" keeps the red of the enclosing colour tag and adds size 30, while "g" is plain
    // again.
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_EQ(runs[0], (TextRun{"a", false, false, std::nullopt, std::nullopt}));
    EXPECT_EQ(runs[1], (TextRun{"b", true, false, std::nullopt, std::nullopt}));
    EXPECT_EQ(runs[2], (TextRun{"c", true, true, std::nullopt, std::nullopt}));
    EXPECT_EQ(runs[3], (TextRun{"d", false, false, Color::FromRGBA8(255, 0, 0), std::nullopt}));
    EXPECT_EQ(runs[4], (TextRun{"e", false, false, Color::FromRGBA8(255, 0, 0), 30.0f}));
    // One style tag brings bold, colour and size together, as registered above.
    EXPECT_EQ(runs[5], (TextRun{"f", true, false, Color::FromRGBA8(0x33, 0x88, 0x33), 20.0f}));
    EXPECT_EQ(runs[6], (TextRun{"g", false, false, std::nullopt, std::nullopt}));
    TextStyleSheet::Clear();
}

TEST(RichText, StripTagsKeepsWhatIsNotMarkup) {
    struct Case { const char* name; const char* in; const char* out; };
    // A tag is removed when its form is known and its value can be read; otherwise its characters
    // stay visible. A known closer vanishes even without an opener, and a style with an
    // unregistered name vanishes along with its closer.
    const Case cases[] = {
        {"plain", "hello", "hello"},
        {"closers without openers", "</b>x</i></color></size></style>", "x"},
        {"unknown tag stays", "<u>x</u>", "<u>x</u>"},
        {"bad colour stays", "<color=red>x", "<color=red>x"},
        {"bad size stays", "<size=abc>x", "<size=abc>x"},
        {"unclosed bracket", "a < b <b>c", "a < b c"},
        {"comparison then tag", "1<2 <i>x</i>", "1<2 x"},
        {"eight-digit colour", "<color=#11223344>x</color>", "x"},
        {"unknown style pairs with closer", "<style=\"Nope\">x</style>", "x"},
        {"line breaks kept", "a\n<b>b</b>", "a\nb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RichText::StripTags(c.in), c.out);
    }
}

// Outside text put into markup through Escape reads back exactly as given, with no attribute
// switched on, and markup around it still works.
TEST(RichText, EscapedOutsideTextShowsLiterally) {
    const char* cases[] = {
        "<b>bold?</b>",
        "a < b",
        "<",
        "</style>",
        "<size=400>huge",
        "<color=#ff0000>red</color>",
        "<lt>",
        "<<b>>",
        "no markup at all",
        "",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        auto runs = RichText::Parse(RichText::Escape(text));
        // Escaped text may come back as several runs, so the pieces are joined before comparing;
        // the split itself is not part of the contract.
        std::string shown;
        for (const TextRun& r : runs) {
            shown += r.text;
            EXPECT_FALSE(r.bold);
            EXPECT_FALSE(r.size.has_value());
            EXPECT_FALSE(r.color.has_value());
        }
        EXPECT_EQ(shown, text);
        // Inside the app's own markup the name stays literal and the markup around it applies.
        auto framed = RichText::Parse("<b>" + RichText::Escape(text) + "</b>!");
        std::string inside;
        for (const TextRun& r : framed)
            if (r.bold) inside += r.text;
        EXPECT_EQ(inside, text);
        // Stops the test here if there are no runs, because back() on an empty vector is
        // undefined.
        ASSERT_FALSE(framed.empty());
        EXPECT_EQ(framed.back().text.back(), '!');
        // The "!" stands after the closing tag, so a plain last run shows that the closer was
        // still recognised behind escaped text such as "<" or "</style>".
        EXPECT_FALSE(framed.back().bold);
    }
}

// One layout input with its expected outcome. Positions are measured from the box's top-left
// corner with y growing downwards, and runs are listed in reading order.
struct LayoutCase {
    const char* name;
    const char* text;
    TextAnchor align;
    bool wrap;
    float boxW, boxH;
    std::vector<std::pair<std::string, Vector2>> runs;  // text and (x, y)
    int lines;
};

// Alignment shares out the space left over: "abcd" is 20 x 10 in a 100 x 50 box, so centred it
// starts at ((100 - 20) / 2, (50 - 10) / 2) = (40, 20). Wrapped lines are aligned separately: in a
// width of 30, "aa" starts at 10 and "bbbb" at 5.
TEST(TextLayout, BreaksWrapsAndAligns) {
    // Size 10: every code point is 5 wide, every line 10 high.
    const LayoutCase cases[] = {
        {"one line upper left", "abc", TextAnchor::UPPER_LEFT, true, 100, 50, {{"abc", {0, 0}}}, 1},
        {"centred", "abcd", TextAnchor::MIDDLE_CENTER, true, 100, 50, {{"abcd", {40, 20}}}, 1},
        {"lower right", "ab", TextAnchor::LOWER_RIGHT, true, 100, 50, {{"ab", {90, 40}}}, 1},
        {"explicit break", "ab\ncd", TextAnchor::UPPER_LEFT, true, 100, 50, {{"ab", {0, 0}}, {"cd", {0, 10}}}, 2},
        {"wraps at a space, drops it", "aaaa bbbb", TextAnchor::UPPER_LEFT, true, 30, 50,
         {{"aaaa", {0, 0}}, {"bbbb", {0, 10}}}, 2},
        {"no wrap overflows", "aaaa bbbb", TextAnchor::UPPER_LEFT, false, 30, 50, {{"aaaa bbbb", {0, 0}}}, 1},
        {"long word is cut", "abcdefgh", TextAnchor::UPPER_LEFT, true, 20, 50,
         {{"abcd", {0, 0}}, {"efgh", {0, 10}}}, 2},
        {"wrapped lines centred each", "aa bbbb", TextAnchor::UPPER_CENTER, true, 30, 50,
         {{"aa", {10, 0}}, {"bbbb", {5, 10}}}, 2},
        {"empty line keeps its height", "a\n\nb", TextAnchor::UPPER_LEFT, true, 100, 50,
         {{"a", {0, 0}}, {"b", {0, 20}}}, 3},
    };
    FixedWidthTextMeasure measure;
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextSettings s;
        s.fontSize = 10;
        s.alignment = c.align;
        s.wrap = c.wrap;
        TextLayoutResult r = TextLayout::Layout(c.text, s, c.boxW, c.boxH, measure);
        // Lines are counted apart from runs because an empty line yields no run: "a\n\nb" has
        // three lines but two runs.
        EXPECT_EQ(r.lineCount, c.lines);
        // Must hold before the loop, which indexes both lists by the expected size.
        ASSERT_EQ(r.runs.size(), c.runs.size());
        for (size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(r.runs[i].text, c.runs[i].first);
            EXPECT_FLOAT_EQ(r.runs[i].x, c.runs[i].second.x);
            EXPECT_FLOAT_EQ(r.runs[i].y, c.runs[i].second.y);
        }
    }
}

TEST(TextLayout, RunsOnOneLineFollowEachOtherAndTakeTheTallestHeight) {
    FixedWidthTextMeasure measure;
    TextSettings s;
    s.fontSize = 10;
    s.color = Color::Black();
    TextLayoutResult r = TextLayout::Layout("ab<size=20><color=#00ff00>cd</color></size>\ne", s, 200, 100, measure);
    ASSERT_EQ(r.runs.size(), 3u);
    EXPECT_FLOAT_EQ(r.runs[1].x, 10);         // after "ab" at 5 each
    EXPECT_FLOAT_EQ(r.runs[1].width, 20);     // "cd" at 10 each
    EXPECT_EQ(r.runs[1].color, Color::FromRGBA8(0, 255, 0));
    // Text without a colour tag takes the colour from the settings.
    EXPECT_EQ(r.runs[0].color, Color::Black());
    EXPECT_FLOAT_EQ(r.runs[2].y, 20);         // first line is as tall as its largest run
    EXPECT_FLOAT_EQ(r.height, 30);
    // The widest line decides: 10 for "ab" plus 20 for "cd". The height above is 20 for the first
    // line plus 10 for "e".
    EXPECT_FLOAT_EQ(r.width, 30);
}

TEST(TextLayout, AutoSizePicksTheLargestSizeThatFits) {
    FixedWidthTextMeasure measure;
    TextSettings s;
    s.autoSize = true;
    s.minSize = 8;
    s.maxSize = 40;
    // Without wrapping, a long text cannot escape the width limit by breaking into more lines, so
    // width and height each cap the size directly.
    s.wrap = false;
    // 10 code points in 100 units: 0.5 * size * 10 <= 100 -> size 20; height 20 <= 30.
    EXPECT_FLOAT_EQ(TextLayout::Layout("abcdefghij", s, 100, 30, measure).fontSize, 20);
    // Height limits first: one line of size <= 12.
    EXPECT_FLOAT_EQ(TextLayout::Layout("abc", s, 100, 12, measure).fontSize, 12);
    // Nothing fits: the minimum.
    EXPECT_FLOAT_EQ(TextLayout::Layout("abcdefghijabcdefghij", s, 10, 5, measure).fontSize, 8);
}

// The two glyphs are 10 wide and fit in 12; with the space and the last letter the line would need
// 20, so it breaks at the space. Counted by bytes, the glyphs alone would be 30 wide and would not
// stay together.
TEST(TextLayout, MultibyteTextIsMeasuredByCodePoint) {
    FixedWidthTextMeasure measure;
    TextSettings s;
    s.fontSize = 10;
    TextLayoutResult r = TextLayout::Layout("\xE2\x99\x94\xE2\x99\x95 \xC3\xA9", s, 12, 50, measure);
    ASSERT_EQ(r.runs.size(), 2u);
    EXPECT_EQ(r.runs[0].text, "\xE2\x99\x94\xE2\x99\x95");
    EXPECT_FLOAT_EQ(r.runs[0].width, 10);
}

}  // namespace
}  // namespace rt
