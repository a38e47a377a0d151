// The labels' rich-text markup: any markup splits into runs, and outside text put through
// Escape shows exactly as given, whatever tags it holds.
#include <string>

#include "FuzzCheck.h"
#include "runtime/ui/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    rt::RichText::Parse(text);
    rt::RichText::StripTags(text);
    const std::string escaped = rt::RichText::Escape(text);
    std::string shown;
    for (const rt::TextRun& run : rt::RichText::Parse(escaped)) {
        FUZZ_CHECK(!run.bold && !run.italic && !run.color && !run.size);
        shown += run.text;
    }
    FUZZ_CHECK(shown == text);
    FUZZ_CHECK(rt::RichText::StripTags(escaped) == text);
    return 0;
}
