/*
 * Lays text out once, in the constructor, and then measures, draws and outlines it from the stored
 * result. The text is split into paragraphs, the thread's cache breaks each into lines, and those
 * lines are stacked at one fixed spacing and aligned in the rectangle. The constructor ends by
 * choosing the run of lines that touch the rectangle's height. Measuring, drawing and outlining
 * walk that same run and change nothing in it, so they agree with each other and may be called in
 * any order.
 */
#include "platform/gdiplus/TextLayout.h"

#include "platform/gdiplus/ParagraphLayoutCache.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace platform::gdiplus {
namespace {

// How far across the room a line or block goes: none near, half centred, all far.
double AlignmentShare(Gdiplus::StringAlignment alignment)
{
    return alignment == Gdiplus::StringAlignmentCenter ? 0.5 : alignment == Gdiplus::StringAlignmentFar ? 1.0 : 0.0;
}

// The paragraphs between line breaks: "\r\n", "\n" and a lone "\r" each end one. Each keeps
// the number of characters it takes up with its break.
struct Paragraph {
    std::wstring_view text;
    int characters = 0;
};

// The pieces are views into the caller's text, so they hold only as long as it does. "a\r\nb"
// gives "a" with 3 characters and "b" with 1; "a\n" gives "a" with 2 and an empty last paragraph
// with 0.
std::vector<Paragraph> SplitParagraphs(std::wstring_view text)
{
    std::vector<Paragraph> paragraphs;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c != L'\n' && c != L'\r')
            continue;
        std::size_t breakLength = 1;
        if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            breakLength = 2;
        paragraphs.push_back({text.substr(start, i - start), static_cast<int>(i - start + breakLength)});
        // Stops on the break's last character; the loop's own increment then steps past it, so the
        // "\n" of a "\r\n" is not taken as a second break.
        i += breakLength - 1;
        start = i + 1;
    }
    paragraphs.push_back({text.substr(start), static_cast<int>(text.size() - start)});
    return paragraphs;
}

struct PlacedLine {
    PangoLayoutLine* line = nullptr;   // The paragraph in `paragraphs` keeps it.
    double x = 0;                      // where the line's origin goes
    double left = 0;                   // the line's box
    double width = 0;
    double top = 0;
    int characters = 0;
};

}

struct TextLayout::Impl {
    std::vector<std::shared_ptr<const ParagraphLayout>> paragraphs;
    std::vector<PlacedLine> lines;
    Gdiplus::RectF rectangle;
    double lineHeight = 0;
    double ascent = 0;
    std::size_t firstShown = 0;   // lines within the rectangle's height: [firstShown, endShown)
    std::size_t endShown = 0;
};

TextLayout::TextLayout(std::wstring_view text, const TextStyle& style, const FamilyMetrics& metrics,
                       const Gdiplus::RectF& rectangle, Gdiplus::StringAlignment align,
                       Gdiplus::StringAlignment lineAlign)
    : m_impl(std::make_unique<Impl>())
{
    Impl& impl = *m_impl;
    impl.rectangle = rectangle;
    // The rectangle is already stored, as Bounds reports its origin even without text. Both ends
    // of the shown range stay 0, which the other methods take as nothing to do.
    if (text.empty())
        return;
    // Larger than any glyph a screen or page shows; keeps sizes within the libraries' ranges.
    constexpr double kLargestEm = 16384;
    TextStyle laidOut = style;
    laidOut.emPixels = std::min(style.emPixels, kLargestEm);
    const double upem = metrics.emHeight > 0 ? metrics.emHeight : 2048;
    impl.lineHeight = metrics.lineSpacing * laidOut.emPixels / upem;
    impl.ascent = metrics.cellAscent * laidOut.emPixels / upem;
    constexpr double kWidest = 1e6; // pixels; wider is no limit that a line meets
    // Pango measures in 1/1024 pixel, so a width of 100.5 becomes 102912. The cap keeps the
    // product within an int, and -1 is Pango's value for no wrapping.
    const int wrapWidth = rectangle.Width > 0
                              ? static_cast<int>(std::floor(std::min<double>(rectangle.Width, kWidest) * PANGO_SCALE))
                              : -1;
    const double across = rectangle.Width > 0 ? rectangle.Width : 0;
    const double share = AlignmentShare(align);

    ParagraphLayoutCache& cache = ThreadParagraphLayouts();
    for (const Paragraph& paragraph : SplitParagraphs(text)) {
        std::shared_ptr<const ParagraphLayout> paragraphLayout = cache.LayOut(paragraph.text, laidOut, wrapWidth);
        const std::vector<ParagraphLayout::Line>& lines = paragraphLayout->Lines();
        int charactersLeft = paragraph.characters;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const ParagraphLayout::Line& line = lines[i];
            PlacedLine placed;
            placed.line = line.line;
            placed.width = line.width;
            placed.characters = line.characters;
            charactersLeft -= placed.characters;
            // The last line takes what the paragraph's lines did not count, such as the break.
            // With 7 characters and lines of 3 and 2, the last becomes 4. The clamp keeps a
            // negative remainder from shortening it.
            if (i + 1 == lines.size())
                placed.characters += std::max(0, charactersLeft);
            placed.left = rectangle.X + share * (across - placed.width);
            // Pango's logical box may start beside the line's origin; subtracting that offset puts
            // the box, not the origin, at the aligned edge.
            placed.x = placed.left - line.logicalX;
            impl.lines.push_back(placed);
        }
        // Holding the paragraph keeps the raw line pointers stored above valid for the life of
        // this layout.
        impl.paragraphs.push_back(std::move(paragraphLayout));
    }

    const double block = impl.lineHeight * static_cast<double>(impl.lines.size());
    const double along = rectangle.Height > 0 ? rectangle.Height : 0;
    const double lineShare = AlignmentShare(lineAlign);
    // A block taller than the rectangle gives a negative difference and starts above it. Four
    // lines of 20 in a height of 50, aligned far from Y 0, start at -30, -10, 10 and 30; the first
    // ends at -10 and is dropped, leaving three.
    const double top = rectangle.Y + lineShare * (along - block);
    impl.endShown = impl.lines.size();
    for (std::size_t i = 0; i < impl.lines.size(); ++i) {
        PlacedLine& line = impl.lines[i];
        line.top = top + impl.lineHeight * static_cast<double>(i);
        if (rectangle.Height > 0) {
            // A line counts when any of it lies within the rectangle's height.
            if (line.top + impl.lineHeight <= rectangle.Y && impl.firstShown == i)
                impl.firstShown = i + 1;
            if (line.top >= rectangle.Y + rectangle.Height && impl.endShown == impl.lines.size())
                impl.endShown = i;
        }
    }
    // The count of shown lines is an unsigned subtraction, which would wrap if the end lay before
    // the start.
    impl.endShown = std::max(impl.endShown, impl.firstShown);
}

// Defined here because destroying the unique_ptr needs the complete Impl.
TextLayout::~TextLayout() = default;

Gdiplus::RectF TextLayout::Bounds() const
{
    const Impl& impl = *m_impl;
    // Also taken when lines exist but none touches the rectangle; the extreme starting values
    // below must never reach the result.
    if (impl.firstShown >= impl.endShown)
        return Gdiplus::RectF(impl.rectangle.X, impl.rectangle.Y, 0, 0);
    double left = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    for (std::size_t i = impl.firstShown; i < impl.endShown; ++i) {
        left = std::min(left, impl.lines[i].left);
        right = std::max(right, impl.lines[i].left + impl.lines[i].width);
    }
    const double top = impl.lines[impl.firstShown].top;
    // Partly visible lines count whole, so the box can be taller than the rectangle.
    const double height = impl.lineHeight * static_cast<double>(impl.endShown - impl.firstShown);
    return Gdiplus::RectF(static_cast<Gdiplus::REAL>(left), static_cast<Gdiplus::REAL>(top),
                          static_cast<Gdiplus::REAL>(right - left), static_cast<Gdiplus::REAL>(height));
}

int TextLayout::CharactersFitted() const
{
    int characters = 0;
    for (std::size_t i = m_impl->firstShown; i < m_impl->endShown; ++i)
        characters += m_impl->lines[i].characters;
    return characters;
}

int TextLayout::LinesFilled() const
{
    return static_cast<int>(m_impl->endShown - m_impl->firstShown);
}

void TextLayout::Draw(cairo_t* context) const
{
    const Impl& impl = *m_impl;
    if (impl.firstShown >= impl.endShown)
        return;
    // Saving and restoring confines the clip to this call.
    cairo_save(context);
    const Gdiplus::RectF& r = impl.rectangle;
    if (r.Width > 0 || r.Height > 0) {
        // An unlimited direction is clipped far beyond anything a device shows.
        constexpr double kFar = 1e7;
        const double x = r.Width > 0 ? r.X : -kFar;
        const double y = r.Height > 0 ? r.Y : -kFar;
        cairo_rectangle(context, x, y, r.Width > 0 ? r.Width : 2 * kFar, r.Height > 0 ? r.Height : 2 * kFar);
        cairo_clip(context);
    }
    for (std::size_t i = impl.firstShown; i < impl.endShown; ++i) {
        const PlacedLine& line = impl.lines[i];
        // Pango draws a line from its baseline, so the ascent is added to the line's top.
        cairo_move_to(context, line.x, line.top + impl.ascent);
        pango_cairo_show_layout_line(context, line.line);
    }
    cairo_restore(context);
}

void TextLayout::AppendOutlines(cairo_t* context) const
{
    const Impl& impl = *m_impl;
    // No clip applies here: a line partly outside the rectangle adds its whole outline.
    for (std::size_t i = impl.firstShown; i < impl.endShown; ++i) {
        const PlacedLine& line = impl.lines[i];
        cairo_move_to(context, line.x, line.top + impl.ascent);
        pango_cairo_layout_line_path(context, line.line);
    }
}

}
