// Server text made safe to show: broken and control characters, the length limits and the
// escape that keeps tags in it from acting as markup.
#include "core/ChessUtils_Text.h"
#include "runtime/ui/RichText.h"

#include <gtest/gtest.h>

namespace {

using ChessUtils::ServerText;
using ChessUtils::ServerTextKind;

// Passes raw bytes to ServerText and compares the exact result: first the replaced characters,
// then the length limits, then the escape. The first two tests give false as the last argument to
// see the text without the escape. The third leaves that argument out and reads the result back
// through RichText::Parse.
const std::string R = "\xEF\xBF\xBD";  // the replacement character

TEST(ServerTextTest, BrokenAndControlCharactersAreReplacedAndTextIsKeptOtherwise) {
    // Broken input gives one replacement per byte, so the three bytes of the surrogate give three.
    // The C1 control is a valid two-byte character and gives one. A literal is split after an
    // escape such as \x80 because a following b would be read as another hex digit.
    struct Case {
        const char* what;
        std::string in, out;
        ServerTextKind kind;
    } cases[] = {
        {"plain", "Ana B", "Ana B", ServerTextKind::NAME},
        {"accents and emoji kept", "Zo\xC3\xAB \xF0\x9F\x98\x80", "Zo\xC3\xAB \xF0\x9F\x98\x80", ServerTextKind::NAME},
        {"a lone continuation byte", "a\x80" "b", "a" + R + "b", ServerTextKind::NAME},
        {"an overlong slash", "a\xC0\xAF", "a" + R + R, ServerTextKind::NAME},
        {"a cut sequence at the end", "ab\xE2\x82", "ab" + R + R, ServerTextKind::NAME},
        {"a surrogate", "\xED\xA0\x80", R + R + R, ServerTextKind::NAME},
        {"control characters", std::string("a\x01\x1B[2Jb\x7F", 8), "a" + R + R + "[2Jb" + R, ServerTextKind::NAME},
        {"a NUL", std::string("a\0b", 3), "a" + R + "b", ServerTextKind::NAME},
        {"a line break in a name", "a\nb", "a" + R + "b", ServerTextKind::NAME},
        {"a line break in a message", "a\nb", "a\nb", ServerTextKind::MESSAGE},
        {"a carriage return in a message", "a\rb", "a" + R + "b", ServerTextKind::MESSAGE},
        {"a C1 control", "a\xC2\x85" "b", "a" + R + "b", ServerTextKind::MESSAGE},
    };
    for (const Case& c : cases) EXPECT_EQ(ServerText(c.in, c.kind, false), c.out) << c.what;
}

TEST(ServerTextTest, NamesAreCutAtFortyAndMessagesAtThreeHundredCodePoints) {
    const std::string e = "\xC3\xA9";  // two bytes, one code point
    std::string name40, name41;
    for (int i = 0; i < 40; ++i) name40 += e;
    name41 = name40 + "x";
    EXPECT_EQ(ServerText(name40, ServerTextKind::NAME, false), name40) << "at the limit nothing is cut";
    std::string cut;
    // The dots count towards the limit: 41 code points become 37 plus 3 dots, which is 40 again.
    // Two-byte characters show that code points are counted, since name40 already has 80 bytes.
    for (int i = 0; i < 37; ++i) cut += e;
    EXPECT_EQ(ServerText(name41, ServerTextKind::NAME, false), cut + "...");
    const std::string message(301, 'm');
    EXPECT_EQ(ServerText(message, ServerTextKind::MESSAGE, false), std::string(297, 'm') + "...");
    EXPECT_EQ(ServerText(std::string(300, 'm'), ServerTextKind::MESSAGE, false), std::string(300, 'm'));
}

TEST(ServerTextTest, ForMarkupTagsShowAsWritten) {
    const std::string hostile = "<color=#ff0000><size=300>Boss</size></color> <b>";
    const std::string safe = ServerText(hostile, ServerTextKind::MESSAGE);
    std::string shown;
    // No run may carry a style, and the joined texts must give the input back, so the tags are
    // neither applied nor lost.
    for (const auto& run : rt::RichText::Parse(safe)) {
        EXPECT_FALSE(run.bold);
        EXPECT_FALSE(run.color.has_value());
        EXPECT_FALSE(run.size.has_value());
        shown += run.text;
    }
    EXPECT_EQ(shown, hostile);
}

}  // namespace
