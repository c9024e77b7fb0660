// What a section view paints: the order of its content, the section's bitmap with the background
// around it, and the overlays of tools outside the view (the ROI resampling tool's reference
// points and the ROI constraint polygon). With the draw-context switch on, the bitmap's corners and
// the background colour are recorded for automation clients under "drawContext".
#include "mpr/views/CSectionView.h"

#include "app/core/LanguagePacks.h"
#include "core/geometry/Point2.h"
#include "core/geometry/Point3.h"
#include "frames/generic/DrawContextSwitch.h"
#include "frames/generic/ViewModes.h"
#include "imagedata/Graph.h"
#include "mpr/neighbours/Structures.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWinApp.h"
#include "views/drawers/CDrawer.h"
#include "views/neighbours/Measurements.h"
#include "views/neighbours/OverlayPoint.h"
#include "views/neighbours/Structures.h"

#include <json/value.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// The information types a loading view without a series still shows: the view status and the
// switch of the base series.
const std::set<int> kLoadingInformationTypes{5, 18};

// The resample points' icon, drawn at its pack size.
constexpr UINT kResamplePointIcon = 379;
constexpr int kResamplePointIconSize = 32;

// Smaller than any distance between a drawn polygon's corners in normalised image coordinates: a
// polygon whose corners lie on one line is taken for what it is, whatever their rounding.
constexpr double kNoArea = 1e-12;

// Whether the corners span an area: some corner lies off the line through the first two distinct
// ones. A signed area would not do: the halves of a self-crossing outline cancel.
bool SpansArea(const std::vector<zolib::Point2>& corners)
{
    if (corners.size() < 3)
        return false;
    const zolib::Point2& origin = corners.front();
    std::size_t next = 1;
    while (next < corners.size() && std::hypot(corners[next].x - origin.x, corners[next].y - origin.y) <= kNoArea)
        ++next;
    if (next == corners.size())
        return false;
    const double dx = corners[next].x - origin.x;
    const double dy = corners[next].y - origin.y;
    const double length = std::hypot(dx, dy);
    for (std::size_t i = next + 1; i < corners.size(); ++i) {
        const double offLine = std::abs(dx * (corners[i].y - origin.y) - dy * (corners[i].x - origin.x)) / length;
        if (offLine > kNoArea)
            return true;
    }
    return false;
}
}

// --- The order of the content ----------------------------------------------------------------------

HRESULT CSectionView::DrawContent(CDC* dc, int drawState)
{
    // Without a DC the view draws into its own window DC, given back on every way out. Without a
    // window either there is nothing to draw on: a DC of no window would be the screen's.
    std::optional<CClientDC> windowDc;
    if (dc == nullptr) {
        if (::IsWindow(m_hWnd) == FALSE)
            return E_POINTER;
        windowDc.emplace(this);
        dc = &*windowDc;
    }
    if (!m_section.GetSourceSeries()) {
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, GetBackgroundColor());
        if (drawState == views::kDrawStateLoading || IsLoadingObject())
            if (views::CDrawer* container = GetInformationContainer())
                container->DrawTypes(dc, kLoadingInformationTypes);
        return S_OK;
    }

    const HRESULT bitmap = DrawBitmap(dc, drawState);
    // The shutter answers true only when a region operation failed: nothing more is drawn then.
    if (DrawShutter(dc, nullptr, nullptr))
        return E_FAIL;
    const HRESULT overlays = DrawOverlays(dc);
    DrawPointSelectionCursor(dc);
    if (m_editedContour.GetSize() > 0)
        DrawEditedContour(dc);
    DrawDrawers(dc);
    if (m_shutterTracker != nullptr)
        views::GetMeasurementServices().DrawShutterTracker(m_shutterTracker.get(), *dc);

    const ImagePlaneGeometry* geometry = GetPlaneGeometry();
    if (geometry != nullptr && geometry->IsValid() && IsSelectedInPane()) {
        mpr::StructureServices& structures = mpr::GetStructureServices();
        if (structures.GetConstraintPolygonView() == this) {
            const std::vector<zolib::Point2> corners = structures.GetConstraintPolygonPoints();
            if (corners.size() > 2 && SpansArea(corners))
                structures.DrawConstraintPolygon(*this, *dc);
            else
                structures.DiscardConstraintPolygon();
        }
    }
    if (GetActionCode(0, POINT{0, 0}) == frames::VM_ACTIVE_ROI_GROWING)
        DrawMagicWandRegion(dc);
    return FAILED(bitmap) || FAILED(overlays) ? E_FAIL : S_OK;
}

// --- The bitmap and the background -----------------------------------------------------------------

HRESULT CSectionView::DrawBitmap(CDC* dc)
{
    return DrawBitmap(dc, GetDrawState());
}

HRESULT CSectionView::DrawBitmap(CDC* dc, int drawState)
{
    if (dc == nullptr)
        return E_POINTER;
    ImageData::Graph* graph = GetGraph(true);
    CRect target;
    if (::IsWindow(m_hWnd) != FALSE) {
        GetClientRect(&target);
    } else {
        if (graph == nullptr)
            return E_FAIL;
        target.SetRect(0, 0, static_cast<int>(graph->GetOutputWidth()), static_cast<int>(graph->GetOutputHeight()));
    }
    if (const PAINTSTRUCT* paint = GetCurrentPaint())
        target.IntersectRect(&target, &paint->rcPaint);

    const bool ready = drawState == views::kDrawStateReady;
    CRect bitmap;
    if (graph != nullptr && ready) {
        const ImageData::FrameData frame = graph->GetOutputFrame();
        if (frame.IsValid() && graph->GetOutput() != nullptr) {
            // The offsets are those of the zoom's placement and may fall a rounding error short of
            // a whole pixel: rounded, the frame lies where the view transformation puts the image.
            const POINT corner = RoundedOutputOffset(*graph);
            const LONG left = corner.x;
            const LONG top = corner.y;
            const auto width = static_cast<int>(graph->GetOutputWidth());
            const auto height = static_cast<int>(graph->GetOutputHeight());
            bitmap.SetRect(left, top, left + width, top + height);
            bitmap.IntersectRect(&bitmap, &target);
            // The whole frame goes out: the renderer clips, a partial blit would cut its rows.
            if (!bitmap.IsRectEmpty() &&
                !BlitBitmap(dc, left, top, width, height,
                            reinterpret_cast<const BITMAPINFO*>(graph->GetDisplayBitmapInfo(true)), frame.pixels))
                bitmap.SetRectEmpty();
        }
    }

    const COLORREF background = GetBackgroundColor();
    if (ready && frames::IsDrawContextEnabled()) {
        Json::Value& context = GetDrawContextJson();
        if (graph != nullptr)
            RecordBitmapPosition(context);
        context["backgroundColor"] = Json::UInt(background);
    }
    // A view that is not ready shows no frame, but the background is filled all the same: the
    // back buffer would otherwise keep the picture of a former section under the indicator.
    FillAroundBitmap(dc, target, bitmap, background);
    return S_OK;
}

void CSectionView::FillAroundBitmap(CDC* dc, const RECT& target, const RECT& bitmap, COLORREF colour)
{
    FillBackground(dc, target, bitmap, colour);
}

// --- Overlays --------------------------------------------------------------------------------------

HRESULT CSectionView::DrawOverlays(CDC* dc)
{
    const HRESULT result = DrawToolOverlay(dc);
    // An icon that does not load leaves the points out; the bitmap view's answer stands.
    DrawResamplePoints(dc);
    return result;
}

HICON CSectionView::LoadResamplePointIcon()
{
    return LoadIconResource(kResamplePointIcon, kResamplePointIconSize, kResamplePointIconSize);
}

HRESULT CSectionView::DrawResamplePoints(CDC* dc)
{
    const ImagePlaneGeometry* geometry = GetPlaneGeometry();
    if (dc == nullptr || !m_section.GetSourceSeries() || geometry == nullptr || !geometry->IsValid() ||
        AfxGetMainWnd() == nullptr)
        return S_OK;
    std::vector<views::OverlayPoint> points;
    int setCount = 0;
    if (!views::GetStructureServices().GetBolusPoints(points, setCount))
        return S_OK;
    const platform::GdiHandle<HICON, &DestroyIcon> icon(LoadResamplePointIcon());
    if (!icon)
        return E_FAIL;
    DrawPlanePoints(*dc, *geometry, icon.Get(), points, setCount);
    return S_OK;
}
