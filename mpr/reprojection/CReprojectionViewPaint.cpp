// What the reprojection view paints: its graph over the radiograph, the bitmap with the background
// around it (recorded for automation clients under "drawContext"), its one drawer, the corner
// texts, and its picture in the magnifier.
#include "mpr/reprojection/CReprojectionView.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/DrawContextSwitch.h"
#include "frames/viewing/CMagnifierInfo.h"
#include "imagedata/FrameData.h"
#include "imagedata/Graph.h"
#include "imagedata/Reprojection.h"
#include "platform/base/BitmapInfo.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"
#include "views/drawers/CDrawer.h"
#include "views/drawers/DrawerFactory.h"

#include <json/value.h>

#include <memory>
#include <utility>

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
    DetachGraph();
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
        BlitImage(dc, &frame, reinterpret_cast<const BITMAPINFO*>(table), RoundedOutputOffset(*graph));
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
    // A radiograph has no shutter; the magnifier shows it in the view's own colours always.
    (void)DrawMagnifierPicture(*dc, *info, MagnifierColours::Views);
    return true;
}
