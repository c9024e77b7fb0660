#include "ui/controls/drawing/SymbolGlyphFont.h"

#include "platform/gdi/FaceName.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiHandle.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

namespace {

// A handful of text fonts are in use at once (the interface font, a palette's header font in
// both orientations); older entries give way.
constexpr std::size_t kKeptFonts = 8;

struct KeptGlyphFont {
    LOGFONTW text{};
    platform::GdiHandle<HFONT> glyphs;
};

std::u16string_view FaceOf(const LOGFONTW& font)
{
    const auto* end = std::find(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
    return {font.lfFaceName, static_cast<std::size_t>(end - std::begin(font.lfFaceName))};
}

// The face names compare up to their end: what follows it is whatever the caller's buffer held.
bool SameDescription(const LOGFONTW& a, const LOGFONTW& b)
{
    if (std::memcmp(&a, &b, offsetof(LOGFONTW, lfFaceName)) != 0)
        return false;
    return FaceOf(a) == FaceOf(b);
}

}

HFONT GetSymbolGlyphFont(const LOGFONTW& text)
{
    thread_local std::vector<KeptGlyphFont> kept;
    for (KeptGlyphFont& entry : kept) {
        if (SameDescription(entry.text, text))
            return entry.glyphs.Get();
    }
    LOGFONTW description = text;
    description.lfHeight -= 1;
    description.lfCharSet = SYMBOL_CHARSET;
    platform::SetFaceName(description, "Marlett");
    platform::GdiHandle<HFONT> glyphs(::CreateFontIndirectW(&description));
    if (!glyphs)
        return nullptr;
    if (kept.size() == kKeptFonts)
        kept.erase(kept.begin());
    kept.push_back(KeptGlyphFont{text, std::move(glyphs)});
    return kept.back().glyphs.Get();
}

}
