// What the reprojection view paints: its graph over the radiograph, the bitmap with the background
// around it (recorded for automation clients under "drawContext"), its one drawer, the corner
// texts, and its picture in the magnifier.
#include "mpr/reprojection/CReprojectionView.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "core/geometry/RegionGrowing_C.h"
#include "frames/generic/DrawContextSwitch.h"
#include "frames/viewing/CMagnifierCursor.h"
#include "frames/viewing/CMagnifierInfo.h"
#include "imagedata/FrameData.h"
#include "imagedata/Graph.h"
#include "imagedata/Reprojection.h"
#include "imagedata/StageId.h"
#include "platform/base/BitmapInfo.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"
#include "views/drawers/CDrawer.h"
#include "views/drawers/DrawerFactory.h"

#include <json/value.h>

#include <cmath>
#include <memory>
#include <utility>

namespace {

LONG RoundedOffset(double offset)
{
    return static_cast<LONG>(std::floor(offset + 0.5));
}

}

// --- The graph ---------------------------------------------------------------------------------------

ImageData::Graph* CReprojectionView::CreateGraph()
{
    if (!m_source)
        return nullptr;
    // Stored before the rebuild: the stages ask the view for its graph while they are made.
    m_graphReference = utility::intrusive_ptr<ImageData::Graph>(new ImageData::Graph(*this));
    m_graph = m_graphReference.get();
    m_graph->Rebuild(*this);
    if (IsSelectedInPane())
        NotificationManagerHolder::Get().Send(NotificationCode::WindowLevelPresetChanged);
    return m_graph;
}

ImageData::Graph* CReprojectionView::GetGraph(bool create)
{
    if (m_graph == nullptr && create)
        CreateGraph();
    return m_graph;
}

utility::intrusive_ptr<ImageData::Source> CReprojectionView::GetSource()
{
    return m_source;
}

ImageData::DisplayedImageDataProvider* CReprojectionView::GetDisplayedImage()
{
    return nullptr;
}

void CReprojectionView::RebuildGraph(std::uint32_t callHook, std::uint32_t notify)
{
    if (m_graph == nullptr)
        return;
    // The magnifier shares the graph's stages: it lets go before they are made again, and the
    // bitmap view's rebuild hands the view to it again while the magnifier tool is active.
    DetachMagnifierFromView();
    CBitmapView::RebuildGraph(callHook, notify);
    if (IsSelectedInPane())
        NotificationManagerHolder::Get().Send(NotificationCode::WindowLevelPresetChanged);
}

void CReprojectionView::ReleaseGraph()
{
    // A magnifier that shows this view samples a chain that shares the graph's nodes: it lets go
    // before they go.
    DetachMagnifierFromView();
    m_liveWireGraph.reset();
    m_wandRegion.reset();
    m_wandGraph.reset();
    m_graph = nullptr;
    m_graphReference.reset();
}

// --- The bitmap and the background -------------------------------------------------------------------

HRESULT CReprojectionView::DrawBitmap(CDC* dc)
{
    if (dc == nullptr)
        return E_POINTER;
    CRect client;
    if (::IsWindow(m_hWnd) != FALSE)
        GetClientRect(&client);
    const COLORREF background = GetBackgroundColor();
    dc->FillSolidRect(&client, background);
    const bool recording = frames::IsDrawContextEnabled();
    if (recording)
        GetDrawContextJson()["backgroundColor"] = Json::UInt(background);

    // Without a radiograph there is no graph: the paint fails and the background stays.
    ImageData::Graph* graph = GetGraph(true);
    if (graph == nullptr)
        return E_FAIL;
    // A film panned out of the view leaves no frame to draw: the background is the picture then.
    ImageData::FrameData frame = graph->GetOutputFrame();
    const BITMAPINFO256* table = graph->GetDisplayBitmapInfo(true);
    if (frame.IsValid() && table != nullptr && graph->GetOutput() != nullptr) {
        // The offsets are those of the zoom's placement and may fall a rounding error short of
        // a whole pixel: rounded, the frame lies where the view transformation puts the image.
        const POINT position{RoundedOffset(graph->GetStageOffsetX(0)), RoundedOffset(graph->GetStageOffsetY(0))};
        BlitImage(dc, &frame, reinterpret_cast<const BITMAPINFO*>(table), position);
    }
    frame.Reset();
    if (recording)
        RecordBitmapPosition(GetDrawContextJson());
    return S_OK;
}

void CReprojectionView::CreateDrawers()
{
    // A radiograph has no plane to measure in or cut lines to show: only the corner texts.
    std::unique_ptr<views::CDrawer> texts = views::MakeDrawerOfKind(views::DrawerKind::InformationContainer, *this);
    if (texts)
        AddDrawer(std::move(texts));
}

// --- The magnifier -----------------------------------------------------------------------------------

bool CReprojectionView::PaintMagnifier(CDC* dc, CMagnifierInfo* info)
{
    // The magnifier asks without a device context whether the view has a picture to give.
    if (!m_source)
        return false;
    if (dc == nullptr || info == nullptr)
        return true;
    ImageData::Graph* own = GetGraph(true);
    if (own == nullptr)
        return true;
    // A graph whose shared stages went with a rebuild of the view's graph shows nothing: it is
    // made again from the view's new chain.
    if (info->m_mainGraph && info->m_mainGraph->GetOutput() == nullptr)
        info->ReleaseGraphs();
    if (!info->m_mainGraph) {
        // The magnifier makes its own window/level stages from the view's record, which holds the
        // window the graph shows once the graph's state is saved into it.
        own->GetOutputFrame();
        m_dataProperties.SaveGraphState(*this);
        CMagnifierCursor::UpdateFromView(*info, own->GetPreWindowLevelStage(), *this, nullptr, nullptr);
    }
    ImageData::Graph* graph = info->m_mainGraph.get();
    if (graph == nullptr)
        return true;
    // The magnifier's area is on the screen; the view's mappings count in its client pixels.
    CRect area(info->m_area);
    if (::IsWindow(m_hWnd) != FALSE)
        ScreenToClient(&area);
    const ImageData::Graph::Rect wanted{area.left, area.top, area.right, area.bottom};
    const ImageData::Graph::Rect current = graph->GetViewRect();
    if (current.left != wanted.left || current.top != wanted.top || current.right != wanted.right ||
        current.bottom != wanted.bottom)
        ZoomGraphToRect(*graph, area, info->m_zoom);
    graph->Invalidate(ImageData::kPreZoomWindowLevelStage, true);
    ImageData::FrameData frame = graph->GetOutputFrame();
    const BITMAPINFO256* shape = graph->GetDisplayBitmapInfo(true);
    const BITMAPINFO256* colours = own->GetDisplayBitmapInfo(true);
    if (!frame.IsValid() || shape == nullptr || colours == nullptr || graph->GetOutput() == nullptr) {
        frame.Reset();
        return true;
    }
    // The view's colours, so that the magnifier shows what the view shows; the frame's size and
    // format are the magnifier's own.
    BITMAPINFO256 table = *colours;
    table.bmiHeader = shape->bmiHeader;
    const POINT position{info->m_corner.x + RoundedOffset(graph->GetStageOffsetX(0)),
                         info->m_corner.y + RoundedOffset(graph->GetStageOffsetY(0))};
    BlitImage(dc, &frame, reinterpret_cast<const BITMAPINFO*>(&table), position);
    return true;
}
