// Text measured with the font that draws it.
#pragma once

#include "runtime/ui/TextMeasure.h"

namespace rt {

class SdlTextMeasure : public ITextMeasure {
public:
    float Width(std::string_view utf8, float size, bool bold, bool italic) override;
    float LineHeight(float size) override;
};

}  // namespace rt
