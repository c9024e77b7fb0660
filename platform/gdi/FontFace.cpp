#include "platform/gdi/FontFace.h"

#include "platform/gdi/FaceName.h"
#include "platform/gdi/Fontconfig.h"
#include "platform/gdi/MemoryFonts.h"
#include "platform/gdi/TextLibraryOwners.h"

#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform {
namespace {

struct FaceAlias {
    const char* face;
    const char* family;
};

// Liberation Sans has Arial's metrics, and at the interface's size (11 pixels to the em) the
// cell of the platform's interface faces, 13 pixels, with dialog base units of 6 x 13; DejaVu
// Sans, the other installed sans face, is a pixel taller there. The interface faces draw with
// it; the symbol face, whose few glyphs MapText replaces, draws with DejaVu Sans.
constexpr FaceAlias kFaceAliases[] = {
    {"Arial", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},
    {"MS Shell Dlg 2", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
    {"Segoe UI", "Liberation Sans"},
    {"Marlett", "DejaVu Sans"},
    // The other faces the program names, each on an installed family of the same kind:
    // - "Times New Roman": Liberation Serif, its metric twin. "Courier New", "Courier":
    //   Liberation Mono, the twin of the first and as wide as the second.
    // - "Arial Unicode MS": DejaVu Sans, for the many scripts it covers rather than metrics.
    // - "Consolas": DejaVu Sans Mono, a monospaced face of the same width class.
    // - "System", "Small Fonts": DejaVu Sans; both are bitmap faces elsewhere, at small sizes.
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Arial Unicode MS", "DejaVu Sans"},
    {"Consolas", "DejaVu Sans Mono"},
    {"System", "DejaVu Sans"},
    {"Small Fonts", "DejaVu Sans"},
};

constexpr const char* kDefaultFamily = "DejaVu Sans";
constexpr const char* kSymbolFace = "Marlett";

// The symbol face's characters that the program draws, and the glyphs of the drawing family
// that look like them.
struct SymbolGlyph {
    wchar_t character;
    wchar_t glyph;
};
constexpr SymbolGlyph kSymbolGlyphs[] = {
    {L'0', L'\x2581'},   // minimise: a bar at the bottom
    {L'1', L'\x25A1'},   // maximise: a square
    {L'2', L'\x2750'},   // restore: two squares one behind the other
    {L'3', L'\x25C0'},   // left-pointing triangle
    {L'4', L'\x25B6'},   // right-pointing triangle
    {L'5', L'\x25B2'},   // up-pointing triangle
    {L'6', L'\x25BC'},   // down-pointing triangle
    {L'a', L'\x2714'},   // check mark
    {L'h', L'\x2022'},   // bullet
    {L'i', L'\x25CF'},   // radio mark: a filled circle
    {L'n', L'\x25CF'},   // radio mark: a filled circle
    {L'r', L'\x2715'},   // close: a cross
    {L's', L'?'},         // help
};

// A description with no height asks for the mapper's default size, a cell 16 pixels high.
constexpr LONG kDefaultCellHeight = 16;
// Larger than any glyph a screen or page shows; keeps the size within the libraries' ranges.
constexpr double kLargestEm = 16384;

using platform::FontDescriptionRelease;
using platform::UniqueFontOptions;

struct ObjectRelease {
    void operator()(void* object) const noexcept { g_object_unref(object); }
};

UniqueFontOptions MakeOptions(cairo_antialias_t antialias, cairo_hint_metrics_t metrics)
{
    UniqueFontOptions options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), antialias);
    cairo_font_options_set_subpixel_order(options.get(), CAIRO_SUBPIXEL_ORDER_DEFAULT);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options.get(), metrics);
    return options;
}

// The font the thread's font map chooses, with its scaled-font extents in pixels.
struct LoadedFont {
    std::unique_ptr<PangoFont, ObjectRelease> font;
    cairo_font_extents_t extents{};
};

LoadedFont Load(const PangoFontDescription* description, const cairo_font_options_t* options)
{
    PangoContext* context = GetThreadTextContext();
    pango_cairo_context_set_font_options(context, options);
    LoadedFont loaded;
    loaded.font.reset(pango_context_load_font(context, description));
    if (loaded.font) {
        cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(loaded.font.get()));
        if (scaled != nullptr && cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS)
            cairo_scaled_font_extents(scaled, &loaded.extents);
    }
    return loaded;
}

bool SameFace(std::string_view a, const char* b)
{
    return g_ascii_strcasecmp(std::string(a).c_str(), b) == 0;
}

}

std::string ResolveFaceFamily(std::string_view faceName)
{
    if (faceName.empty())
        return kDefaultFamily;
    for (const FaceAlias& alias : kFaceAliases) {
        if (SameFace(faceName, alias.face))
            return alias.family;
    }
    return std::string(faceName);
}

struct FontFace::Impl {
    LOGFONTW logFont{};
    std::unique_ptr<PangoFontDescription, FontDescriptionRelease> description;
    UniqueFontOptions options;
    FontFaceMetrics metrics;
    bool symbol = false;
};

FontFace::FontFace(const LOGFONTW& font) : m_impl(std::make_unique<Impl>())
{
    m_impl->logFont = font;
    const std::string faceName = FaceNameToUtf8(font);
    m_impl->symbol = SameFace(faceName, kSymbolFace);
    const std::string family = ResolveFaceFamily(faceName);

    PangoFontDescription* description = pango_font_description_new();
    m_impl->description.reset(description);
    pango_font_description_set_family(description, family.c_str());
    const LONG weight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<LONG>(font.lfWeight, 1, 1000);
    pango_font_description_set_weight(description, static_cast<PangoWeight>(weight));
    pango_font_description_set_style(description, font.lfItalic != 0 ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);

    m_impl->options = MakeOptions(font.lfQuality == NONANTIALIASED_QUALITY ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY,
                                  CAIRO_HINT_METRICS_ON);

    // A negative height is the character (em) height; a positive one the cell height, ascent
    // plus descent, which the family's proportions turn into an em height.
    double em = 0;
    if (font.lfHeight < 0) {
        em = -static_cast<double>(font.lfHeight);
    } else {
        const double cell = font.lfHeight > 0 ? font.lfHeight : kDefaultCellHeight;
        constexpr double kReferenceEm = 1024;
        pango_font_description_set_absolute_size(description, kReferenceEm * PANGO_SCALE);
        const UniqueFontOptions exact = MakeOptions(CAIRO_ANTIALIAS_GRAY, CAIRO_HINT_METRICS_OFF);
        const LoadedFont reference = Load(description, exact.get());
        const double cellPerEm = (reference.extents.ascent + reference.extents.descent) / kReferenceEm;
        em = cellPerEm > 0 ? std::round(cell / cellPerEm) : cell;
    }
    em = std::clamp(em, 1.0, kLargestEm);
    pango_font_description_set_absolute_size(description, em * PANGO_SCALE);

    FontFaceMetrics& metrics = m_impl->metrics;
    metrics.weight = weight;
    const LoadedFont loaded = Load(description, m_impl->options.get());
    const cairo_font_extents_t& extents = loaded.extents;
    if (extents.ascent + extents.descent > 0) {
        // Hinted metrics come in whole pixels already; the tolerance keeps a value that lands a
        // hair above a whole number from gaining a pixel.
        metrics.ascent = static_cast<int>(std::ceil(extents.ascent - 0.01));
        metrics.descent = static_cast<int>(std::ceil(extents.descent - 0.01));
        metrics.externalLeading = std::max(0, static_cast<int>(std::lround(extents.height)) - metrics.GetHeight());
        metrics.maxCharWidth = static_cast<int>(std::ceil(extents.max_x_advance - 0.01));
    } else {
        // No font at all: keep the layout arithmetic sane.
        metrics.ascent = static_cast<int>(std::ceil(em * 0.8));
        metrics.descent = static_cast<int>(std::ceil(em * 0.2));
        metrics.maxCharWidth = static_cast<int>(em);
    }
    metrics.internalLeading = std::max(0, metrics.GetHeight() - static_cast<int>(em));
    metrics.averageCharWidth = std::max(1, static_cast<int>(em / 2));
    if (loaded.font) {
        if (PangoFontMetrics* fontMetrics = pango_font_get_metrics(loaded.font.get(), nullptr)) {
            metrics.averageCharWidth =
                std::max(1, PANGO_PIXELS(pango_font_metrics_get_approximate_char_width(fontMetrics)));
            pango_font_metrics_unref(fontMetrics);
        }
        if (PangoFontFace* face = pango_font_get_face(loaded.font.get())) {
            if (PangoFontFamily* fontFamily = pango_font_face_get_family(face))
                metrics.fixedPitch = pango_font_family_is_monospace(fontFamily) != FALSE;
        }
    }
}

FontFace::~FontFace() = default;

const PangoFontDescription* FontFace::GetDescription() const { return m_impl->description.get(); }
const cairo_font_options_t* FontFace::GetOptions() const { return m_impl->options.get(); }
const FontFaceMetrics& FontFace::GetMetrics() const { return m_impl->metrics; }
bool FontFace::IsUnderlined() const { return m_impl->logFont.lfUnderline != 0; }
bool FontFace::IsStruckOut() const { return m_impl->logFont.lfStrikeOut != 0; }
const LOGFONTW& FontFace::GetLogFont() const { return m_impl->logFont; }

std::wstring FontFace::MapText(std::wstring_view text) const
{
    std::wstring mapped(text);
    if (m_impl->symbol) {
        for (wchar_t& character : mapped) {
            for (const SymbolGlyph& symbol : kSymbolGlyphs) {
                if (character == symbol.character)
                    character = symbol.glyph;
            }
        }
    }
    return mapped;
}

std::shared_ptr<const FontFace> FindFontFace(const LOGFONTW& font)
{
    // Controls draw with a handful of fonts; making a face loads and measures its font.
    constexpr std::size_t kKept = 8;
    thread_local std::vector<std::shared_ptr<const FontFace>> recent;
    const auto found = std::find_if(recent.begin(), recent.end(), [&](const auto& face) {
        return std::memcmp(&face->GetLogFont(), &font, sizeof font) == 0;
    });
    if (found != recent.end()) {
        std::rotate(recent.begin(), found, found + 1);
        return recent.front();
    }
    auto face = std::make_shared<const FontFace>(font);
    if (recent.size() == kKept)
        recent.pop_back();
    recent.insert(recent.begin(), face);
    return face;
}

namespace {

struct ThreadTextContext {
    PangoFontMap* fontMap = nullptr;
    PangoContext* context = nullptr;
    unsigned memoryFonts = 0;   // the generation of the process's own fonts the map has seen
    ~ThreadTextContext()
    {
        if (context != nullptr)
            g_object_unref(context);
        if (fontMap != nullptr)
            g_object_unref(fontMap);
    }
};

}

PangoContext* GetThreadTextContext()
{
    // The thread's own font map rather than the library's per-thread default, so that it and
    // the fonts it caches are released when the thread ends, the main thread's included.
    thread_local ThreadTextContext holder;
    if (holder.context == nullptr) {
        EnsureFontconfig();
        holder.fontMap = pango_cairo_font_map_new();
        holder.context = pango_font_map_create_context(holder.fontMap);
        pango_context_set_round_glyph_positions(holder.context, TRUE);
        holder.memoryFonts = MemoryFontsGeneration();
    }
    // Fonts added or removed since: the map's matches of face names may have changed.
    const unsigned memoryFonts = MemoryFontsGeneration();
    if (memoryFonts != holder.memoryFonts) {
        holder.memoryFonts = memoryFonts;
        pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(holder.fontMap));
        pango_context_changed(holder.context);
    }
    return holder.context;
}

}
