// The section view's picture in the magnifier: the magnifier's own graph over the view's section,
// zoomed to the magnifier's area, in the colours of the view's own display table; while the view
// still loads, its loading indicator.
#include "mpr/views/CSectionView.h"

#include "frames/viewing/CMagnifierInfo.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"

#include <algorithm>

bool CSectionView::PaintMagnifier(CDC* dc, CMagnifierInfo* info)
{
    return DrawMagnified(dc, info);
}

bool CSectionView::DrawMagnified(CDC* dc, CMagnifierInfo* info)
{
    // The magnifier asks without a device context whether the view has a picture to give.
    if (!m_section.GetSourceSeries())
        return false;
    if (dc == nullptr || info == nullptr)
        return true;
    // The view's own draw state, not the loader's status alone: while a request for the view's
    // images is pending its picture is about to be replaced and the view itself shows the
    // indicator (its animation runs then anyway); the magnifier shows what the view shows.
    if (GetDrawState() != views::kDrawStateReady) {
        // The magnifier's area is on the screen; the view's mappings count in its client pixels.
        CRect area(info->m_area);
        if (::IsWindow(m_hWnd) != FALSE)
            ScreenToClient(&area);
        const int half = std::min(area.Width(), area.Height()) / 8;
        const POINT centre{info->m_corner.x + area.Width() / 2, info->m_corner.y + area.Height() / 2};
        DrawStateImage(dc, views::kDrawStateLoading,
                       CRect(centre.x - half, centre.y - half, centre.x + half, centre.y + half));
        return true;
    }

    // The view's colours, unless the magnifier is set to invert by itself; the shutter through
    // the magnifier's graph over its picture.
    ImageData::Graph* graph = DrawMagnifierPicture(*dc, *info, MagnifierColours::OwnWhenInvertedAlone);
    if (graph != nullptr)
        DrawShutter(dc, graph, &info->m_corner);
    return true;
}
