// The header's progress row: the loading bar and its text.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "platform/gdi/Text.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/CRect.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "thumbnails/model/LoadCountedWord.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"
#include "ui/controls/CSkinnedControlColors.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/controls/SkinnedControlRendererCache.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr COLORREF kBarHighlight = RGB(180, 255, 170);
// A turned row has no skinned bar; a plain green fill grows from its bottom.
constexpr COLORREF kTurnedBarFill = RGB(6, 176, 37);

// The share of `extent` that `pos` has come along the range from `low` to `high` (low < high),
// none before the range and all of it past its end. 64 bits: byte counts pass 2^31 and their
// products with a row's extent do so by far.
int BarLength(int extent, std::int64_t low, std::int64_t high, std::int64_t pos)
{
    const std::int64_t span = high - low;
    const std::int64_t done = std::clamp<std::int64_t>(pos - low, 0, span);
    return static_cast<int>(static_cast<std::int64_t>(extent) * done / span);
}

}

void CThmbStudyInfo::DrawProgressRow(CDC& dc, CFont* font, const RECT& row)
{
    const CRect r = row;
    CMemDC buffer(dc, r);
    CDC& memory = buffer.GetDC();
    // Outside the dark look the skinned colours give no text colour: the text keeps the colour the
    // caller set for the header.
    COLORREF textColour = GetControlFrameColor(this, 1);
    if (textColour == kNoControlColor)
        textColour = dc.GetTextColor();
    const COLORREF background = GetControlBackgroundColor(this);
    const bool vertical = m_palette == nullptr || m_palette->m_vertical;

    const ShownProgress shown = GetShownProgress();
    const std::int32_t low = shown.low;
    const std::int32_t high = shown.high;
    const std::int32_t pos = shown.pos;
    std::wstring text = shown.text;

    CRect bar;
    if (low < high) {
        bar = r;
        bar.DeflateRect(1, 1);
        if (vertical)
            bar.right = bar.left + BarLength(bar.Width(), low, high, pos);
        else
            bar.top = bar.bottom - BarLength(bar.Height(), low, high, pos);
        bar.InflateRect(1, 1);
    }

    const SkinnedParameterSet parameters{{WORD{0}, background}, {WORD{1}, kBarHighlight}};
    if (CSkinnedControlRenderer* trough = GetSkinnedControlRenderer(L"PROGRESS_BACKGROUND_METRO", parameters))
        trough->Draw(&memory, r, 0, 255);
    if (vertical) {
        if (CSkinnedControlRenderer* filled = GetSkinnedControlRenderer(L"PROGRESS_BAR_METRO", parameters);
            filled != nullptr && !bar.IsRectEmpty())
            filled->Draw(&memory, bar, 0, 255);
    } else {
        bar.DeflateRect(1, 1);
        if (!bar.IsRectEmpty())
            memory.FillSolidRect(&bar, kTurnedBarFill);
    }

    const HFONT previousFont = font != nullptr ? memory.SelectObject(font) : nullptr;
    CRect inner = r;
    inner.DeflateRect(2, 2);
    const int room = vertical ? inner.Width() : inner.Height();
    // A cut text always ends in "...": characters go until the rest with "..." fits (a rest that
    // fits alone would otherwise stop the cut short of the dots); when not even "..." fits, nothing
    // is drawn. A row under 4 pixels leaves a negative room, which even an empty text exceeds.
    if (!text.empty() && memory.GetTextExtent(text).cx > room) {
        do
            text.pop_back();
        while (!text.empty() && memory.GetTextExtent(text + L"...").cx > room);
        text = memory.GetTextExtent(text + L"...").cx <= room ? text + L"..." : std::wstring();
    }
    if (!text.empty()) {
        const int width = memory.GetTextExtent(text).cx;
        const POINT at = vertical ? POINT{inner.left + (inner.Width() - width) / 2, inner.top}
                                  : POINT{inner.left, inner.bottom - (inner.Height() - width) / 2};
        const int previousMode = memory.SetBkMode(TRANSPARENT);
        const COLORREF previousColour = memory.SetTextColor(textColour);
        memory.ExtTextOut(at.x, at.y, ETO_CLIPPED, &inner, text);
        memory.SetTextColor(previousColour);
        memory.SetBkMode(previousMode);
    }
    if (font != nullptr)
        memory.SelectObject(previousFont);
}

CThmbStudyInfo::ShownProgress CThmbStudyInfo::GetShownProgress() const
{
    // While images are missing the row counts them; afterwards it shows the job's progress.
    if (m_imageCounts && m_imageCounts->first < m_imageCounts->second) {
        const auto [loaded, all] = *m_imageCounts;
        return {0, all, loaded,
                std::to_wstring(loaded) + L"/" + std::to_wstring(all) + L" " +
                    thumbnails::LoadCountedWord(IDS_DCMPQ_IMAGES, all),
                true};
    }
    return {m_progressLow, m_progressHigh, m_progressPos, m_progressText, false};
}
