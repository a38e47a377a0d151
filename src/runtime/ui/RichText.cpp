// Markup parsing with one stack per attribute, so closers may come in any order.
#include "runtime/ui/RichText.h"

#include <charconv>
#include <mutex>

namespace rt {
namespace {

// Guards the style table. Styles are copied in and out under the lock, so no user keeps a
// reference into the map after releasing it.
std::mutex styleMutex;
// Call with styleMutex held.
std::map<std::string, TextStyle>& Styles() {
    static std::map<std::string, TextStyle> styles;
    return styles;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Strips one pair of matching quotes; the length test keeps a lone quote character from matching
// itself.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

struct State {
    // Bold and italic are depth counts, so closing an inner bold inside an outer one leaves the
    // text bold.
    int bold = 0;
    int italic = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
    // For each open style, which attributes it pushed.
    struct Open { bool bold, italic, color, size; };
    // Recorded at opening, so the closer undoes the same attributes even if the table changes in
    // between.
    std::vector<Open> styles;
};

void Emit(std::vector<TextRun>& runs, const State& s, std::string_view text) {
    if (text.empty()) return;
    TextRun run;
    run.bold = s.bold > 0;
    run.italic = s.italic > 0;
    if (!s.colors.empty()) run.color = s.colors.back();
    if (!s.sizes.empty()) run.size = s.sizes.back();
    // Text joins the previous run when the attributes match, so an escaped '<' or a style that
    // changes nothing does not split a run.
    if (!runs.empty()) {
        TextRun& last = runs.back();
        if (last.bold == run.bold && last.italic == run.italic && last.color == run.color &&
            last.size == run.size) {
            last.text.append(text);
            return;
        }
    }
    run.text = std::string(text);
    runs.push_back(std::move(run));
}

// Applies one tag body (between < and >); false when the tag is not markup.
bool ApplyTag(State& s, std::string_view tag) {
    // Names match by exact case. A closer with nothing open still counts as markup: it vanishes
    // from the text and the counts stay at zero.
    if (tag == "b") { ++s.bold; return true; }
    if (tag == "/b") { if (s.bold > 0) --s.bold; return true; }
    if (tag == "i") { ++s.italic; return true; }
    if (tag == "/i") { if (s.italic > 0) --s.italic; return true; }
    if (tag == "/color") { if (!s.colors.empty()) s.colors.pop_back(); return true; }
    if (tag == "/size") { if (!s.sizes.empty()) s.sizes.pop_back(); return true; }
    if (tag == "/style") {
        if (s.styles.empty()) return true;
        State::Open o = s.styles.back();
        s.styles.pop_back();
        // The checks are needed because an explicit closer inside the style may already have taken
        // off what the style put on.
        if (o.bold && s.bold > 0) --s.bold;
        if (o.italic && s.italic > 0) --s.italic;
        if (o.color && !s.colors.empty()) s.colors.pop_back();
        if (o.size && !s.sizes.empty()) s.sizes.pop_back();
        return true;
    }
    auto eq = tag.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view name = tag.substr(0, eq);
    std::string_view value = Unquote(tag.substr(eq + 1));
    if (name == "color") {
        auto c = RichText::ParseHexColor(value);
        if (!c) return false;
        s.colors.push_back(*c);
        return true;
    }
    if (name == "size") {
        float v = 0;
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        // The number must fill the whole value and be above zero: 12px, 0 and -3 are refused, and
        // the tag then shows as text.
        if (ec != std::errc() || p != value.data() + value.size() || v <= 0) return false;
        s.sizes.push_back(v);
        return true;
    }
    if (name == "style") {
        TextStyle style;
        {
            std::lock_guard lock(styleMutex);
            auto it = Styles().find(std::string(value));
            // An unknown style still pairs with its closer but changes nothing.
            if (it != Styles().end()) style = it->second;
        }
        State::Open o{style.bold, style.italic, style.color.has_value(), style.size.has_value()};
        if (o.bold) ++s.bold;
        if (o.italic) ++s.italic;
        if (o.color) s.colors.push_back(*style.color);
        if (o.size) s.sizes.push_back(*style.size);
        s.styles.push_back(o);
        return true;
    }
    return false;
}

}  // namespace

void TextStyleSheet::SetStyle(const std::string& name, const TextStyle& style) {
    std::lock_guard lock(styleMutex);
    Styles()[name] = style;
}

std::optional<TextStyle> TextStyleSheet::GetStyle(const std::string& name) {
    std::lock_guard lock(styleMutex);
    auto it = Styles().find(name);
    if (it == Styles().end()) return std::nullopt;
    return it->second;
}

void TextStyleSheet::Clear() {
    std::lock_guard lock(styleMutex);
    Styles().clear();
}

std::optional<Color> RichText::ParseHexColor(std::string_view hex) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
    uint8_t bytes[4] = {0, 0, 0, 255};
    // Pairs start after the '#': i = 0, 2, 4 fill red, green and blue, and i = 6 is reached only
    // in the nine-character form, so alpha otherwise stays 255. #ff8000 gives 255, 128, 0, 255.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        int hi = HexDigit(hex[i + 1]), lo = HexDigit(hex[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color::FromRGBA8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::vector<TextRun> RichText::Parse(std::string_view markup) {
    std::vector<TextRun> runs;
    State state;
    // Marks the first character not yet emitted. Pending text goes out only at a recognised tag or
    // at the end, so a refused tag stays inside the span and comes out as written.
    size_t textStart = 0;
    size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] != '<') { ++i; continue; }
        size_t close = markup.find('>', i + 1);
        // An unclosed '<' cannot start a tag; the final Emit puts out the rest as text.
        if (close == std::string_view::npos) break;
        // A '<' inside the tag body means the first '<' was literal text.
        size_t nextOpen = markup.find('<', i + 1);
        if (nextOpen != std::string_view::npos && nextOpen < close) { i = nextOpen; continue; }
        std::string_view body = markup.substr(i + 1, close - i - 1);
        if (body == "lt") {
            Emit(runs, state, markup.substr(textStart, i - textStart));
            Emit(runs, state, "<");
            textStart = close + 1;
            i = close + 1;
            continue;
        }
        // ApplyTag changes the state in place, but the pending text precedes the tag and needs the
        // attributes in force before it.
        State before = state;
        if (ApplyTag(state, body)) {
            Emit(runs, before, markup.substr(textStart, i - textStart));
            textStart = close + 1;
        }
        i = close + 1;
    }
    Emit(runs, state, markup.substr(textStart));
    return runs;
}

std::string RichText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Replacing '<' is enough, as no tag starts without it and a lone '>' is plain text to
        // Parse.
        if (c == '<')
            out += "<lt>";
        else
            out += c;
    }
    return out;
}

// Parsing turns an escaped '<' back into the bare character, so the result needs Escape before it
// goes into markup again.
std::string RichText::StripTags(std::string_view markup) {
    std::string out;
    for (const TextRun& r : Parse(markup)) out += r.text;
    return out;
}

}  // namespace rt
