// The bitmap view's construction, its answers to the graph (the bitmap-view data provider) and
// to the drawers and tools (the view transformation), and the defaults of the operations its
// derived views give content.
#include "views/bitmap/CBitmapView.h"

#include "core/geometry/Point3.h"
#include "core/geometry/RegionGrowing_C.h"
#include "imagedata/Graph.h"
#include "settings/FrameKeys.h"
#include "settings/ViewKindSettings.h"

#include <algorithm>
#include <cmath>

namespace {

using Vector = ImageData::Graph::Vector;

Vector ToVector(const zolib::Point2& point)
{
    return Vector{point.x, point.y};
}
zolib::Point2 ToPoint(const Vector& vector)
{
    return zolib::Point2{vector.x, vector.y};
}

// A view position to a pixel: the zoom/pan stage has added the half pixel already, so the value
// is cut, not rounded again.
POINT TruncatedPoint(const Vector& vector)
{
    return POINT{static_cast<LONG>(vector.x), static_cast<LONG>(vector.y)};
}

// The image as the view places it before turning it: the displayed rectangle turned back about
// its centre, so that one image pixel keeps its size on screen. The graph's mappings that leave
// the orientation out spread the stored image over the turned rectangle instead, which a quarter
// turn of a non-square image stretches along one axis and squeezes along the other; `stretch`
// undoes that about the centre (1 on flips and unturned views).
struct UnturnedPlace {
    zolib::Point2 centre;
    zolib::Point2 stretch{1, 1};
};

UnturnedPlace PlaceUnturned(const ImageData::Graph& graph)
{
    const zolib::Point2 first = ToPoint(graph.NormalizedToView(Vector{0, 0}, false, true));
    const zolib::Point2 second = ToPoint(graph.NormalizedToView(Vector{1, 1}, false, true));
    UnturnedPlace place{(first + second) / 2.0};
    // The stored image's rows run down the view on a quarter turn.
    const zolib::Point2 rowStart = ToPoint(graph.NormalizedToView(Vector{0, 0}, false, false));
    const zolib::Point2 rowEnd = ToPoint(graph.NormalizedToView(Vector{1, 0}, false, false));
    const bool quarterTurn = std::fabs(rowEnd.y - rowStart.y) > std::fabs(rowEnd.x - rowStart.x);
    const double width = std::fabs(second.x - first.x);
    const double height = std::fabs(second.y - first.y);
    if (quarterTurn && width > 0 && height > 0)
        place.stretch = zolib::Point2{height / width, width / height};
    return place;
}
}

CBitmapView::CBitmapView()
{
    // The base view starts without a manual shutter and with the default alignment already.
    // The calling thread's main frame decides which frame kind's switch applies.
    m_curvesVisible = Settings::GetCurvesVisibile(nullptr, Settings::TouchMode::OwnKeys);
    ComputeAnchors();
}

CBitmapView::~CBitmapView()
{
    // The window goes while the view is still a bitmap view: its end leaves the notification
    // manager with the codes of this class's map, which the base's destructor no longer sees.
    if (::IsWindow(m_hWnd) != FALSE)
        DestroyWindow();
    m_wandGraph.reset();
    m_wandRegion.reset();
    m_liveWireGraph.reset();
    m_costGrid.clear();
    // From here on the view's own emptying runs, not that of the class derived from it.
    ClearView(false);
    // A shutter edit still under way when the view ends leaves its tracker here.
    ReleaseShutterTracker();
    // The graph itself belongs to the derived view that made it, which is gone by now.
    m_graph = nullptr;
}

void CBitmapView::ComputeAnchors()
{
    if ((m_alignment & 0x20) != 0)
        m_horizontalAnchor = 0;
    else if ((m_alignment & 0x40) != 0)
        m_horizontalAnchor = 1.0;
    else
        m_horizontalAnchor = 0.5;
    if ((m_alignment & 0x02) != 0)
        m_verticalAnchor = 0;
    else if ((m_alignment & 0x04) != 0)
        m_verticalAnchor = 1.0;
    else
        m_verticalAnchor = 0.5;
}

// --- The bitmap-view data provider -----------------------------------------------------------------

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
    if (m_graph != nullptr) {
        m_graph->GetPan(x, y);
        return;
    }
    if (m_dataProperties.HasStage(ImageData::kStageZoomPan)) {
        x = m_dataProperties.pan.x;
        y = m_dataProperties.pan.y;
        return;
    }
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

bool CBitmapView::GetZoomAndPan(double& zoom, double& x, double& y) const
{
    // The zoom and pan come from the data provider's answers, which are not const.
    auto& self = const_cast<CBitmapView&>(*this);
    zoom = self.GetZoom();
    self.GetPan(x, y);
    return true;
}

ImageData::Graph* CBitmapView::GetImageGraph() const
{
    return const_cast<CBitmapView&>(*this).GetGraph(false);
}

// --- The view transformation -----------------------------------------------------------------------

zolib::Point2 CBitmapView::ImageToNormalized(const zolib::Point2& point)
{
    if (m_graph == nullptr)
        return {};
    return ToPoint(m_graph->ImageToNormalized(ToVector(point), false));
}

zolib::Point2 CBitmapView::NormalizedToImage(const zolib::Point2& point)
{
    if (m_graph == nullptr)
        return {};
    return ToPoint(m_graph->NormalizedToImage(ToVector(point), false));
}

void CBitmapView::ImageRectToView(RECT& rect)
{
    const zolib::Point2 topLeft = ImageToView(zolib::Point2{double(rect.left), double(rect.top)}, 0);
    const zolib::Point2 bottomRight = ImageToView(zolib::Point2{double(rect.right), double(rect.bottom)}, 0);
    rect = RECT{static_cast<LONG>(topLeft.x), static_cast<LONG>(topLeft.y), static_cast<LONG>(bottomRight.x),
                static_cast<LONG>(bottomRight.y)};
}

std::optional<POINT> CBitmapView::ImageToViewPoint(const zolib::Point2& point, int /*flag*/)
{
    if (m_graph == nullptr)
        return std::nullopt;
    return TruncatedPoint(ToVector(ImageToView(point, 0)));
}

zolib::Point2 CBitmapView::ImageToView(const zolib::Point2& point, int flag)
{
    if (m_graph == nullptr)
        return {};
    return ToPoint(m_graph->ImageToView(ToVector(point), flag != 0, false));
}

zolib::Point2 CBitmapView::ViewToImage(const zolib::Point2& point)
{
    if (m_graph == nullptr)
        return {};
    return ToPoint(m_graph->ViewToNormalized(ToVector(point), false, false));
}

POINT CBitmapView::NormalizedToViewPoint(const zolib::Point2& point)
{
    return TruncatedPoint(ToVector(NormalizedToView(point, 0)));
}

zolib::Point2 CBitmapView::NormalizedToView(const zolib::Point2& point, int flag)
{
    if (m_graph == nullptr)
        return {};
    return ToPoint(m_graph->NormalizedToView(ToVector(point), flag != 0, false));
}

zolib::Point2 CBitmapView::NormalizedToUnturnedView(const zolib::Point2& point)
{
    if (m_graph == nullptr)
        return {};
    const UnturnedPlace place = PlaceUnturned(*m_graph);
    const zolib::Point2 onTurned = ToPoint(m_graph->NormalizedToView(ToVector(point), false, true));
    return place.centre + zolib::Point2{(onTurned.x - place.centre.x) * place.stretch.x,
                                        (onTurned.y - place.centre.y) * place.stretch.y};
}

zolib::Point2 CBitmapView::UnturnedViewToNormalized(const zolib::Point2& point)
{
    if (m_graph == nullptr)
        return {};
    const UnturnedPlace place = PlaceUnturned(*m_graph);
    const zolib::Point2 onTurned{place.centre.x + (point.x - place.centre.x) / place.stretch.x,
                                 place.centre.y + (point.y - place.centre.y) / place.stretch.y};
    return ToPoint(m_graph->ViewToNormalized(ToVector(onTurned), false, true));
}

std::vector<POINT> CBitmapView::NormalizedToViewPoints(const std::vector<zolib::Point2>& points)
{
    std::vector<Vector> mapped;
    mapped.reserve(points.size());
    for (const zolib::Point2& point : points)
        mapped.push_back(ToVector(point));
    if (m_graph != nullptr)
        m_graph->NormalizedToViewAll(mapped, false, false);
    else
        std::fill(mapped.begin(), mapped.end(), Vector{});
    std::vector<POINT> shown;
    shown.reserve(mapped.size());
    for (const Vector& point : mapped)
        shown.push_back(TruncatedPoint(point));
    return shown;
}

// --- The operations the bitmap view adds -----------------------------------------------------------

void CBitmapView::GetImageSize(SIZE& size)
{
    if (m_graph != nullptr) {
        std::int32_t width = 0, height = 0;
        m_graph->GetScaledImageSize(width, height);
        size = SIZE{width, height};
        return;
    }
    if (m_dataSource) {
        size = SIZE{static_cast<LONG>(m_dataSource->geometry.width), static_cast<LONG>(m_dataSource->geometry.height)};
        return;
    }
    size = SIZE{1, 1};
}

bool CBitmapView::GetPixelSize(SIZE& size, zolib::Point2& spacing)
{
    size = SIZE{0, 0};
    spacing = zolib::Point2{};
    return false;
}

int CBitmapView::ViewPolygonToImage(zolib::Polygon& polygon)
{
    for (int i = 0; i < polygon.GetSize(); ++i)
        polygon.GetPoint(i) = ViewToImage(polygon.GetPoint(i));
    polygon.InvalidateBounds();
    return polygon.GetSize();
}

zolib::Point2 CBitmapView::ViewToImageSpace(const zolib::Point2& point)
{
    // Without a graph both steps give the origin.
    return NormalizedToImage(ViewToImage(point));
}

void CBitmapView::ImagePolygonToView(zolib::Polygon& polygon)
{
    for (int i = 0; i < polygon.GetSize(); ++i) {
        const POINT view = NormalizedToViewPoint(polygon.GetPoint(i));
        polygon.GetPoint(i) = zolib::Point2{double(view.x), double(view.y)};
    }
    polygon.InvalidateBounds();
}

bool CBitmapView::AreCurvesVisible()
{
    return m_curvesVisible;
}

bool CBitmapView::HasImagePlane()
{
    return GetImagePlaneGeometry() != nullptr;
}

const ImagePlaneGeometry* CBitmapView::GetImagePlaneGeometry()
{
    return GetPlaneGeometry();
}

bool CBitmapView::IsInteractionIdle()
{
    const int code = GetActionCode(0, POINT{0, 0});
    // The odd code of a tool is its running drag; 86 and 87 a pending press-and-move.
    const bool dragging = (code >= 1 && code <= 19 && code % 2 == 1) || (code >= 33 && code <= 77 && code % 2 == 1) ||
                          code == 86 || code == 87 || code == 99 || code == 101 || code == 105 || code == 113 ||
                          code > 117;
    return !dragging;
}

void CBitmapView::OnGraphRebuilt() {}
ImageData::Graph* CBitmapView::CreateGraph()
{
    return nullptr;
}
void CBitmapView::ReleaseDisplayData() {}
void CBitmapView::OnWindowLevelRectangle(const RECT& /*rect*/) {}

void CBitmapView::GetInitialPan(double& x, double& y)
{
    x = 0;
    y = 0;
}

CBitmapView::PointSelectionState CBitmapView::GetPointSelectionState()
{
    return {};
}

void CBitmapView::GetSelectedPoint(zolib::Point3& point)
{
    point = zolib::Point3{};
}

CBitmapView::PointSelectionCursor CBitmapView::GetPointSelectionCursor()
{
    return {};
}

void CBitmapView::OnStructureDisplayChanged()
{
    Invalidate(FALSE);
}
void CBitmapView::OnStructureDisplayChangedAgain()
{
    Invalidate(FALSE);
}
