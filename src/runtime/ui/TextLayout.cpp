/*
 * Lays text out in a box in three steps: Split cuts the runs into words, spaces and newlines,
 * Break gathers these into lines by measured width, and Place turns the lines into positioned
 * runs. Layout drives them, once for a fixed size or again for each smaller size until the text
 * fits. A Pass carries the settings, base size and measurer that Break and Place share. Atoms
 * point into the run list, which must stay unchanged until Place is done.
 */
#include "runtime/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

enum class AtomKind { WORD, SPACE, NEWLINE };

struct Atom {
    AtomKind kind;
    std::string text;
    const TextRun* run;
};

struct Line {
    std::vector<Atom> atoms;
    float width = 0;
};

// An atom never crosses a run, so its style comes from one place. "ab  c" gives the word "ab", one
// space atom of two blanks and the word "c".
std::vector<Atom> Split(const std::vector<TextRun>& runs) {
    std::vector<Atom> atoms;
    for (const TextRun& run : runs) {
        const std::string& t = run.text;
        size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') { atoms.push_back({AtomKind::NEWLINE, "", &run}); ++i; continue; }
            // Skipping the carriage return makes "\r\n" a single break.
            if (t[i] == '\r') { ++i; continue; }
            // Only the blank counts as space; a tab stays part of a word.
            bool space = t[i] == ' ';
            size_t j = i;
            while (j < t.size() && t[j] != '\n' && t[j] != '\r' && (t[j] == ' ') == space) ++j;
            atoms.push_back({space ? AtomKind::SPACE : AtomKind::WORD, t.substr(i, j - i), &run});
            i = j;
        }
    }
    return atoms;
}

struct Pass {
    const TextSettings& s;
    float size;
    ITextMeasure& m;

    // A run's own size wins over the base size, so auto sizing does not shrink such runs.
    float AtomSize(const Atom& a) const { return a.run->size.value_or(size); }
    // A run can add bold or italic, but cannot switch off what the settings turn on.
    bool Bold(const Atom& a) const { return s.bold || a.run->bold; }
    bool Italic(const Atom& a) const { return s.italic || a.run->italic; }
    float Measure(const Atom& a, std::string_view text) const {
        return m.Width(text, AtomSize(a), Bold(a), Italic(a));
    }

    // Fills lines greedily; a negative maxWidth turns wrapping off and leaves newlines as the only
    // breaks. The result has at least one line, even for no atoms.
    std::vector<Line> Break(const std::vector<Atom>& atoms, float maxWidth) const {
        std::vector<Line> lines(1);
        // Tolerance for float rounding, so that text exactly as wide as the box does not wrap.
        constexpr float EPS = 1e-3f;
        // Used only when a line wraps. Spaces before a newline or at the end of the text stay and
        // count towards the width.
        auto trimTrailing = [](Line& l, const Pass& p) {
            while (!l.atoms.empty() && l.atoms.back().kind == AtomKind::SPACE) {
                l.width -= p.Measure(l.atoms.back(), l.atoms.back().text);
                l.atoms.pop_back();
            }
        };
        for (const Atom& a : atoms) {
            if (a.kind == AtomKind::NEWLINE) {
                lines.back().atoms.push_back(a);  // keeps the run's size for the empty line
                lines.emplace_back();
                continue;
            }
            float w = Measure(a, a.text);
            Line* line = &lines.back();
            bool hasWord = std::any_of(line->atoms.begin(), line->atoms.end(),
                                       [](const Atom& x) { return x.kind == AtomKind::WORD; });
            // With a limit of 100, a line of width 70 including a trailing space of 10 takes a
            // word of 30 but not one of 40. In the second case the line is trimmed to 60 and the
            // word starts the next one. A line holding only spaces is not left behind.
            if (a.kind == AtomKind::WORD && maxWidth >= 0 && hasWord && line->width + w > maxWidth + EPS) {
                trimTrailing(*line, *this);
                lines.emplace_back();
                line = &lines.back();
            }
            if (a.kind == AtomKind::SPACE && maxWidth >= 0 && line->atoms.empty() && lines.size() > 1 &&
                !lines[lines.size() - 2].atoms.empty() &&
                lines[lines.size() - 2].atoms.back().kind != AtomKind::NEWLINE) {
                continue;  // spaces that start a wrapped line are dropped
            }
            if (a.kind == AtomKind::WORD && maxWidth >= 0 && line->width + w > maxWidth + EPS) {
                // A word wider than the box is cut between code points.
                std::string rest = a.text;
                while (!rest.empty()) {
                    size_t n = Utf8Length(rest), take = n;
                    // Tries the whole rest first and drops one code point at a time. It stops at
                    // one even if that is too wide, so each round uses up text and the loop ends.
                    // With a limit of 100 and 30 per letter, "abcdefg" becomes "abc", "def" and
                    // "g".
                    while (take > 1 && line->width + Measure(a, std::string_view(rest).substr(0, Utf8Offset(rest, take))) > maxWidth + EPS)
                        --take;
                    size_t bytes = Utf8Offset(rest, take);
                    Atom part{AtomKind::WORD, rest.substr(0, bytes), a.run};
                    line->width += Measure(part, part.text);
                    line->atoms.push_back(std::move(part));
                    rest.erase(0, bytes);
                    // The last piece leaves its line open, so the text that follows continues
                    // there.
                    if (!rest.empty()) { lines.emplace_back(); line = &lines.back(); }
                }
                continue;
            }
            line->width += w;
            line->atoms.push_back(a);
        }
        return lines;
    }
};

TextLayoutResult Place(const std::vector<Line>& lines, const Pass& p, float boxWidth, float boxHeight) {
    TextLayoutResult r;
    r.fontSize = p.size;
    r.lineCount = static_cast<int>(lines.size());
    std::vector<float> heights;
    for (const Line& l : lines) {
        float h = 0;
        // The tallest atom sets the line height, newline atoms included.
        for (const Atom& a : l.atoms) h = std::max(h, p.m.LineHeight(p.AtomSize(a)));
        // A line without atoms, as after a final newline or for empty text, falls back to the base
        // size.
        if (h == 0) h = p.m.LineHeight(p.size);
        heights.push_back(h * p.s.lineSpacing);
        r.width = std::max(r.width, l.width);
        r.height += heights.back();
    }
    // Alignment values run row by row, three to a row: 5 gives column 2 and row 1, which is right
    // and middle.
    int col = static_cast<int>(p.s.alignment) % 3, row = static_cast<int>(p.s.alignment) / 3;
    // The offset goes negative when the text is taller than the box: height 140 in a box of 100
    // starts at -20 when centred, spilling equally above and below.
    float y = row == 0 ? 0 : (boxHeight - r.height) * (row == 1 ? 0.5f : 1.0f);
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float x = col == 0 ? 0 : (boxWidth - l.width) * (col == 1 ? 0.5f : 1.0f);
        size_t i = 0;
        while (i < l.atoms.size()) {
            if (l.atoms[i].kind == AtomKind::NEWLINE) { ++i; continue; }
            const TextRun* run = l.atoms[i].run;
            PlacedRun pr;
            // Neighbouring atoms of one run are joined again, so each line holds one placed piece
            // per stretch of equal style.
            while (i < l.atoms.size() && l.atoms[i].kind != AtomKind::NEWLINE && l.atoms[i].run == run)
                pr.text += l.atoms[i++].text;
            // An atom without text is enough here, since size and style are read from its run.
            Atom first{AtomKind::WORD, "", run};
            pr.size = p.AtomSize(first);
            pr.bold = p.Bold(first);
            pr.italic = p.Italic(first);
            pr.color = run->color.value_or(p.s.color);
            // The joined string is measured anew, and the next piece starts where this width ends.
            pr.width = p.Measure(first, pr.text);
            pr.x = x;
            pr.y = y;
            pr.lineHeight = heights[li];
            x += pr.width;
            r.runs.push_back(std::move(pr));
        }
        // Advances for blank lines too, which place no runs but still take up their height.
        y += heights[li];
    }
    return r;
}

}  // namespace

TextLayoutResult TextLayout::Layout(std::string_view text, const TextSettings& settings, float boxWidth,
                                    float boxHeight, ITextMeasure& measure) {
    std::vector<TextRun> runs;
    if (settings.richText) runs = RichText::Parse(text);
    else {
        TextRun plain;
        plain.text = std::string(text);
        runs.push_back(std::move(plain));
    }
    std::vector<Atom> atoms = Split(runs);
    float limit = settings.wrap ? boxWidth : -1;

    if (settings.autoSize) {
        // Only whole sizes are tried, from the largest down: a range of 10.5 to 24.7 tries 24 to
        // 11.
        float lo = std::ceil(settings.minSize), hi = std::floor(settings.maxSize);
        for (float size = hi; size >= lo; size -= 1) {
            Pass p{settings, size, measure};
            std::vector<Line> lines = p.Break(atoms, limit);
            TextLayoutResult r = Place(lines, p, boxWidth, boxHeight);
            constexpr float EPS = 1e-3f;
            // The first fit is the largest one, so the search ends here. A negative box width
            // leaves height as the only test.
            if (r.height <= boxHeight + EPS && (boxWidth < 0 || r.width <= boxWidth + EPS)) return r;
        }
        // No size fitted, so the text is laid out near the minimum and may run over the box.
        Pass p{settings, lo > 0 ? lo : settings.minSize, measure};
        return Place(p.Break(atoms, limit), p, boxWidth, boxHeight);
    }
    // A fixed size is placed without a fit test; the caller can compare the result's width and
    // height with the box.
    Pass p{settings, settings.fontSize, measure};
    return Place(p.Break(atoms, limit), p, boxWidth, boxHeight);
}

}  // namespace rt
