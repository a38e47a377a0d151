// The editing rules of a one-line text field: caret, selection, character limit and content type.
#pragma once

#include <string>
#include <string_view>

namespace rt {

enum class ContentType { STANDARD, INTEGER_NUMBER, DECIMAL_NUMBER, ALPHANUMERIC, EMAIL_ADDRESS, PASSWORD, PIN };

class TextEditModel {
public:
    // Positions count code points; the selection runs between anchor and caret.
    const std::string& text() const { return text_; }
    int caret() const { return caret_; }
    int anchor() const { return anchor_; }
    bool HasSelection() const { return caret_ != anchor_; }
    std::string SelectedText() const;
    int Length() const;

    void SetContentType(ContentType t) { type_ = t; }
    ContentType contentType() const { return type_; }
    // 0 means no limit. A shorter limit cuts text set later, never silently what was typed before.
    void SetCharacterLimit(int limit) { limit_ = limit < 0 ? 0 : limit; }
    int characterLimit() const { return limit_; }

    // Replaces everything (cut to the limit, kept as given otherwise); caret to the end.
    void SetText(std::string_view text);
    // Typed or pasted text: each code point checked against the content type, then the limit.
    // True when anything changed.
    bool Insert(std::string_view utf8);
    bool Backspace();
    bool Delete();
    void MoveLeft(bool extendSelection);
    void MoveRight(bool extendSelection);
    void MoveHome(bool extendSelection);
    void MoveEnd(bool extendSelection);
    void SelectAll();
    void SetCaret(int position, bool extendSelection = false);

    // What the field shows: one '*' per code point for passwords and PINs.
    std::string DisplayText() const;
    // Whether one code point may go in at `position` of `current`.
    static bool IsValidChar(ContentType type, std::string_view current, int position, std::string_view codePoint);

private:
    bool DeleteSelection();
    std::string text_;
    int caret_ = 0, anchor_ = 0;
    int limit_ = 0;
    ContentType type_ = ContentType::STANDARD;
};

}  // namespace rt
