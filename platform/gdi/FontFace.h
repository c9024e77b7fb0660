#pragma once
// The face that draws a font description: the family chosen for its face name, its size in
// pixels, weight, slant and decorations, how its glyphs are rasterised, and its metrics.
#include "platform/gdi/LogFont.h"

#include <memory>
#include <string>
#include <string_view>

struct _PangoContext;
struct _PangoFontDescription;
struct _cairo_font_options;

namespace platform {

// The family that draws a face name. The platform's interface and symbol faces, which are not
// installed here, draw with installed families of similar shape and metrics; every other name
// goes to fontconfig as it is, which substitutes its own match. Face names compare without
// regard to case.
std::string ResolveFaceFamily(std::string_view faceName);

// Whole pixels, as text metrics report them.
struct FontFaceMetrics {
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;   // cell height minus the character (em) height
    int externalLeading = 0;
    int averageCharWidth = 0;
    int maxCharWidth = 0;
    int weight = 0;
    bool fixedPitch = false;

    int GetHeight() const { return ascent + descent; }
};

// Thread-agnostic once made: it holds descriptions and numbers only. Made on the thread that
// draws with it, since measuring loads the font through that thread's font map.
class FontFace {
public:
    explicit FontFace(const LOGFONTW& font);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const _PangoFontDescription* GetDescription() const;
    // Aliased for NONANTIALIASED_QUALITY, grey-scale otherwise; glyph advances in whole pixels.
    const _cairo_font_options* GetOptions() const;
    const FontFaceMetrics& GetMetrics() const;
    bool IsUnderlined() const;
    bool IsStruckOut() const;
    const LOGFONTW& GetLogFont() const;

    // The text as this face draws it: a symbol face's characters become the glyphs that stand in
    // for them; other faces draw the text unchanged.
    std::wstring MapText(std::wstring_view text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The face for a description, from a small cache of the calling thread's recent faces.
std::shared_ptr<const FontFace> FindFontFace(const LOGFONTW& font);

// The calling thread's text context, on its own font map (the font libraries' objects are bound
// to one thread). Set to a face's options before each use.
_PangoContext* GetThreadTextContext();

}
