#include "platform/gdiplus/ParagraphLayoutCache.h"

#include "platform/base/Utf8.h"
#include "platform/gdi/FontFace.h"
#include "platform/gdi/TextLibraryOwners.h"
#include "platform/gdiplus/FontFamilyLookup.h"
#include "platform/gdiplus/GdiplusEnums.h"

#include <pango/pangocairo.h>

#include <algorithm>

namespace platform::gdiplus {
namespace {

// Grey-scale glyphs, hinted as the drawing module hints its text, so that a face drawn by
// both layers at one size inks alike.
platform::UniqueFontOptions TextOptions()
{
    platform::UniqueFontOptions options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_ON);
    return options;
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

}

ParagraphLayout::ParagraphLayout(std::wstring_view paragraph, const TextStyle& style, int wrapWidth,
                                 PangoContext* context)
    : m_paragraph(paragraph), m_style(style), m_wrapWidth(std::max(wrapWidth, -1)), m_layout(pango_layout_new(context))
{
    const UniqueFaceDescription description = DescribeFace(style.family, style.style, style.emPixels);
    pango_layout_set_font_description(m_layout, description.get());
    const std::string utf8 = WideToUtf8(paragraph);
    pango_layout_set_text(m_layout, utf8.data(), static_cast<int>(utf8.size()));
    if (m_wrapWidth >= 0) {
        pango_layout_set_width(m_layout, m_wrapWidth);
        pango_layout_set_wrap(m_layout, PANGO_WRAP_WORD_CHAR);
    }
    PangoAttrList* attributes = pango_attr_list_new();
    // A word broken for want of room breaks between characters, without a hyphen.
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
    if ((style.style & Gdiplus::FontStyleUnderline) != 0)
        pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if ((style.style & Gdiplus::FontStyleStrikeout) != 0)
        pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(m_layout, attributes);
    pango_attr_list_unref(attributes);

    const char* bytes = pango_layout_get_text(m_layout);
    const int count = pango_layout_get_line_count(m_layout);
    m_wrapped = pango_layout_is_wrapped(m_layout) != FALSE;
    m_lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        PangoLayoutLine* line = pango_layout_get_line_readonly(m_layout, i);
        PangoRectangle logical{};
        pango_layout_line_get_extents(line, nullptr, &logical);
        m_widest = std::max(m_widest, logical.width);
        // Spaces where a line wraps take no room in it.
        const int end = line->start_index + line->length;
        int visibleEnd = end;
        while (visibleEnd > line->start_index && IsSpace(bytes[visibleEnd - 1]))
            --visibleEnd;
        int width = logical.width;
        if (visibleEnd < end) {
            int x = 0;
            pango_layout_line_index_to_x(line, visibleEnd, FALSE, &x);
            width = x - logical.x;
        }
        Line kept;
        // Lines belong to their layout; the reference keeps this one whatever becomes of it.
        kept.line = pango_layout_line_ref(line);
        kept.logicalX = static_cast<double>(logical.x) / PANGO_SCALE;
        kept.width = static_cast<double>(width) / PANGO_SCALE;
        kept.characters = CodePoints(bytes + line->start_index, line->length);
        m_lines.push_back(kept);
    }
}

ParagraphLayout::~ParagraphLayout()
{
    for (const Line& line : m_lines)
        pango_layout_line_unref(line.line);
    g_object_unref(m_layout);
}

bool ParagraphLayout::Serves(std::wstring_view paragraph, const TextStyle& style, int wrapWidth) const
{
    // The cheap comparisons first: a lookup asks every kept layout.
    if (style.emPixels != m_style.emPixels || style.style != m_style.style || paragraph.size() != m_paragraph.size() ||
        style.family != m_style.family || paragraph != m_paragraph)
        return false;
    wrapWidth = std::max(wrapWidth, -1);
    if (wrapWidth == m_wrapWidth)
        return true;
    // Unbroken, every line fits a width as wide as the widest: the breaker keeps each whole.
    return !m_wrapped && (wrapWidth < 0 || wrapWidth >= m_widest);
}

struct ParagraphLayoutCache::Impl {
    std::size_t capacity = 0;
    std::vector<std::shared_ptr<const ParagraphLayout>> recent; // the most recently used first
    PangoFontMap* fontMap = nullptr; // the thread context's when the context was made; the context holds it
    PangoContext* context = nullptr; // one reference
    guint serial = 0;                // the context's when the kept layouts were made

    ~Impl()
    {
        recent.clear();
        if (context != nullptr)
            g_object_unref(context);
    }

    // The cache's context, made like the thread's and on its font map, with the options the
    // layer's text draws with set once. It has no matrix: text is laid out in world units
    // whatever transform a drawing of it happens under.
    PangoContext* Context()
    {
        PangoContext* threadContext = GetThreadTextContext();
        PangoFontMap* map = pango_context_get_font_map(threadContext);
        if (context == nullptr || map != fontMap) {
            recent.clear();
            if (context != nullptr)
                g_object_unref(context);
            fontMap = map;
            context = pango_font_map_create_context(map);
            pango_context_set_round_glyph_positions(context, pango_context_get_round_glyph_positions(threadContext));
            pango_cairo_context_set_font_options(context, TextOptions().get());
            serial = pango_context_get_serial(context);
        }
        // A changed font map may match the families to other faces: what was laid out is stale.
        const guint now = pango_context_get_serial(context);
        if (now != serial) {
            recent.clear();
            serial = now;
        }
        return context;
    }
};

ParagraphLayoutCache::ParagraphLayoutCache(std::size_t capacity) : m_impl(std::make_unique<Impl>())
{
    m_impl->capacity = std::max<std::size_t>(capacity, 1);
}

ParagraphLayoutCache::~ParagraphLayoutCache() = default;

std::shared_ptr<const ParagraphLayout> ParagraphLayoutCache::LayOut(std::wstring_view paragraph, const TextStyle& style,
                                                                    int wrapWidth)
{
    Impl& impl = *m_impl;
    PangoContext* context = impl.Context();
    auto& recent = impl.recent;
    const auto found = std::find_if(recent.begin(), recent.end(),
                                    [&](const auto& layout) { return layout->Serves(paragraph, style, wrapWidth); });
    if (found != recent.end()) {
        std::rotate(recent.begin(), found, found + 1);
        return recent.front();
    }
    auto made = std::make_shared<const ParagraphLayout>(paragraph, style, wrapWidth, context);
    if (recent.size() == impl.capacity)
        recent.pop_back();
    recent.insert(recent.begin(), made);
    return made;
}

ParagraphLayoutCache& ThreadParagraphLayouts()
{
    // A view's labels at a paint are a few dozen paragraphs at most; each kept layout holds its
    // text shaped into glyphs, a few kilobytes.
    constexpr std::size_t kKept = 64;
    thread_local ParagraphLayoutCache cache(kKept);
    return cache;
}

}
