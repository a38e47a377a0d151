// Editing a one-line field: what each content type accepts, the limit, the caret and the selection.
#include <gtest/gtest.h>

#include "runtime/ui/TextEditModel.h"

namespace rt {
namespace {

// Drives a fresh TextEditModel per case or test through the calls a field makes while someone
// edits, then reads back text, caret and selection. The first test is a table of typed and kept
// strings. The others are sequences in which an expectation depends on the state left by the calls
// before it, so their order matters.
TEST(TextEditModel, ContentTypesFilterTypedText) {
    struct Case { const char* name; ContentType type; const char* typed; const char* result; };
    const Case cases[] = {
        {"standard takes anything but controls", ContentType::STANDARD, "a b\x01\xC3\xA9", "a b\xC3\xA9"},
        {"integer: digits and a leading minus", ContentType::INTEGER_NUMBER, "-12-3a4", "-1234"},
        {"pin: digits only", ContentType::PIN, "-12a3", "123"},
        {"decimal: one point", ContentType::DECIMAL_NUMBER, "1.2.3", "1.23"},
        {"e-mail: one at, no double dots", ContentType::EMAIL_ADDRESS, "a..b@c@d e.f", "a.b@cde.f"},
        {"e-mail refuses non-ASCII", ContentType::EMAIL_ADDRESS, "j\xC3\xB6rg", "jrg"},
        {"password keeps what is typed", ContentType::PASSWORD, "s3cr et", "s3cr et"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextEditModel m;
        m.SetContentType(c.type);
        m.Insert(c.typed);
        EXPECT_EQ(m.text(), c.result);
    }
}

TEST(TextEditModel, LimitCountsCodePointsAndSelectionIsReplaced) {
    TextEditModel m;
    m.SetCharacterLimit(6);
    // The glyph is three bytes but counts as one of the six, so five letters fit; Insert still
    // returns true when part of its text is cut. The literal is split because the hex escape would
    // otherwise swallow the letters after it.
    EXPECT_TRUE(m.Insert("\xE2\x99\x94" "abcdefgh"));  // a king glyph and 8 letters
    EXPECT_EQ(m.text(), "\xE2\x99\x94" "abcde");
    EXPECT_FALSE(m.Insert("x"));                      // full
    m.MoveHome(false);
    m.MoveRight(true);
    m.MoveRight(true);                                // selects the glyph and "a"
    EXPECT_EQ(m.SelectedText(), "\xE2\x99\x94" "a");
    EXPECT_TRUE(m.Insert("XY"));                      // the selection makes room
    EXPECT_EQ(m.text(), "XYbcde");
    EXPECT_EQ(m.caret(), 2);
    // From "XYbcde" with the caret at 2, Backspace takes the "Y" before it and Delete the "b"
    // after it.
    EXPECT_TRUE(m.Backspace());
    EXPECT_TRUE(m.Delete());
    EXPECT_EQ(m.text(), "Xcde");
    m.SelectAll();
    EXPECT_TRUE(m.Backspace());
    EXPECT_EQ(m.text(), "");
    EXPECT_FALSE(m.Backspace());
}

TEST(TextEditModel, RejectedCharacterKeepsTheSelection) {
    TextEditModel m;
    m.SetContentType(ContentType::INTEGER_NUMBER);
    m.SetText("123");
    m.SelectAll();
    EXPECT_FALSE(m.Insert("x"));
    EXPECT_EQ(m.text(), "123");
    EXPECT_TRUE(m.HasSelection());
}

TEST(TextEditModel, PasswordsShowStarsPerCodePoint) {
    TextEditModel m;
    m.SetContentType(ContentType::PASSWORD);
    // Five bytes but four code points, hence four stars.
    m.SetText("p\xC3\xA4ss");
    EXPECT_EQ(m.DisplayText(), "****");
}

}  // namespace
}  // namespace rt
