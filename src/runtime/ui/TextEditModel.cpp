/*
 * Edits a UTF-8 string through a caret and an anchor that count code points, turning them into
 * byte offsets just before the string is touched. Typed text is filtered in Insert, while SetText
 * takes its text without the content type check. Insert, Backspace and Delete all remove a
 * selection through DeleteSelection first. Caret moves go through SetCaret, which keeps positions
 * between 0 and the length.
 */
#include "runtime/ui/TextEditModel.h"

#include <algorithm>

#include "runtime/ui/TextMeasure.h"

namespace rt {
namespace {
// The size test keeps multi-byte code points out, so only ASCII digits pass.
bool IsDigit(std::string_view cp) { return cp.size() == 1 && cp[0] >= '0' && cp[0] <= '9'; }
bool IsAsciiLetter(std::string_view cp) {
    return cp.size() == 1 && ((cp[0] >= 'a' && cp[0] <= 'z') || (cp[0] >= 'A' && cp[0] <= 'Z'));
}
}  // namespace

int TextEditModel::Length() const { return static_cast<int>(Utf8Length(text_)); }

std::string TextEditModel::SelectedText() const {
    // The caret may stand on either side of the anchor, so the ends are sorted before use.
    int a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
    size_t from = Utf8Offset(text_, a), to = Utf8Offset(text_, b);
    return text_.substr(from, to - from);
}

void TextEditModel::SetText(std::string_view text) {
    text_ = std::string(text);
    // Cuts at a code point boundary: with a limit of 2, "añb" keeps three bytes, "añ".
    if (limit_ > 0 && Length() > limit_) text_.resize(Utf8Offset(text_, limit_));
    caret_ = anchor_ = Length();
}

bool TextEditModel::IsValidChar(ContentType type, std::string_view current, int position, std::string_view cp) {
    // Line breaks and tabs fall below 0x20, so pasted lines are joined into one. The cast stops
    // bytes from 0x80 up from counting as negative where char is signed.
    if (cp.empty() || (cp.size() == 1 && static_cast<unsigned char>(cp[0]) < 0x20)) return false;  // controls never
    switch (type) {
        case ContentType::STANDARD:
        case ContentType::PASSWORD: return true;
        case ContentType::PIN:
        case ContentType::INTEGER_NUMBER:
            if (IsDigit(cp)) return true;
            // A minus is accepted only at the very start and only once; a PIN takes digits alone.
            return type == ContentType::INTEGER_NUMBER && cp == "-" && position == 0 &&
                   current.find('-') == std::string_view::npos;
        case ContentType::DECIMAL_NUMBER:
            if (IsDigit(cp)) return true;
            if (cp == "-") return position == 0 && current.find('-') == std::string_view::npos;
            return cp == "." && current.find('.') == std::string_view::npos;
        case ContentType::ALPHANUMERIC: return IsDigit(cp) || IsAsciiLetter(cp);
        case ContentType::EMAIL_ADDRESS: {
            if (IsDigit(cp) || IsAsciiLetter(cp)) return true;
            if (cp == "@") return current.find('@') == std::string_view::npos;
            if (cp.size() != 1) return false;
            if (cp == ".") {
                // No two dots in a row.
                size_t at = Utf8Offset(current, position);
                // The dot is ASCII, so comparing single bytes cannot match the inside of a longer
                // code point. In "a.b" a dot is refused at positions 1 and 2.
                bool before = at > 0 && current[at - 1] == '.';
                bool after = at < current.size() && current[at] == '.';
                return !before && !after;
            }
            return std::string_view("!#$%&'*+-/=?^_`{|}~").find(cp[0]) != std::string_view::npos;
        }
    }
    return false;
}

bool TextEditModel::DeleteSelection() {
    // The false result lets Backspace and Delete go on to remove a single code point.
    if (!HasSelection()) return false;
    int a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
    size_t from = Utf8Offset(text_, a), to = Utf8Offset(text_, b);
    text_.erase(from, to - from);
    caret_ = anchor_ = a;
    return true;
}

bool TextEditModel::Insert(std::string_view utf8) {
    bool changed = false;
    // A typed character replaces the selection only when it is accepted.
    size_t i = 0;
    while (i < utf8.size()) {
        size_t next = Utf8Offset(utf8.substr(i), 1) + i;
        std::string_view cp = utf8.substr(i, next - i);
        i = next;
        // The probe is the text as it would be without the selection, so replaced characters count
        // neither against the rules nor against the limit. With "-5" fully selected, typing "-" is
        // accepted.
        std::string probe = text_;
        int pos = caret_;
        if (HasSelection()) {
            int a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
            size_t from = Utf8Offset(probe, a), to = Utf8Offset(probe, b);
            probe.erase(from, to - from);
            pos = a;
        }
        // A refused code point is skipped and the rest still tried: "1a2" into an empty integer
        // field gives "12".
        if (!IsValidChar(type_, probe, pos, cp)) continue;
        if (limit_ > 0 && static_cast<int>(Utf8Length(probe)) >= limit_) continue;
        // Does something only for the first accepted code point; it leaves the caret at pos, where
        // the check was made.
        DeleteSelection();
        text_.insert(Utf8Offset(text_, caret_), cp);
        caret_ = anchor_ = caret_ + 1;
        changed = true;
    }
    return changed;
}

bool TextEditModel::Backspace() {
    if (DeleteSelection()) return true;
    if (caret_ == 0) return false;
    size_t from = Utf8Offset(text_, caret_ - 1), to = Utf8Offset(text_, caret_);
    text_.erase(from, to - from);
    caret_ = anchor_ = caret_ - 1;
    return true;
}

bool TextEditModel::Delete() {
    if (DeleteSelection()) return true;
    if (caret_ >= Length()) return false;
    size_t from = Utf8Offset(text_, caret_), to = Utf8Offset(text_, caret_ + 1);
    text_.erase(from, to - from);
    // The text closes up behind the caret, so neither position changes.
    return true;
}

void TextEditModel::SetCaret(int position, bool extend) {
    caret_ = std::clamp(position, 0, Length());
    if (!extend) anchor_ = caret_;
}

void TextEditModel::MoveLeft(bool extend) {
    // A plain move with a selection only collapses it: with anchor 2 and caret 5, left goes to 2
    // and right to 5.
    if (HasSelection() && !extend) { SetCaret(std::min(caret_, anchor_)); return; }
    SetCaret(caret_ - 1, extend);
}

void TextEditModel::MoveRight(bool extend) {
    if (HasSelection() && !extend) { SetCaret(std::max(caret_, anchor_)); return; }
    SetCaret(caret_ + 1, extend);
}

void TextEditModel::MoveHome(bool extend) { SetCaret(0, extend); }
void TextEditModel::MoveEnd(bool extend) { SetCaret(Length(), extend); }

void TextEditModel::SelectAll() {
    anchor_ = 0;
    caret_ = Length();
}

std::string TextEditModel::DisplayText() const {
    // One star per code point keeps caret positions valid in the displayed text as well.
    if (type_ == ContentType::PASSWORD || type_ == ContentType::PIN) return std::string(Length(), '*');
    return text_;
}

}  // namespace rt
