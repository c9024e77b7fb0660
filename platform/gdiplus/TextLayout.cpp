#include "platform/gdiplus/TextLayout.h"

#include "platform/base/Utf8.h"
#include "platform/gdi/FontFace.h"
#include "platform/gdi/TextLibraryOwners.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace platform::gdiplus {
namespace {

using UniqueLayout = platform::UniquePangoLayout;
using platform::UniqueFontOptions;

// Grey-scale glyphs, hinted as the drawing module hints its text, so that a face drawn by
// both layers at one size inks alike.
UniqueFontOptions TextOptions()
{
    UniqueFontOptions options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_ON);
    return options;
}

// The paragraphs between line breaks: "\r\n", "\n" and a lone "\r" each end one. Each keeps
// the number of characters it takes up with its break.
struct Paragraph {
    std::wstring text;
    int characters = 0;
};

std::vector<Paragraph> SplitParagraphs(std::wstring_view text)
{
    std::vector<Paragraph> paragraphs(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c != L'\n' && c != L'\r') {
            paragraphs.back().text.push_back(c);
            ++paragraphs.back().characters;
            continue;
        }
        int breakLength = 1;
        if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
            breakLength = 2;
            ++i;
        }
        paragraphs.back().characters += breakLength;
        paragraphs.emplace_back();
    }
    return paragraphs;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

// Code points in UTF-8 bytes: each is one character of the wide text.
int CodePoints(const char* text, int bytes)
{
    int count = 0;
    for (int i = 0; i < bytes; ++i)
        count += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

struct PlacedLine {
    PangoLayoutLine* line = nullptr;   // The paragraph's layout in `layouts` keeps it.
    double x = 0;                      // where the line's origin goes
    double left = 0;                   // the line's box
    double width = 0;
    double top = 0;
    int characters = 0;
};

}

struct TextLayout::Impl {
    std::vector<UniqueLayout> layouts;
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
    if (text.empty())
        return;
    // Larger than any glyph a screen or page shows; keeps sizes within the libraries' ranges.
    constexpr double kLargestEm = 16384;
    const double em = std::min(style.emPixels, kLargestEm);
    const double upem = metrics.emHeight > 0 ? metrics.emHeight : 2048;
    impl.lineHeight = metrics.lineSpacing * em / upem;
    impl.ascent = metrics.cellAscent * em / upem;

    PangoContext* context = GetThreadTextContext();
    // Laid out in world units whatever transform a drawing of the text happens under.
    pango_context_set_matrix(context, nullptr);
    const auto options = TextOptions();
    pango_cairo_context_set_font_options(context, options.get());
    const UniqueFaceDescription description = DescribeFace(style.family, style.style, em);

    for (const Paragraph& paragraph : SplitParagraphs(text)) {
        UniqueLayout layout(pango_layout_new(context));
        pango_layout_set_font_description(layout.get(), description.get());
        const std::string utf8 = WideToUtf8(paragraph.text);
        pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));
        if (rectangle.Width > 0) {
            constexpr double kWidest = 1e6;   // pixels; wider is no limit that a line meets
            pango_layout_set_width(layout.get(),
                                   static_cast<int>(std::floor(std::min<double>(rectangle.Width, kWidest) * PANGO_SCALE)));
            pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
        }
        PangoAttrList* attributes = pango_attr_list_new();
        // A word broken for want of room breaks between characters, without a hyphen.
        pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
        if ((style.style & Gdiplus::FontStyleUnderline) != 0)
            pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if ((style.style & Gdiplus::FontStyleStrikeout) != 0)
            pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout.get(), attributes);
        pango_attr_list_unref(attributes);

        const char* bytes = pango_layout_get_text(layout.get());
        const int count = pango_layout_get_line_count(layout.get());
        int charactersLeft = paragraph.characters;
        for (int i = 0; i < count; ++i) {
            PangoLayoutLine* line = pango_layout_get_line_readonly(layout.get(), i);
            PangoRectangle logical{};
            pango_layout_line_get_extents(line, nullptr, &logical);
            // Spaces where a line wraps take no room in it.
            int end = line->start_index + line->length;
            int visibleEnd = end;
            while (visibleEnd > line->start_index && IsSpace(bytes[visibleEnd - 1]))
                --visibleEnd;
            int width = logical.width;
            if (visibleEnd < end) {
                int x = 0;
                pango_layout_line_index_to_x(line, visibleEnd, FALSE, &x);
                width = x - logical.x;
            }
            PlacedLine placed;
            placed.line = line;
            placed.width = static_cast<double>(width) / PANGO_SCALE;
            placed.characters = CodePoints(bytes + line->start_index, line->length);
            charactersLeft -= placed.characters;
            if (i == count - 1)
                placed.characters += std::max(0, charactersLeft);
            const double across = rectangle.Width > 0 ? rectangle.Width : 0;
            const double share = align == Gdiplus::StringAlignmentCenter ? 0.5
                                 : align == Gdiplus::StringAlignmentFar ? 1.0
                                                                         : 0.0;
            placed.left = rectangle.X + share * (across - placed.width);
            placed.x = placed.left - static_cast<double>(logical.x) / PANGO_SCALE;
            impl.lines.push_back(placed);
        }
        impl.layouts.push_back(std::move(layout));
    }

    const double block = impl.lineHeight * static_cast<double>(impl.lines.size());
    const double along = rectangle.Height > 0 ? rectangle.Height : 0;
    const double share = lineAlign == Gdiplus::StringAlignmentCenter ? 0.5
                         : lineAlign == Gdiplus::StringAlignmentFar ? 1.0
                                                                     : 0.0;
    const double top = rectangle.Y + share * (along - block);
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
    impl.endShown = std::max(impl.endShown, impl.firstShown);
}

TextLayout::~TextLayout() = default;

Gdiplus::RectF TextLayout::Bounds() const
{
    const Impl& impl = *m_impl;
    if (impl.firstShown >= impl.endShown)
        return Gdiplus::RectF(impl.rectangle.X, impl.rectangle.Y, 0, 0);
    double left = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    for (std::size_t i = impl.firstShown; i < impl.endShown; ++i) {
        left = std::min(left, impl.lines[i].left);
        right = std::max(right, impl.lines[i].left + impl.lines[i].width);
    }
    const double top = impl.lines[impl.firstShown].top;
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
        cairo_move_to(context, line.x, line.top + impl.ascent);
        pango_cairo_show_layout_line(context, line.line);
    }
    cairo_restore(context);
}

void TextLayout::AppendOutlines(cairo_t* context) const
{
    const Impl& impl = *m_impl;
    for (std::size_t i = impl.firstShown; i < impl.endShown; ++i) {
        const PlacedLine& line = impl.lines[i];
        cairo_move_to(context, line.x, line.top + impl.ascent);
        pango_cairo_layout_line_path(context, line.line);
    }
}

}
