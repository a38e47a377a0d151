/*
 * Turns untrusted UTF-8 into bounded text for display. ServerText walks the input one code point
 * at a time, asking SequenceAt for each sequence's length and value, and copies it or puts a
 * replacement mark in its place. Cutting to the limit comes next and markup escaping last, so the
 * cut cannot split an escape and the escapes do not count against the limit.
 */
#include "core/ChessUtils_Text.h"
#include "runtime/ui/RichText.h"

#include <cstdint>

namespace ChessUtils {

namespace {
constexpr const char* REPLACEMENT = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at i (shortest form, no surrogates, at most
// U+10FFFF), or 0; its code point goes to cp.
size_t SequenceAt(std::string_view s, size_t i, uint32_t& cp) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    size_t n;
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // Checked before the continuation bytes are read, so a sequence broken off at the end of the
    // text is not read past it.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // The lead byte alone does not rule out overlong forms: E0 80 80 has the right shape but
    // yields 0, below the three-byte minimum of 0x800.
    if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}
}  // namespace

std::string ServerText(std::string_view text, ServerTextKind kind, bool forMarkup) {
    const size_t limit = kind == ServerTextKind::NAME ? 40 : 300;
    std::string clean;
    clean.reserve(text.size());
    size_t codePoints = 0;
    bool cut = false;
    for (size_t i = 0; i < text.size();) {
        // Tested only while input remains, so a name of exactly 40 code points is not cut.
        if (codePoints == limit) {
            cut = true;
            break;
        }
        uint32_t cp = 0;
        const size_t n = SequenceAt(text, i, cp);
        if (n == 0) {
            clean += REPLACEMENT;
            // Moves on by one byte, so each bad byte counts as one code point and decoding resumes
            // at the next.
            ++i;
        } else {
            const bool lineBreak = cp == '\n' && kind == ServerTextKind::MESSAGE;
            const bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029;
            if (control && !lineBreak) clean += REPLACEMENT;
            else clean.append(text.substr(i, n));
            i += n;
        }
        ++codePoints;
    }
    if (cut) {
        // Room for the dots inside the limit, so a cut text is never longer than a whole one.
        size_t keep = limit - 3, at = 0;
        for (size_t k = 0; k < keep && at < clean.size(); ++k) {
            uint32_t cp = 0;
            const size_t n = SequenceAt(clean, at, cp);
            at += n ? n : 1;
        }
        clean.resize(at);
        clean += "...";
    }
    return forMarkup ? rt::RichText::Escape(clean) : clean;
}

}  // namespace ChessUtils
