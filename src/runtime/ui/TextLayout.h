// Lays rich text out in a box: line breaks, word wrapping, alignment and best-fit sizing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/ui/Geometry.h"
#include "runtime/ui/RichText.h"
#include "runtime/ui/TextMeasure.h"

namespace rt {

enum class TextAnchor {
    UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT,
    MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT,
    LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT,
};

struct TextSettings {
    float fontSize = 14;
    bool bold = false;
    bool italic = false;
    Color color = Color::Black();
    TextAnchor alignment = TextAnchor::UPPER_LEFT;
    bool wrap = true;
    bool richText = true;
    // Best fit: the largest whole size in [minSize, maxSize] whose text fits the box.
    bool autoSize = false;
    float minSize = 10;
    float maxSize = 40;
    float lineSpacing = 1;
};

// One span placed in the box: x from the left edge, y from the top edge down to the line's top.
struct PlacedRun {
    std::string text;
    float x = 0, y = 0;
    float width = 0, lineHeight = 0;
    float size = 0;
    bool bold = false, italic = false;
    Color color;
};

struct TextLayoutResult {
    std::vector<PlacedRun> runs;
    float fontSize = 0;   // the size used (after best fit)
    float width = 0;      // widest line
    float height = 0;     // all lines
    int lineCount = 0;
};

class TextLayout {
public:
    // boxWidth/boxHeight of the label's rectangle; a negative width means no wrapping limit.
    static TextLayoutResult Layout(std::string_view text, const TextSettings& settings, float boxWidth,
                                   float boxHeight, ITextMeasure& measure);
};

}  // namespace rt
