// The text drawers' fonts: the five of a cache and the default cache of each interface thread.
#include "views/drawers/CTextDrawer.h"

#include "core/events/ThreadLocal.h"
#include "platform/gdi/FaceName.h"
#include "platform/gdi/Fonts.h"
#include "platform/mfc/core/CFont.h"
#include "platform/mfc/core/CGlobalData.h"

#include <cstddef>
#include <cstring>
#include <memory>

namespace views {

namespace {

// The sizes, weight, flags, character set, precisions, quality and pitch: every field before the
// face name.
constexpr std::size_t kComparedFontBytes = 28;
// Differ compares this many bytes with one memcmp, so the build must stop if the face name began
// anywhere else.
static_assert(offsetof(LOGFONTW, lfFaceName) == kComparedFontBytes);

// Each thread reaches only its own cache through this, so the cache needs no lock.
threadlocal::ThreadLocal<std::unique_ptr<CTextDrawer::CFontCache>> t_threadFontCache;

}

bool CTextDrawer::CFontCache::Differ(const LOGFONTW& first, const LOGFONTW& second)
{
    if (std::memcmp(&first, &second, kComparedFontBytes) != 0)
        return true;
    // The names are compared up to the terminator only: what lies behind it in the array may
    // differ between equal fonts.
    for (int i = 0; i < LF_FACESIZE; ++i) {
        if (first.lfFaceName[i] != second.lfFaceName[i])
            return true;
        if (first.lfFaceName[i] == u'\0')
            return false;
    }
    return false;
}

// Deletes the fonts already made, so an HFONT taken from GetFont earlier must not be used or left
// selected after this call.
void CTextDrawer::CFontCache::SetLogFont(const LOGFONTW& font)
{
    for (auto& made : m_fonts)
        made.Reset();
    m_logFont = font;
}

HFONT CTextDrawer::CFontCache::GetFont(int index)
{
    if (index < 0 || index >= kFontCount)
        return nullptr;
    // When CreateFont fails the slot stays empty, so the next call tries again.
    platform::GdiHandle<HFONT>& font = m_fonts[static_cast<std::size_t>(index)];
    if (!font)
        font.Reset(CreateFont(index));
    return font.Get();
}

HFONT CTextDrawer::CFontCache::CreateFont(int index) const
{
    LOGFONTW font = m_logFont;
    const auto scaled = [&](double factor, LONG weight) {
        // The cast drops the fraction: a height of -15 gives -19 for factor 1.3 and -22 for 1.5.
        // The sign is kept.
        font.lfHeight = static_cast<LONG>(m_logFont.lfHeight * factor);
        font.lfWeight = weight;
    };
    switch (index) {
    case 0:
        break;
    case 1: {
        const CFont& marlett = GetGlobalData().fontMarlett;
        if (marlett.GetSafeHandle() == nullptr || marlett.GetLogFont(&font) == 0) {
            font = LOGFONTW{};
            font.lfCharSet = SYMBOL_CHARSET;
            platform::SetFaceName(font, "Marlett");
        }
        // GetLogFont has overwritten the whole description, so the height is taken from the
        // cache's again; width 0 lets GDI choose the width that suits it.
        font.lfHeight = m_logFont.lfHeight;
        font.lfWidth = 0;
        break;
    }
    case 2:
        scaled(1.3, FW_BOLD);
        break;
    case 3:
        scaled(1.5, FW_BOLD);
        break;
    case 4:
        scaled(1.7, FW_HEAVY);
        break;
    default:
        return nullptr;
    }
    // Text pixels must be exactly the colour drawn: the bitmaps find the text by it.
    font.lfQuality = NONANTIALIASED_QUALITY;
    return ::CreateFontIndirectW(&font);
}

CTextDrawer::CFontCache& GetThreadFontCache()
{
    // The reference is good until the calling thread ends and must not be handed to another
    // thread.
    std::unique_ptr<CTextDrawer::CFontCache>& cache = t_threadFontCache.Get();
    if (cache == nullptr)
        cache = std::make_unique<CTextDrawer::CFontCache>();
    return *cache;
}

}
