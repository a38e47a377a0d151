/*
 * Lays out a text graphic and turns the result into draw items. Layout, Populate and the preferred
 * sizes go through Cached, which redoes the layout only when text, settings, size or measure
 * differ from the stored key, so the setters need not invalidate anything.
 */
#include "runtime/ui/Label.h"

#include "runtime/ui/RectTransform.h"

namespace rt {
namespace {
bool Same(const TextSettings& a, const TextSettings& b) {
    return a.color == b.color && a.fontSize == b.fontSize && a.bold == b.bold && a.italic == b.italic && a.alignment == b.alignment &&
           a.wrap == b.wrap && a.richText == b.richText && a.autoSize == b.autoSize && a.minSize == b.minSize &&
           a.maxSize == b.maxSize && a.lineSpacing == b.lineSpacing;
}
}  // namespace

const TextLayoutResult& Label::Cached(Cache& cache, const TextSettings& s, float w, float h) {
    ITextMeasure* m = &TextMeasure::Current();
    if (cache.valid && cache.w == w && cache.h == h && cache.measure == m && Same(cache.s, s) && cache.text == text_)
        return cache.result;
    cache.result = TextLayout::Layout(text_, s, w, h, *m);
    cache.valid = true;
    cache.text = text_;
    cache.s = s;
    cache.w = w;
    cache.h = h;
    cache.measure = m;
    return cache.result;
}

const TextLayoutResult& Label::LayoutFor(float w, float h, bool wrap) {
    TextSettings s = s_;
    s.wrap = wrap;
    // The colour lives in Graphic, not in s_, so it is copied in; a colour change therefore causes
    // a fresh layout.
    s.color = color;
    return Cached(cache_, s, w, h);
}

const TextLayoutResult& Label::Layout() {
    RectTransform* r = GetRectTransform();
    Rect rect = r ? r->rect() : Rect{};
    return LayoutFor(rect.width, rect.height, s_.wrap);
}

std::string Label::PlainText() const { return s_.richText ? RichText::StripTags(text_) : text_; }

float Label::preferredWidth() {
    TextSettings s = s_;
    s.wrap = false;
    s.autoSize = false;
    return Cached(prefWidthCache_, s, -1, 0).width;
}

float Label::preferredHeight() {
    RectTransform* r = GetRectTransform();
    // Wrapped height depends on the current width, so the width must be set before this is asked.
    float w = r ? r->rect().width : -1;
    TextSettings s = s_;
    // The preferred size is taken at the set font size, not at one fitted to the current
    // rectangle.
    s.autoSize = false;
    return Cached(prefHeightCache_, s, s.wrap ? w : -1, 0).height;
}

void Label::Populate(DrawList& out, const Affine2D& transform, const Rect& rect, Color modulate) {
    if (text_.empty()) return;
    const TextLayoutResult& layout = LayoutFor(rect.width, rect.height, s_.wrap);
    for (const PlacedRun& run : layout.runs) {
        DrawItem d;
        d.kind = DrawItem::Kind::TEXT;
        d.transform = transform;
        // Run positions count down from the top while the rectangle's y grows upward: with yMax
        // 50, run.y 12 gives 38.
        d.textOrigin = {rect.xMin() + run.x, rect.yMax() - run.y};
        d.text = run.text;
        d.fontSize = run.size;
        d.bold = run.bold;
        d.italic = run.italic;
        // A markup colour replaces the label's colour; the tint and opacity still apply.
        d.color = run.color * modulate;
        out.push_back(std::move(d));
    }
}

}  // namespace rt
