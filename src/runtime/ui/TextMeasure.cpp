/*
 * Measures text through one replaceable shared measure, counting UTF-8 code points by skipping
 * continuation bytes.
 */
#include "runtime/ui/TextMeasure.h"

namespace rt {
namespace {
std::shared_ptr<ITextMeasure>& CurrentMeasure() {
    static std::shared_ptr<ITextMeasure> measure = std::make_shared<FixedWidthTextMeasure>();
    return measure;
}
}  // namespace

size_t Utf8Length(std::string_view utf8) {
    size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Each step passes a lead byte and its continuation bytes, so a cut never splits a character: in
// "aéb", n = 2 gives byte 3.
size_t Utf8Offset(std::string_view utf8, size_t n) {
    size_t i = 0;
    while (i < utf8.size() && n > 0) {
        ++i;
        while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
        --n;
    }
    return i;
}

float FixedWidthTextMeasure::Width(std::string_view utf8, float size, bool, bool) {
    return static_cast<float>(Utf8Length(utf8)) * size * advance_;
}

ITextMeasure& TextMeasure::Current() { return *CurrentMeasure(); }

void TextMeasure::SetCurrent(std::shared_ptr<ITextMeasure> measure) {
    // Null brings back a fixed-width measure, so Current() has an object to dereference.
    CurrentMeasure() = measure ? std::move(measure) : std::make_shared<FixedWidthTextMeasure>();
}

}  // namespace rt
