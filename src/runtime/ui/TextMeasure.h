// The one interface through which text is measured: a font renderer in the app, fixed widths in tests.
#pragma once

#include <memory>
#include <string_view>

namespace rt {

class ITextMeasure {
public:
    virtual ~ITextMeasure() = default;
    // Advance width of UTF-8 text on one line.
    virtual float Width(std::string_view utf8, float size, bool bold, bool italic) = 0;
    // Distance from one baseline to the next.
    virtual float LineHeight(float size) = 0;
};

// Every code point advances size * advance; lines are size * lineHeight apart. Exact for layout tests.
class FixedWidthTextMeasure : public ITextMeasure {
public:
    explicit FixedWidthTextMeasure(float advance = 0.5f, float lineHeight = 1.0f)
        : advance_(advance), lineHeight_(lineHeight) {}
    float Width(std::string_view utf8, float size, bool bold, bool italic) override;
    float LineHeight(float size) override { return size * lineHeight_; }

private:
    float advance_;
    float lineHeight_;
};

// The measure that labels use; starts as a fixed-width measure.
class TextMeasure {
public:
    static ITextMeasure& Current();
    static void SetCurrent(std::shared_ptr<ITextMeasure> measure);
};

// Number of code points in UTF-8 text; a stray continuation byte counts as none.
size_t Utf8Length(std::string_view utf8);
// Byte offset of code point index `n` (clamped to the end).
size_t Utf8Offset(std::string_view utf8, size_t n);

}  // namespace rt
