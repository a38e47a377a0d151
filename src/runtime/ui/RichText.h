// Rich-text markup of labels: <b>, <i>, <color=#rrggbb>, <size=n>, <style="Name"> and their closers,
// plus <lt>, a literal '<' (what Escape puts in for outside text).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ui/Geometry.h"

namespace rt {

// A span of text drawn with one set of attributes. Unset colour and size mean the label's own.
struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
    std::optional<float> size;
    bool operator==(const TextRun&) const = default;
};

// What a named style switches on; the style's closer switches the same attributes back.
struct TextStyle {
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
    std::optional<float> size;
};

// Process-wide table of the named styles that <style="Name"> refers to.
class TextStyleSheet {
public:
    static void SetStyle(const std::string& name, const TextStyle& style);
    static std::optional<TextStyle> GetStyle(const std::string& name);
    static void Clear();
};

class RichText {
public:
    // Splits markup into runs; a tag that is not understood stays in the text as written.
    static std::vector<TextRun> Parse(std::string_view markup);
    // Text from outside (names, chat, server messages) made safe to put into markup: it shows
    // exactly as given, whatever tags it contains. Each '<' becomes the <lt> tag.
    static std::string Escape(std::string_view text);
    // The text without its markup.
    static std::string StripTags(std::string_view markup);
    // "#rrggbb" or "#rrggbbaa"; none for anything else.
    static std::optional<Color> ParseHexColor(std::string_view hex);
};

}  // namespace rt
