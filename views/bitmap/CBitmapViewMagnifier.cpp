// The bitmap view's picture in the magnifier: the magnifier's own graph over the view's, kept in
// step with the view's colours and the magnifier's area, blitted in the view's colours; and the
// letting go of the view's graph by everything that samples it.
#include "views/bitmap/CBitmapView.h"

#include "core/geometry/RegionGrowing_C.h"
#include "frames/viewing/CMagnifierCursor.h"
#include "frames/viewing/CMagnifierInfo.h"
#include "imagedata/ColorMap.h"
#include "imagedata/FrameData.h"
#include "imagedata/Graph.h"
#include "imagedata/StageId.h"
#include "platform/base/BitmapInfo.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"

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

POINT CBitmapView::RoundedOutputOffset(const ImageData::Graph& graph)
{
    return POINT{RoundedOffset(graph.GetStageOffsetX(0)), RoundedOffset(graph.GetStageOffsetY(0))};
}

ImageData::Graph* CBitmapView::DrawMagnifierPicture(CDC& dc, CMagnifierInfo& info, MagnifierColours colours)
{
    ImageData::Graph* own = GetGraph(true);
    if (own == nullptr)
        return nullptr;
    // A graph whose shared stages went with a rebuild of the view's graph shows nothing: it is
    // made again from the view's new chain.
    if (info.m_mainGraph && info.m_mainGraph->GetOutput() == nullptr)
        info.ReleaseGraphs();
    // The magnifier's own window/level stages were made from the view's record as it stood: a
    // colour map, or a display format, chosen since then reaches only the view's. Blitting the
    // magnifier's frame through the view's table would then read 32-bit samples as indices or
    // leave the map unapplied, so the graph is made again from the view's current record.
    if (info.m_mainGraph && !ShowsViewsColours(*own, *info.m_mainGraph))
        info.ReleaseGraphs();
    if (!info.m_mainGraph) {
        // The view's frame is brought up to date first: the magnifier shares the view's stages up
        // to window/level. The magnifier makes its own stages from the view's record, which holds
        // what the graph shows only once the graph's state is saved into it; without that the
        // record names no window/level and the magnifier's picture would be stored samples.
        own->GetOutputFrame();
        m_dataProperties.SaveGraphState(*this);
        CMagnifierCursor::UpdateFromView(info, own->GetPreWindowLevelStage(), *this, nullptr, nullptr);
    }
    ImageData::Graph* graph = info.m_mainGraph.get();
    if (graph == nullptr)
        return nullptr;
    // The magnifier's area is on the screen; the view's mappings count in its client pixels.
    CRect area(info.m_area);
    if (::IsWindow(m_hWnd) != FALSE)
        ScreenToClient(&area);
    if (!SameRect(graph->GetViewRect(), area))
        ZoomGraphToRect(*graph, area, info.m_zoom);
    graph->Invalidate(ImageData::kPreZoomWindowLevelStage, true);
    ImageData::FrameData frame = graph->GetOutputFrame();
    const BITMAPINFO256* shape = graph->GetDisplayBitmapInfo(true);
    const bool ownTable = colours == MagnifierColours::OwnWhenInvertedAlone && graph->IsInverted() != own->IsInverted();
    const BITMAPINFO256* table = ownTable ? shape : own->GetDisplayBitmapInfo(true);
    if (!frame.IsValid() || shape == nullptr || table == nullptr || graph->GetOutput() == nullptr) {
        frame.Reset();
        return nullptr;
    }
    // The colours are the chosen table's, so that the magnifier shows what the view shows; the
    // frame's size and format are the magnifier's own, which the view's header does not describe.
    BITMAPINFO256 drawn = *table;
    drawn.bmiHeader = shape->bmiHeader;
    const POINT offset = RoundedOutputOffset(*graph);
    BlitImage(&dc, &frame, reinterpret_cast<const BITMAPINFO*>(&drawn),
              POINT{info.m_corner.x + offset.x, info.m_corner.y + offset.y});
    return graph;
}

void CBitmapView::DetachGraph()
{
    DetachMagnifierFromView();
    m_liveWireGraph.reset();
    m_wandRegion.reset();
    m_wandGraph.reset();
    m_graph = nullptr;
}
