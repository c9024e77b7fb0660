/*
 * Measures and draws a text with its shadow, by two routes. In screen views GetSize looks up or
 * creates a shared entry by the text's key, and DrawAt blends that entry's bitmap; print and
 * exported views draw the text directly each time. The key holds neither font nor colours, so the
 * setters for these discard shared entries whenever the look changes. Fonts come from a cache
 * common to the thread's drawers or from a private one, chosen in Attach, while the shared entries
 * are used across threads and guarded by locks.
 */
#include "views/drawers/CTextDrawer.h"

#include "frames/neighbours/ViewTypes.h"
#include "platform/base/Utf8.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "settings/DynamicTextFonts.h"
#include "settings/DynamicTexts.h"
#include "views/base/CBaseView.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/drawers/SelectedFont.h"
#include "views/drawers/ShadowedText.h"
#include "views/drawers/SharedTextState.h"

#include <algorithm>
#include <vector>
#include <utility>

namespace views {

namespace {

bool IsEmptyRect(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}
}

CTextDrawer::CTextDrawer() : m_fontCache(&GetThreadFontCache())
{
    // White stands if the getter leaves the variable untouched. The members are set directly,
    // since without a view there is no shared look to update.
    Settings::Colour colour = 0xFFFFFF;
    Settings::GetDynamicTextFontColor(colour);
    m_textColor = colour;
    m_style = Settings::GetDynamicTextStyle();
    // Without a view this is the screen text font.
    CTextDrawer::UpdateFont();
}

CTextDrawer::~CTextDrawer()
{
    // The destructor gives up this drawer's hold on its shared entry.
    ReleaseCurrentSharedText();
}

bool CTextDrawer::PaintsOnScreen() const
{
    if (m_view == nullptr)
        return true;
    const std::uint32_t type = m_view->GetViewType();
    return !frames::HasViewTypeBits(type, frames::ViewType::Print) &&
           !frames::HasViewTypeBits(type, frames::ViewType::ExportedImage);
}

bool CTextDrawer::IsAttachedToScreenView() const
{
    // Stricter than PaintsOnScreen, which counts a drawer without a view as on screen: an
    // unattached drawer must not change the look shared by the others.
    return m_view != nullptr && PaintsOnScreen();
}

bool CTextDrawer::Attach(CBaseView* view)
{
    const bool attached = CDrawer::Attach(view);
    const bool ownCache = view == nullptr || KeepsOwnFontCache() ||
                          frames::HasViewTypeBits(view->GetViewType(), frames::ViewType::ExportedImage);
    if (ownCache) {
        // An exported view's fonts must not change the thread's fonts of the screen views.
        if (m_privateFontCache == nullptr) {
            m_privateFontCache = std::make_unique<CFontCache>();
            m_fontCache = m_privateFontCache.get();
        }
    } else {
        // The pointer is turned to the thread's cache before the private one is destroyed, so it
        // never points at a deleted cache.
        m_fontCache = &GetThreadFontCache();
        m_privateFontCache.reset();
    }
    // Comes after the choice of cache, because the font is written into whichever cache is
    // current.
    UpdateFont();
    // Setting the drawer's own values again is not idle: SetShared ignores a drawer without a
    // screen view, so values set before attaching reach the shared state only here.
    SetTextColor(m_textColor);
    SetShadowColor(m_shadowColor);
    SetStyle(m_style);
    return attached;
}

void CTextDrawer::Draw(CDC* dc)
{
    if (!IsVisible())
        return;
    RECT size{0, 0, 0, 0};
    GetSize(size, dc);
    DrawAt(dc, RECT{0, 0, size.right - size.left, size.bottom - size.top});
}

bool CTextDrawer::WriteJson(Json::Value& object)
{
    object["text"] = platform::WideToUtf8(GetText());
    return CInformationDrawer::WriteJson(object);
}

void CTextDrawer::GetSize(RECT& size, CDC* dc)
{
    size = RECT{0, 0, 0, 0};
    const std::wstring key = GetCacheKey();
    // An empty key means nothing to show: the size stays zero and no entry is made.
    if (key.empty())
        return;
    const bool screen = PaintsOnScreen();
    if (screen) {
        // A known key spares the measuring.
        if (const SHAREDTEXT* entry = FindSharedText(key)) {
            size = RECT{0, 0, entry->width, entry->height};
            return;
        }
    }
    // Reached for a new key, and each time for views off the screen, whose sizes are not stored.
    MeasureText(size, dc);
    if (screen)
        AdoptSharedText(std::make_unique<SHAREDTEXT>(key, size.right - size.left, size.bottom - size.top));
}

void CTextDrawer::DrawAt(CDC* dc, const RECT& rect)
{
    if (dc == nullptr || IsEmptyRect(rect) || !IsVisible())
        return;
    if (!PaintsOnScreen()) {
        DrawDirect(dc, rect);
        return;
    }
    const HBITMAP bitmap = GetTextBitmap(dc, rect);
    const SHAREDTEXT* entry = m_sharedText;
    if (bitmap == nullptr || entry == nullptr)
        return;
    // The smaller of both sizes is used for source and target alike, so the bitmap is cropped and
    // never stretched: a 100 pixel rectangle with an 80 pixel entry blends 80.
    const int width = std::min(static_cast<int>(rect.right - rect.left), entry->width);
    const int height = std::min(static_cast<int>(rect.bottom - rect.top), entry->height);
    CDC memory;
    if (memory.CreateCompatibleDC(dc) == FALSE)
        return;
    {
        // Another thread may blend the same bitmap: it can be selected into one DC at a time.
        const std::lock_guard guard(TheSharedTextState().bitmapLock);
        const HGDIOBJ previous = memory.SelectObject(bitmap);
        // Constant alpha 255 leaves the blending to each pixel's own alpha, which AlphaBlend
        // expects premultiplied into the colours.
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        dc->AlphaBlend(rect.left, rect.top, width, height, &memory, 0, 0, width, height, blend);
        // Deselected while the lock is still held, so the next thread can select the bitmap.
        memory.SelectObject(previous);
    }
    DrawOverlay(dc, rect);
}

void CTextDrawer::DrawDirect(CDC* dc, const RECT& rect)
{
    const std::wstring text = GetText();
    if (text.empty())
        return;
    const SelectedFont font(dc, GetFont(0));
    // Read only after GetFont, which first puts this drawer's font back into the cache if another
    // drawer replaced it; shadow offset and inset depend on that height.
    const LOGFONTW& shown = m_fontCache->GetLogFont();
    const int offset = TextShadowOffset(shown.lfHeight);
    const int inset = TextInset(shown.lfHeight);
    RECT inner = rect;
    inner.left += inset;
    inner.right -= inset;
    const bool outline = Settings::GetDynamicTextStyle() != 0;
    DrawShadowedText(dc, inner, text, offset, m_textColor, m_shadowColor, outline, DT_EXPANDTABS);
}

void CTextDrawer::SetFont(const LOGFONTW& font)
{
    const bool cacheDiffers = m_fontCache->Differs(font);
    // Two comparisons, since the cache may already hold the font while this drawer still records
    // an older one; then only its own entry is given up.
    if (!cacheDiffers && !CFontCache::Differ(m_font, font))
        return;
    m_font = font;
    ReleaseCurrentSharedText();
    if (!cacheDiffers)
        return;
    // The bitmaps are keyed by their text alone: another font of the cache makes all of them
    // stale. A drawer that only takes the font its cache already has changes none of them (a new
    // drawer does so on construction).
    m_fontCache->SetLogFont(font);
    FlushSharedTexts();
}

void CTextDrawer::UpdateFont()
{
    SetFont(GetTextFontForView(m_view));
}

HFONT CTextDrawer::GetFont(int index)
{
    // Another drawer of the thread left its font in the cache. The drawer's own entry may be the
    // one it is rendering now, so it keeps it: only the other texts become stale.
    if (m_fontCache->Differs(m_font)) {
        m_fontCache->SetLogFont(m_font);
        FlushSharedTexts();
    }
    return m_fontCache->GetFont(index);
}

void CTextDrawer::MeasureText(RECT& size, CDC* dc)
{
    size = RECT{0, 0, 0, 0};
    const HFONT font = GetFont(0);
    const int inset = font != nullptr ? TextInset(m_fontCache->GetLogFont().lfHeight) : 1;
    // Without a DC the text cannot be measured and the size stays empty.
    if (dc == nullptr)
        return;
    const SelectedFont selected(dc, font);
    // DT_CALCRECT only extends the rectangle and draws nothing.
    dc->DrawText(GetText(), &size, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    // Room for the inset that RenderText and DrawDirect take off on both sides: a text 80 wide
    // with an inset of 2 gets 84 and is drawn in the inner 80. An empty text stays at zero width.
    if (size.right - size.left != 0)
        size.right += 2 * inset;
}

std::wstring CTextDrawer::GetText()
{
    return {};
}

std::wstring CTextDrawer::GetCacheKey()
{
    // Entries are found by this key alone, so a drawer whose picture depends on more than its text
    // has to put that into the key.
    return GetText();
}

void CTextDrawer::RenderText(CDC* memoryDc, const RECT& rect)
{
    const std::wstring text = GetText();
    if (text.empty() || memoryDc == nullptr)
        return;
    // The bitmap starts at its own origin, so only the rectangle's size is taken over, not its
    // position.
    RECT inner{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    const SelectedFont font(memoryDc, GetFont(0));
    const int inset = TextInset(m_fontCache->GetLogFont().lfHeight);
    inner.left += inset;
    inner.right -= inset;
    const int previousMode = memoryDc->SetBkMode(TRANSPARENT);
    // Pure white is what the shadow pass takes for text.
    const COLORREF previousColour = memoryDc->SetTextColor(0xFFFFFF);
    memoryDc->DrawText(text, &inner, DT_EXPANDTABS | DT_NOPREFIX);
    memoryDc->SetTextColor(previousColour);
    memoryDc->SetBkMode(previousMode);
}

// Called after the blend in DrawAt, for parts that do not belong in the shared bitmap; the direct
// route does not reach it.
void CTextDrawer::DrawOverlay(CDC*, const RECT&) {}

std::unique_ptr<CTextDrawer::SHAREDDATA> CTextDrawer::CreateSharedData(const RECT&)
{
    return nullptr;
}

void CTextDrawer::ApplySharedData(const RECT&, SHAREDDATA*) {}

void CTextDrawer::SetShared(SharedValue which, std::uint32_t value, bool ownDiffers)
{
    if (!IsAttachedToScreenView())
        return;
    SharedTextState& state = TheSharedTextState();
    // Entries to delete are gathered under the lock and deleted once it is released, which keeps
    // the locked section short.
    std::vector<SHAREDTEXT*> doomed;
    bool currentDiffers = false;
    {
        const std::lock_guard guard(state.lock);
        std::uint32_t* current = nullptr;
        switch (which) {
        case SharedValue::TextColour:
            current = &state.textColour;
            break;
        case SharedValue::ShadowColour:
            current = &state.shadowColour;
            break;
        case SharedValue::Style:
            current = &state.style;
            break;
        }
        currentDiffers = *current != value;
        if (currentDiffers) {
            *current = value;
            // Value and flush share one lock, so no other thread can find an entry of the old look
            // under the new value.
            state.FlushLocked(doomed);
        }
    }
    // The drawer's own value can lag behind: if another drawer has already changed the shared
    // colour, nothing differs there, yet this drawer may still hold an entry with the old one.
    if (ownDiffers || currentDiffers)
        ReleaseCurrentSharedText();
    DeleteSharedTexts(doomed);
}

void CTextDrawer::SetTextColor(COLORREF colour)
{
    // The comparison needs the old member, so the assignment comes after it. The member is set
    // even when SetShared does nothing, for Attach to pass on later.
    SetShared(SharedValue::TextColour, colour, colour != m_textColor);
    m_textColor = colour;
}

void CTextDrawer::SetShadowColor(COLORREF colour)
{
    SetShared(SharedValue::ShadowColour, colour, colour != m_shadowColor);
    m_shadowColor = colour;
}

void CTextDrawer::TakeCornerTextLook()
{
    SetStyle(Settings::GetDynamicTextStyle());
    Settings::Colour colour = 0xFFFFFF;
    Settings::GetDynamicTextFontColor(colour);
    SetTextColor(colour);
}

void CTextDrawer::SetStyle(int style)
{
    SetShared(SharedValue::Style, static_cast<std::uint32_t>(style), style != m_style);
    m_style = style;
}

}
