// Owner: bitmap. Neutral bodies of the bitmap view until its drawing is built.
#include "views/CBitmapView.h"

#include "core/geometry/RegionGrowing_C.h"
#include "imagedata/FrameData.h"
#include "imagedata/Graph.h"

// Gives a view of a bitmap its base answers for geometry, zoom, pan, input and drawing.
// Conversions between image, normalised and view coordinates go to CViewTransformation, and the
// general drawing calls go to CBaseView. The alignment bits are turned into two anchor fractions,
// one for each axis, at construction. The graph is made on demand through CreateGraph and kept in
// m_graph.
CBitmapView::CBitmapView()
{
    // Set in the body because the field belongs to the base class, and before ComputeAnchors,
    // which reads it.
    m_alignment = kDefaultAlignment;
    ComputeAnchors();
}

CBitmapView::~CBitmapView() = default;

HRESULT CBitmapView::DrawContent(CDC* dc, int drawState)
{
    return CBaseView::DrawContent(dc, drawState);
}

COLORREF CBitmapView::GetBackgroundColor()
{
    return CBaseView::GetBackgroundColor();
}

// With create false this only looks; with true it makes the graph if there is none. The result can
// be null even then, since CreateGraph may return null, and the next call with true tries again.
ImageData::Graph* CBitmapView::GetGraph(bool create)
{
    if (m_graph == nullptr && create)
        m_graph = CreateGraph();
    return m_graph;
}

utility::intrusive_ptr<ImageData::Source> CBitmapView::GetSource()
{
    return m_dataSource;
}

void CBitmapView::GetPan(double& x, double& y)
{
    x = 0;
    y = 0;
}

void CBitmapView::GetPanCorrection(double& x, double& y)
{
    x = 0;
    y = 0;
}

ImageData::DisplayedImageDataProvider* CBitmapView::GetDisplayedImage()
{
    return nullptr;
}

// Fills all three values from GetZoom and GetPan, so the combined answer agrees with the separate
// ones.
void CBitmapView::GetZoomAndPan(double& zoom, double& x, double& y)
{
    zoom = GetZoom();
    GetPan(x, y);
}

zolib::Point2 CBitmapView::ImageToNormalized(const zolib::Point2& point)
{
    // The class name in front is needed: without it the function would call itself without end.
    // The same holds for the other conversions below.
    return CViewTransformation::ImageToNormalized(point);
}

zolib::Point2 CBitmapView::NormalizedToImage(const zolib::Point2& point)
{
    return CViewTransformation::NormalizedToImage(point);
}

void CBitmapView::ImageRectToView(RECT& rect)
{
    CViewTransformation::ImageRectToView(rect);
}

std::optional<POINT> CBitmapView::ImageToViewPoint(const zolib::Point2& point, int flag)
{
    return CViewTransformation::ImageToViewPoint(point, flag);
}

zolib::Point2 CBitmapView::ImageToView(const zolib::Point2& point, int flag)
{
    return CViewTransformation::ImageToView(point, flag);
}

zolib::Point2 CBitmapView::ViewToImage(const zolib::Point2& point)
{
    return CViewTransformation::ViewToImage(point);
}

POINT CBitmapView::NormalizedToViewPoint(const zolib::Point2& point)
{
    return CViewTransformation::NormalizedToViewPoint(point);
}

zolib::Point2 CBitmapView::NormalizedToView(const zolib::Point2& point, int flag)
{
    return CViewTransformation::NormalizedToView(point, flag);
}

// Reports 1 by 1 rather than 0 by 0, so a scale worked out by dividing by the size stays defined.
void CBitmapView::GetImageSize(SIZE& size)
{
    size = SIZE{1, 1};
}

// Here the outputs are zeroed and the answer is false; the size and spacing must not be used as
// divisors without checking it.
bool CBitmapView::GetPixelSize(SIZE& size, zolib::Point2& spacing)
{
    size = SIZE{0, 0};
    spacing = {};
    return false;
}

int CBitmapView::ViewPolygonToImage(zolib::Polygon&)
{
    return 0;
}

zolib::Point2 CBitmapView::ViewToImageSpace(const zolib::Point2&)
{
    return {};
}

void CBitmapView::ImagePolygonToView(zolib::Polygon&) {}

bool CBitmapView::AreCurvesVisible()
{
    return m_curvesVisible;
}

bool CBitmapView::HasImagePlane()
{
    return false;
}

const odm::ImagePlaneGeometry* CBitmapView::GetImagePlaneGeometry()
{
    return GetPlaneGeometry();
}

bool CBitmapView::IsInteractionIdle()
{
    return true;
}

// Goes through SetZoom, so a view that overrides SetZoom gets wheel zooming with the same
// behaviour.
void CBitmapView::ApplyWheelZoom(double zoom)
{
    SetZoom(zoom);
}

// Both pointers come back null when there are no limits, so they must be tested before they are
// read.
void CBitmapView::GetPanLimits(const zolib::Point2*& a, const zolib::Point2*& b)
{
    a = nullptr;
    b = nullptr;
}

void CBitmapView::SetMagnification(double factor)
{
    m_magnification = factor;
}

void CBitmapView::SetPan(double, double) {}

void CBitmapView::SetZoomAndPan(double, double, double) {}

void CBitmapView::ResetZoomPan() {}

void CBitmapView::OnGraphRebuilt() {}

bool CBitmapView::HitTestStructureContour(POINT)
{
    return false;
}

ImageData::Graph* CBitmapView::CreateGraph()
{
    return nullptr;
}

void CBitmapView::ReleaseDisplayData() {}

ImageData::Graph* CBitmapView::CreateLiveWireGraph()
{
    return nullptr;
}

void CBitmapView::OnSectionLineButtonDown(UINT, POINT) {}

void CBitmapView::OnMeasurementButtonDown(UINT, POINT) {}

void CBitmapView::OnMeasurementButtonUp(UINT, POINT) {}

void CBitmapView::OnSectionLineButtonUp(UINT, POINT) {}

void CBitmapView::StartMeasurement(UINT, POINT) {}

void CBitmapView::OnShutterRectangleButtonDown(UINT, POINT) {}

void CBitmapView::OnShutterEllipseButtonDown(UINT, POINT) {}

void CBitmapView::OnShutterEditButtonDown(UINT, POINT) {}

void CBitmapView::OnWindowLevelRectangle(const RECT&) {}

void CBitmapView::OnSelectContourButtonDown(UINT, POINT) {}

void CBitmapView::OnSelectContourButtonUp(UINT, POINT) {}

void CBitmapView::OnFreehandContourButtonDown(UINT, POINT) {}

void CBitmapView::OnPolygonContourClick(UINT, POINT) {}

void CBitmapView::OnLiveWireClick(UINT, POINT) {}

void CBitmapView::OnRoiBrushButtonDown(UINT, POINT) {}

void CBitmapView::OnMagicWandButtonDown(UINT, POINT) {}

void CBitmapView::FinishContour() {}

void CBitmapView::OnMagicWandButtonUp(UINT, POINT) {}

void CBitmapView::GetInitialPan(double& x, double& y)
{
    x = 0;
    y = 0;
}

CBitmapView::PointSelectionState CBitmapView::GetPointSelectionState()
{
    return {};
}

// Reports failure because no bitmap was drawn, while the overlay and curve steps below report
// success when they have nothing to add.
HRESULT CBitmapView::DrawBitmap(CDC*)
{
    return E_FAIL;
}

HRESULT CBitmapView::DrawToolOverlay(CDC*)
{
    return S_OK;
}

HRESULT CBitmapView::DrawCurves(CDC*)
{
    return S_OK;
}

void CBitmapView::DrawPointSelectionCursor(CDC*) {}

void CBitmapView::GetSelectedPoint(zolib::Point3& point)
{
    point = {};
}

CBitmapView::PointSelectionCursor CBitmapView::GetPointSelectionCursor()
{
    return {};
}

void CBitmapView::OnCutLineSourcesChanged() {}

void CBitmapView::OnActionCodeChanged(int, int) {}

// Marks the window for repainting through the base, which ignores the request while there is no
// window.
void CBitmapView::OnStructureDisplayChanged()
{
    Invalidate();
}

void CBitmapView::OnStructureChanged(const void*) {}

void CBitmapView::OnStructureDisplayChangedAgain()
{
    Invalidate();
}

bool CBitmapView::BlitBitmap(CDC*, double, double, int, int, const BITMAPINFO*, const void*)
{
    return false;
}

void CBitmapView::BlitImage(CDC*, ImageData::FrameData*, const BITMAPINFO*, POINT) {}

bool CBitmapView::DrawShutter(CDC*, ImageData::Graph*, const POINT*)
{
    return false;
}

// The rectangle is not written when the answer is false.
bool CBitmapView::GetShutterRect(RECT&, ImageData::Graph*)
{
    return false;
}

void CBitmapView::DrawEditedContour(CDC*) {}

void CBitmapView::DrawMagicWandRegion(CDC*) {}

void CBitmapView::DrawMaskOverlay(CDC*, const std::uint8_t*, int, int) {}

void CBitmapView::ComputeAnchors()
{
    // If both horizontal bits are set, 0x20 is tested first and wins, which gives 0.0.
    m_horizontalAnchor = (m_alignment & 0x20) != 0 ? 0.0 : (m_alignment & 0x40) != 0 ? 1.0 : 0.5;
    // The vertical pair follows the same rule: 0x06 gives 0.0, because 0x02 is tested before 0x04.
    m_verticalAnchor = (m_alignment & 0x02) != 0 ? 0.0 : (m_alignment & 0x04) != 0 ? 1.0 : 0.5;
}
