/*
 * Supplies the sizes and images the palette draws with: the text height that sets the layout's
 * line height, the size of a tab strip, and the toolbar image list, which is built on first use
 * and kept in m_imageList. The measurements have fallbacks for a palette or strip that has no
 * window yet.
 */
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "platform/gdi/IconFunctions.h"
#include "platform/mfc/bars/CMFCToolBarImages.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "thumbnails/model/CThmbStudyInfo.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

int MeasureM(CDC& dc)
{
    // The DC may belong to the caller, so its own font is put back after measuring.
    const HFONT previous = dc.SelectObject(&GetGlobalData().fontRegular);
    const int height = dc.GetTextExtent(L"M", 1).cy;
    dc.SelectObject(previous);
    return height;
}

}

int CThumbnailPaletteWnd::GetTextHeight(CDC* dc) const
{
    if (dc != nullptr)
        return MeasureM(*dc);
    if (m_hWnd == nullptr)
        return 12;
    CClientDC windowDc(const_cast<CThumbnailPaletteWnd*>(this));
    if (windowDc.GetSafeHdc() == nullptr)
        return 12;
    return MeasureM(windowDc);
}

SIZE CThumbnailPaletteWnd::GetTabStripSize() const
{
    if (!m_blocks.empty() && m_blocks.front()->m_tabs.m_hWnd != nullptr) {
        CRect strip;
        m_blocks.front()->m_tabs.GetClientRect(&strip);
        return SIZE{strip.Width(), strip.Height()};
    }
    // Without a strip to measure, a square stands in: a text height of 16 gives 21 by 21.
    const int side = GetGlobalData().GetTextHeight() + 5;
    return SIZE{side, side};
}

CImageList& CThumbnailPaletteWnd::GetImageList()
{
    // A failed build leaves no handle, so the next call tries again.
    if (m_imageList.GetSafeHandle() != nullptr)
        return m_imageList;
    const double scale = GetGlobalData().GetInterfaceScale();
    const int side = static_cast<int>(std::lround(16 * scale));
    if (scale == 1.0 || scale == 2.0) {
        (void)m_imageList.Create(scale == 2.0 ? kToolbarBitmapDoubleScale : kToolbarBitmap, side, 1, RGB(255, 0, 255));
        return m_imageList;
    }
    // Cells of any other size cut from the 16-pixel strip would straddle its images: the strip
    // is scaled to the cell size first.
    CMFCToolBarImages strip;
    strip.SetImageSize(CSize(16, 16));
    if (strip.Load(kToolbarBitmap) == FALSE)
        return m_imageList;
    const int loaded = strip.GetImageSize().cx;
    // The size is read back after loading, and the first test keeps a zero out of the division. At
    // a scale of 1.5, side is 24 and a 16-pixel strip is enlarged by 24 / 16 = 1.5.
    if (loaded != side && (loaded <= 0 || strip.SmoothResize(static_cast<double>(side) / loaded) == FALSE))
        return m_imageList;
    if (m_imageList.Create(side, side, ILC_COLOR32 | ILC_MASK, strip.GetCount(), 1) == FALSE)
        return m_imageList;
    // An image that cannot be taken out leaves a clear cell in its place, so that every later
    // command keeps its own index.
    const std::vector<std::uint32_t> clear(static_cast<std::size_t>(side) * side, 0x00FF00FFu);
    for (int index = 0; index < strip.GetCount(); ++index) {
        // The image list takes a copy of the icon, so the icon is destroyed here.
        if (const HICON icon = strip.ExtractIcon(index)) {
            (void)m_imageList.Add(icon);
            ::DestroyIcon(icon);
            continue;
        }
        CBitmap cell;
        if (cell.CreateBitmap(side, side, 1, 32, clear.data()) != FALSE)
            (void)m_imageList.Add(&cell, RGB(255, 0, 255));
    }
    return m_imageList;
}
