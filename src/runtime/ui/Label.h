// A text graphic: rich-text markup laid out in its rectangle by the current text measure.
#pragma once

#include <string>

#include "runtime/ui/Graphic.h"
#include "runtime/ui/TextLayout.h"

namespace rt {

class Label : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    float fontSize() const { return s_.fontSize; }
    void SetFontSize(float size) { s_.fontSize = size; }
    bool bold() const { return s_.bold; }
    bool italic() const { return s_.italic; }
    void SetFontStyle(bool bold, bool italic) { s_.bold = bold; s_.italic = italic; }
    TextAnchor alignment() const { return s_.alignment; }
    void SetAlignment(TextAnchor a) { s_.alignment = a; }
    bool wrap() const { return s_.wrap; }
    void SetWrap(bool on) { s_.wrap = on; }
    bool richText() const { return s_.richText; }
    void SetRichText(bool on) { s_.richText = on; }
    bool autoSize() const { return s_.autoSize; }
    void SetAutoSize(bool on, float minSize = 10, float maxSize = 40) {
        s_.autoSize = on;
        s_.minSize = minSize;
        s_.maxSize = maxSize;
    }
    void SetLineSpacing(float spacing) { s_.lineSpacing = spacing; }

    // The text laid out in the current rectangle (cached until text, settings or size change).
    const TextLayoutResult& Layout();
    // Text without markup, as a person reads it.
    std::string PlainText() const;
    float preferredWidth();
    float preferredHeight();

    void Populate(DrawList& out, const Affine2D& transform, const Rect& rect, Color modulate) override;
    float PreferredSize(int axis) override { return axis == 0 ? preferredWidth() : preferredHeight(); }

    Label() { raycastTarget = false; color = Color::Black(); }
    Label(const Label& o) : Graphic(o), text_(o.text_), s_(o.s_) {}

private:
    const TextLayoutResult& LayoutFor(float w, float h, bool wrap);
    std::string text_;
    TextSettings s_;
    // One cached layout; the key holds everything it depends on.
    struct Cache {
        bool valid = false;
        std::string text;
        TextSettings s;
        float w = 0, h = 0;
        ITextMeasure* measure = nullptr;
        TextLayoutResult result;
    } cache_;
    // Preferred sizes are asked for on every layout pass; each keeps its own cached layout.
    Cache prefWidthCache_, prefHeightCache_;
    const TextLayoutResult& Cached(Cache& cache, const TextSettings& s, float w, float h);
};

}  // namespace rt
