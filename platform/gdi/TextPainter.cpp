#include "platform/gdi/TextPainter.h"

#include "platform/base/Utf8.h"
#include "platform/gdi/AccessKeyMarks.h"
#include "platform/gdi/FontFace.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/TextLibraryOwners.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr std::wstring_view kEllipsis = L"...";

// One line as it is drawn: prefixes resolved, with the positions of the characters they mark,
// where each character stands in the text given (`origin`, empty when it is the text itself) and
// the distance between tab stops (0: the layout's own).
struct TextLine {
    std::wstring text;
    std::vector<std::size_t> marked;
    std::vector<std::size_t> origin;
    int tabWidth = 0;
};

using UniqueLayout = platform::UniquePangoLayout;

std::size_t Utf8Length(wchar_t character)
{
    const auto code = static_cast<char32_t>(character);
    if (code < 0x80)
        return 1;
    if (code < 0x800)
        return 2;
    if (code < 0x10000 || code > 0x10FFFF)
        return 3;   // surrogates and values past the last code point become U+FFFD
    return 4;
}

void AddWholeLineAttribute(PangoAttrList* attributes, PangoAttribute* attribute)
{
    attribute->start_index = 0;
    attribute->end_index = PANGO_ATTR_INDEX_TO_TEXT_END;
    pango_attr_list_insert(attributes, attribute);
}

UniqueLayout MakeLayout(cairo_t* cairo, const FontFace& face, const TextLine& line)
{
    PangoContext* context = GetThreadTextContext();
    pango_cairo_context_set_font_options(context, face.GetOptions());
    pango_cairo_update_context(cairo, context);
    UniqueLayout layout(pango_layout_new(context));
    pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
    pango_layout_set_font_description(layout.get(), face.GetDescription());
    const std::wstring drawn = face.MapText(line.text);
    const std::string utf8 = WideToUtf8(drawn);
    pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));

    PangoAttrList* attributes = pango_attr_list_new();
    if (face.IsUnderlined())
        AddWholeLineAttribute(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (face.IsStruckOut())
        AddWholeLineAttribute(attributes, pango_attr_strikethrough_new(TRUE));
    if (!line.marked.empty() && !face.IsUnderlined()) {
        std::size_t offset = 0;
        std::size_t next = 0;
        for (std::size_t i = 0; i < drawn.size() && next < line.marked.size(); ++i) {
            const std::size_t length = Utf8Length(drawn[i]);
            if (line.marked[next] == i) {
                PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
                underline->start_index = static_cast<guint>(offset);
                underline->end_index = static_cast<guint>(offset + length);
                pango_attr_list_insert(attributes, underline);
                ++next;
            }
            offset += length;
        }
    }
    pango_layout_set_attributes(layout.get(), attributes);
    pango_attr_list_unref(attributes);
    if (line.tabWidth > 0) {
        // Stops every tabWidth pixels from the line's start: one given, the rest repeat it.
        PangoTabArray* tabs = pango_tab_array_new_with_positions(1, TRUE, PANGO_TAB_LEFT, line.tabWidth);
        pango_layout_set_tabs(layout.get(), tabs);
        pango_tab_array_free(tabs);
    }
    return layout;
}

int LayoutWidth(PangoLayout* layout)
{
    PangoRectangle logical{};
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    return logical.width;
}

void SetSource(cairo_t* cairo, COLORREF colour)
{
    cairo_set_source_rgb(cairo, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
}

// Line breaks are no characters of their own: single lines drop them.
std::wstring WithoutLineBreaks(std::wstring_view text)
{
    std::wstring kept;
    kept.reserve(text.size());
    for (const wchar_t character : text) {
        if (character != L'\r' && character != L'\n')
            kept.push_back(character);
    }
    return kept;
}

std::vector<std::wstring_view> SplitLines(std::wstring_view text)
{
    std::vector<std::wstring_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' || text[i] == L'\n') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
            start = i + 1;
        }
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The marks resolved (see ForEachShownCharacter); `showMarks` keeps where the marked characters are.
TextLine ResolvePrefixes(std::wstring_view text, bool showMarks)
{
    TextLine line;
    line.text.reserve(text.size());
    line.origin.reserve(text.size());
    ForEachShownCharacter(text, [&](wchar_t character, std::size_t source, bool marked) {
        if (marked && showMarks)
            line.marked.push_back(line.text.size());
        line.origin.push_back(source);
        line.text.push_back(character);
    });
    return line;
}

TextLine PlainLine(std::wstring_view text)
{
    TextLine line{std::wstring(text), {}, {}, 0};
    line.origin.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        line.origin[i] = i;
    return line;
}

// Characters [from, to) of a line, with their marks and origins.
TextLine Slice(const TextLine& line, std::size_t from, std::size_t to)
{
    TextLine part{line.text.substr(from, to - from), {}, {}, line.tabWidth};
    for (const std::size_t mark : line.marked) {
        if (mark >= from && mark < to)
            part.marked.push_back(mark - from);
    }
    if (!line.origin.empty())
        part.origin.assign(line.origin.begin() + static_cast<std::ptrdiff_t>(from),
                           line.origin.begin() + static_cast<std::ptrdiff_t>(to));
    return part;
}

bool IsBlank(wchar_t character)
{
    return character == L' ' || character == L'\t';
}

// Breaks a line into lines no wider than `available` where it can: after the blanks between
// words, the blanks at a break dropped. A word wider than a line stands alone on one, overhanging,
// or with `breakWords` is broken between characters (at least one on every line).
template <class Measure>
std::vector<TextLine> WrapLine(const TextLine& line, int available, bool breakWords, Measure&& measure)
{
    const std::wstring& text = line.text;
    const std::size_t size = text.size();
    const auto trimmed = [&](std::size_t from, std::size_t to) {
        while (to > from && IsBlank(text[to - 1]))
            --to;
        return to;
    };
    std::vector<TextLine> lines;
    std::size_t start = 0;
    do {
        // Candidate ends: after each run of blanks, and the end of the line.
        std::size_t fit = std::wstring::npos;
        std::size_t firstEnd = std::wstring::npos;
        for (std::size_t end = start + 1; end <= size; ++end) {
            const bool boundary = end == size || (IsBlank(text[end - 1]) && !IsBlank(text[end]));
            if (!boundary)
                continue;
            if (firstEnd == std::wstring::npos)
                firstEnd = end;
            if (measure(Slice(line, start, trimmed(start, end))) > available)
                break;
            fit = end;
        }
        if (size == 0)
            fit = 0;
        if (fit == std::wstring::npos && breakWords) {
            // The longest start of the word that fits, one character at the least.
            const std::size_t wordEnd = trimmed(start, firstEnd);
            fit = start + 1;
            for (std::size_t end = start + 2; end <= wordEnd; ++end) {
                if (measure(Slice(line, start, end)) > available)
                    break;
                fit = end;
            }
        } else if (fit == std::wstring::npos) {
            fit = firstEnd;
        }
        lines.push_back(Slice(line, start, trimmed(start, fit)));
        start = fit;
        while (start < size && IsBlank(text[start]))
            ++start;
    } while (start < size);
    return lines;
}

}

TextPainter::TextPainter(cairo_t* cairo, const FontFace& face) : m_cairo(cairo), m_face(face) {}

int TextPainter::MeasureWidth(std::wstring_view text) const
{
    const UniqueLayout layout = MakeLayout(m_cairo, m_face, TextLine{WithoutLineBreaks(text), {}});
    return LayoutWidth(layout.get());
}

namespace {

double TurnOf(const FontFace& face)
{
    return face.GetLogFont().lfEscapement % 3600 * (std::numbers::pi / 1800.0);
}

// Makes the context's origin the line's cell top-left corner for the reference point (x, y):
// turned about the point with the face, then moved back along the line and up from its
// baseline as the alignment says.
void PlaceCell(cairo_t* cairo, const FontFace& face, int x, int y, UINT align, int width)
{
    cairo_translate(cairo, x, y);
    // The device's y axis points down: a turn counter-clockwise on screen is a negative angle.
    if (const double turn = TurnOf(face); turn != 0.0)
        cairo_rotate(cairo, -turn);
    int dx = 0;
    if ((align & TA_CENTER) == TA_CENTER)
        dx = -width / 2;
    else if ((align & TA_CENTER) == TA_RIGHT)
        dx = -width;
    int dy = 0;
    if ((align & TA_BASELINE) == TA_BASELINE)
        dy = -face.GetMetrics().ascent;
    else if ((align & TA_BASELINE) == TA_BOTTOM)
        dy = -face.GetMetrics().GetHeight();
    cairo_translate(cairo, dx, dy);
}

// Draws the layout's line with its cell at the context's origin, on the current matrix.
void DrawPlacedLayout(cairo_t* cairo, const FontFace& face, PangoLayout* layout, int width,
                      const TextColours& colours)
{
    const FontFaceMetrics& metrics = face.GetMetrics();
    // The layout was made for the unturned matrix; hinting follows the one it is drawn on.
    pango_cairo_update_layout(cairo, layout);
    cairo_new_path(cairo);
    if (colours.opaque) {
        cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
        cairo_rectangle(cairo, 0, 0, width, metrics.GetHeight());
        SetSource(cairo, colours.background);
        cairo_fill(cairo);
    }
    // Underlines and strike-outs are rectangles that follow the context's antialiasing.
    cairo_set_antialias(cairo, face.GetLogFont().lfQuality == NONANTIALIASED_QUALITY ? CAIRO_ANTIALIAS_NONE
                                                                                     : CAIRO_ANTIALIAS_GRAY);
    SetSource(cairo, colours.text);
    cairo_move_to(cairo, 0, metrics.ascent);
    pango_cairo_show_layout_line(cairo, pango_layout_get_line_readonly(layout, 0));
    cairo_new_path(cairo);
}

void DrawLayout(cairo_t* cairo, const FontFace& face, PangoLayout* layout, int x, int y, const TextColours& colours)
{
    cairo_save(cairo);
    PlaceCell(cairo, face, x, y, 0, 0);
    DrawPlacedLayout(cairo, face, layout, LayoutWidth(layout), colours);
    cairo_restore(cairo);
}

}

double TextPainter::Turn() const
{
    return TurnOf(m_face);
}

int TextPainter::DrawLine(int x, int y, std::wstring_view text, const TextColours& colours, UINT align,
                          const int* advances) const
{
    const std::wstring line = WithoutLineBreaks(text);
    if (advances == nullptr) {
        const UniqueLayout layout = MakeLayout(m_cairo, m_face, TextLine{line, {}});
        const int width = LayoutWidth(layout.get());
        cairo_save(m_cairo);
        PlaceCell(m_cairo, m_face, x, y, align, width);
        DrawPlacedLayout(m_cairo, m_face, layout.get(), width, colours);
        cairo_restore(m_cairo);
        return width;
    }
    // Each character at its own distance from the line's start; the cell is as wide as the
    // distances together.
    int width = 0;
    for (std::size_t i = 0; i < line.size(); ++i)
        width += advances[i];
    cairo_save(m_cairo);
    PlaceCell(m_cairo, m_face, x, y, align, width);
    if (colours.opaque) {
        cairo_new_path(m_cairo);
        cairo_set_antialias(m_cairo, CAIRO_ANTIALIAS_NONE);
        cairo_rectangle(m_cairo, 0, 0, width, m_face.GetMetrics().GetHeight());
        SetSource(m_cairo, colours.background);
        cairo_fill(m_cairo);
    }
    TextColours glyphs = colours;
    glyphs.opaque = false;
    int offset = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const UniqueLayout layout = MakeLayout(m_cairo, m_face, TextLine{line.substr(i, 1), {}});
        cairo_save(m_cairo);
        cairo_translate(m_cairo, offset, 0);
        DrawPlacedLayout(m_cairo, m_face, layout.get(), LayoutWidth(layout.get()), glyphs);
        cairo_restore(m_cairo);
        offset += advances[i];
    }
    cairo_restore(m_cairo);
    return width;
}

void TextPainter::AddLineToPath(int x, int y, std::wstring_view text, UINT align) const
{
    const UniqueLayout layout = MakeLayout(m_cairo, m_face, TextLine{WithoutLineBreaks(text), {}});
    cairo_matrix_t saved;
    cairo_get_matrix(m_cairo, &saved);
    PlaceCell(m_cairo, m_face, x, y, align, LayoutWidth(layout.get()));
    pango_cairo_update_layout(m_cairo, layout.get());
    cairo_move_to(m_cairo, 0, m_face.GetMetrics().ascent);
    pango_cairo_layout_line_path(m_cairo, pango_layout_get_line_readonly(layout.get(), 0));
    // The path keeps its points in device space; only the matrix goes back.
    cairo_set_matrix(m_cairo, &saved);
}

int TextPainter::DrawFormatted(std::wstring_view text, RECT& rect, UINT format, const TextColours& colours,
                               std::wstring* shortened) const
{
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    const bool prefixes = (format & DT_NOPREFIX) == 0;
    const bool ellipsis = (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) != 0;
    const bool wrap = !singleLine && (format & DT_WORDBREAK) != 0;
    const bool editControl = (format & DT_EDITCONTROL) != 0;
    const int available = rect.right - rect.left;
    // Tab stops every eight average characters.
    const int tabWidth = (format & DT_EXPANDTABS) != 0 ? 8 * std::max(1, m_face.GetMetrics().averageCharWidth) : 0;
    const auto measure = [&](const TextLine& line) {
        const UniqueLayout layout = MakeLayout(m_cairo, m_face, line);
        return LayoutWidth(layout.get());
    };

    std::vector<std::wstring_view> sources;
    std::wstring joined;
    if (singleLine) {
        joined = WithoutLineBreaks(text);
        sources.push_back(joined);
    } else {
        sources = SplitLines(text);
    }

    struct Laid {
        UniqueLayout layout;
        int width = 0;
    };
    std::vector<TextLine> resolved;
    for (const std::wstring_view source : sources) {
        TextLine line = prefixes ? ResolvePrefixes(source, (format & DT_HIDEPREFIX) == 0) : PlainLine(source);
        line.tabWidth = tabWidth;
        if (!wrap) {
            resolved.push_back(std::move(line));
            continue;
        }
        for (TextLine& part : WrapLine(line, available, editControl, measure))
            resolved.push_back(std::move(part));
    }

    std::vector<Laid> lines;
    lines.reserve(resolved.size());
    int widest = 0;
    for (const TextLine& line : resolved) {
        UniqueLayout layout = MakeLayout(m_cairo, m_face, line);
        int width = LayoutWidth(layout.get());
        if (ellipsis && width > available) {
            // The longest start of the line that fits with the ellipsis after it; at worst the
            // ellipsis alone, which the clip then cuts.
            std::size_t fits = 0;
            std::size_t tooLong = line.text.size();
            while (tooLong - fits > 1) {
                const std::size_t middle = fits + (tooLong - fits) / 2;
                const TextLine candidate{line.text.substr(0, middle).append(kEllipsis), {}, {}, tabWidth};
                const UniqueLayout trial = MakeLayout(m_cairo, m_face, candidate);
                if (LayoutWidth(trial.get()) <= available)
                    fits = middle;
                else
                    tooLong = middle;
            }
            TextLine cut{line.text.substr(0, fits).append(kEllipsis), {}, {}, tabWidth};
            for (const std::size_t mark : line.marked) {
                if (mark < fits)
                    cut.marked.push_back(mark);
            }
            layout = MakeLayout(m_cairo, m_face, cut);
            width = LayoutWidth(layout.get());
            // The caller's text as shown: cut where the shown text is, the prefixes kept.
            if (shortened != nullptr && resolved.size() == 1 && sources.size() == 1)
                *shortened = std::wstring(sources.front().substr(0, fits < line.origin.size() ? line.origin[fits] : sources.front().size()))
                                 .append(kEllipsis);
        }
        widest = std::max(widest, width);
        lines.push_back(Laid{std::move(layout), width});
    }

    const int lineHeight = m_face.GetMetrics().GetHeight();
    const int height = lineHeight * static_cast<int>(lines.size());
    if ((format & DT_CALCRECT) != 0) {
        rect.right = rect.left + widest;
        rect.bottom = rect.top + height;
        return height;
    }

    int top = rect.top;
    if (singleLine && (format & DT_VCENTER) != 0)
        top = rect.top + (rect.bottom - rect.top - lineHeight) / 2;
    else if (singleLine && (format & DT_BOTTOM) != 0)
        top = rect.bottom - lineHeight;

    cairo_save(m_cairo);
    if ((format & DT_NOCLIP) == 0) {
        cairo_new_path(m_cairo);
        cairo_rectangle(m_cairo, rect.left, rect.top, available, rect.bottom - rect.top);
        cairo_clip(m_cairo);
    }
    int y = top;
    for (const Laid& line : lines) {
        // An edit control shows no line that the rectangle cuts at the bottom.
        if (editControl && !singleLine && y + lineHeight > rect.bottom)
            break;
        int x = rect.left;
        if ((format & DT_CENTER) != 0)
            x = rect.left + (available - line.width) / 2;
        else if ((format & DT_RIGHT) != 0)
            x = rect.right - line.width;
        DrawLayout(m_cairo, m_face, line.layout.get(), x, y, colours);
        y += lineHeight;
    }
    cairo_restore(m_cairo);

    if (singleLine && (format & (DT_VCENTER | DT_BOTTOM)) != 0)
        return top + height - rect.top;
    return height;
}

}
