#pragma once
// Paragraphs laid out as text layouts break them, kept a while on the thread that made them. A
// string is usually measured and then drawn in the box it measured, and a view draws the same
// labels at every paint: laying a paragraph out (shaping, line breaking) costs more than drawing
// its glyphs.
#include "platform/gdiplus/TextLayout.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _PangoContext;
struct _PangoLayout;
struct _PangoLayoutLine;

namespace platform::gdiplus {

// One paragraph (text without line breaks) laid out at an em and, for a wrap width, broken at
// word boundaries (within a word between characters, without a hyphen) to fit it. Immutable
// once made; made and used on one thread.
class ParagraphLayout {
public:
    struct Line {
        _PangoLayoutLine* line = nullptr; // a reference of the paragraph's own
        double logicalX = 0;              // the left of the line's box, from its origin
        double width = 0;                 // the box's width without spaces where the line wraps
        int characters = 0;               // the line's characters of the wide text
    };

    // Laid out on the context at a wrap width in Pango units, -1 for none.
    ParagraphLayout(std::wstring_view paragraph, const TextStyle& style, int wrapWidth, _PangoContext* context);
    ~ParagraphLayout();
    ParagraphLayout(const ParagraphLayout&) = delete;
    ParagraphLayout& operator=(const ParagraphLayout&) = delete;

    const std::vector<Line>& Lines() const { return m_lines; }
    // Whether a line had to break for the wrap width: only such a layout depends on its width.
    bool IsWrapped() const { return m_wrapped; }
    // Laid out from these, at a wrap width in Pango units (-1 for none), would break alike.
    bool Serves(std::wstring_view paragraph, const TextStyle& style, int wrapWidth) const;

private:
    std::wstring m_paragraph;
    TextStyle m_style;
    int m_wrapWidth = -1;
    bool m_wrapped = false;
    int m_widest = 0; // the widest line's full box, trailing spaces included, in Pango units
    std::vector<Line> m_lines;
    _PangoLayout* m_layout = nullptr; // one reference, dropped by the destructor
};

// A thread's recently made paragraph layouts, the most recent first. A layout serves a call for
// the same text, family, style and em at its own wrap width; one that broke no line also at any
// width its widest line fits, or none. The layouts are made on a text context of the cache's
// own on the thread's font map, so that what other text drawing sets on the thread's context
// never lays them out again; when the font map changes (fonts added or removed) the cache
// forgets them.
class ParagraphLayoutCache {
public:
    explicit ParagraphLayoutCache(std::size_t capacity);
    ~ParagraphLayoutCache();
    ParagraphLayoutCache(const ParagraphLayoutCache&) = delete;
    ParagraphLayoutCache& operator=(const ParagraphLayoutCache&) = delete;

    // The paragraph laid out in the style's family, bits and em (world units, within the text
    // libraries' range) at a wrap width in Pango units, -1 for none. Kept, or made and kept.
    std::shared_ptr<const ParagraphLayout> LayOut(std::wstring_view paragraph, const TextStyle& style, int wrapWidth);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The calling thread's cache.
ParagraphLayoutCache& ThreadParagraphLayouts();

}
