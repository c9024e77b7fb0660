// The section view's picture in the magnifier: the magnifier's own graph over the view's section,
// zoomed to the magnifier's area, in the colours of the view's own display table; while the view
// still loads, its loading indicator.
#include "mpr/views/CSectionView.h"

#include "frames/viewing/CMagnifierCursor.h"
#include "frames/viewing/CMagnifierInfo.h"
#include "imagedata/ColorMap.h"
#include "imagedata/FrameData.h"
#include "imagedata/Graph.h"
#include "imagedata/StageId.h"
#include "platform/base/BitmapInfo.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"

#include <algorithm>
#include <cmath>

namespace {

bool SameRect(const ImageData::Graph::Rect& graphRect, const RECT& rect)
{
    return graphRect.left == rect.left && graphRect.top == rect.top && graphRect.right == rect.right &&
           graphRect.bottom == rect.bottom;
}

LONG RoundedOffset(double offset)
{
    return static_cast<LONG>(std::floor(offset + 0.5));
}

// Whether the magnifier's graph shows the view's colour map in the view's display format. The
// map is compared without its form: the magnifier may be set to show the inverted one. The view's
// frame is brought up to date first, for its header to describe its current format.
bool ShowsViewsColours(ImageData::Graph& view, ImageData::Graph& magnifier)
{
    if (view.GetDisplayColorMap().map.get() != magnifier.GetDisplayColorMap().map.get())
        return false;
    (void)view.GetOutputFrame();
    const BITMAPINFO256* viewFormat = view.GetDisplayBitmapInfo(false);
    const BITMAPINFO256* magnifierFormat = magnifier.GetDisplayBitmapInfo(false);
    // A graph that has not drawn yet has no format to differ in.
    if (viewFormat == nullptr || magnifierFormat == nullptr)
        return true;
    return viewFormat->bmiHeader.biBitCount == magnifierFormat->bmiHeader.biBitCount;
}
}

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
    // The magnifier's area is on the screen; the view's mappings count in its client pixels.
    CRect area(info->m_area);
    if (::IsWindow(m_hWnd) != FALSE)
        ScreenToClient(&area);

    // The view's own draw state, not the loader's status alone: while a request for the view's
    // images is pending its picture is about to be replaced and the view itself shows the
    // indicator (its animation runs then anyway); the magnifier shows what the view shows.
    if (GetDrawState() != views::kDrawStateReady) {
        const int half = std::min(area.Width(), area.Height()) / 8;
        const POINT centre{info->m_corner.x + area.Width() / 2, info->m_corner.y + area.Height() / 2};
        DrawStateImage(dc, views::kDrawStateLoading,
                       CRect(centre.x - half, centre.y - half, centre.x + half, centre.y + half));
        return true;
    }

    ImageData::Graph* own = GetGraph(true);
    if (own == nullptr)
        return true;
    // A graph whose shared stages went with a rebuild of the view's graph shows nothing: it is
    // made again from the view's new chain.
    if (info->m_mainGraph && info->m_mainGraph->GetOutput() == nullptr)
        info->ReleaseGraphs();
    // The magnifier's own window/level stages were made from the view's record as it stood: a
    // colour map, or a display format, chosen since then reaches only the view's. Blitting the
    // magnifier's frame through the view's table would then read 32-bit samples as indices or
    // leave the map unapplied, so the graph is made again from the view's current record.
    if (info->m_mainGraph && !ShowsViewsColours(*own, *info->m_mainGraph))
        info->ReleaseGraphs();
    if (!info->m_mainGraph) {
        // The view's frame is brought up to date first: the magnifier shares the view's stages up
        // to window/level. The magnifier makes its own stages from the view's record, which holds
        // what the graph shows only once the graph's state is saved into it; without that the
        // record names no window/level and the magnifier's picture would be stored samples.
        own->GetOutputFrame();
        SaveGraphSettings();
        CMagnifierCursor::UpdateFromView(*info, own->GetPreWindowLevelStage(), *this, nullptr, nullptr);
    }
    ImageData::Graph* graph = info->m_mainGraph.get();
    if (graph == nullptr)
        return true;
    if (!SameRect(graph->GetViewRect(), area))
        ZoomGraphToRect(*graph, area, info->m_zoom);
    graph->Invalidate(ImageData::kPreZoomWindowLevelStage, true);
    ImageData::FrameData frame = graph->GetOutputFrame();
    const BITMAPINFO256* shape = graph->GetDisplayBitmapInfo(true);
    // An inverted picture differs from the view's only in its table: a magnifier set to invert
    // shows its own table, else the view's.
    const BITMAPINFO256* colours = graph->IsInverted() != own->IsInverted() ? shape : own->GetDisplayBitmapInfo(true);
    if (!frame.IsValid() || shape == nullptr || colours == nullptr || graph->GetOutput() == nullptr) {
        frame.Reset();
        return true;
    }
    // The colours are the view's (unless inverted), so that the magnifier shows what the view
    // shows; the frame's size and format are the magnifier's own, which the view's header does
    // not describe.
    BITMAPINFO256 table = *colours;
    table.bmiHeader = shape->bmiHeader;
    const POINT position{info->m_corner.x + RoundedOffset(graph->GetStageOffsetX(0)),
                         info->m_corner.y + RoundedOffset(graph->GetStageOffsetY(0))};
    BlitImage(dc, &frame, reinterpret_cast<const BITMAPINFO*>(&table), position);
    DrawShutter(dc, graph, &info->m_corner);
    return true;
}
