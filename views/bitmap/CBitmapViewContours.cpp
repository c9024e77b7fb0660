// The contour drawing tools of bitmap views: freehand, polygon, live wire, magic wand and the
// region brush, whose outlines become contours of the current structure.
#include "views/base/ClientPoint.h"
#include "views/bitmap/CBitmapView.h"

#include "core/geometry/RegionGrowing_C.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/Rois.h"
#include "imagedata/ColorMaps.h"
#include "imagedata/DataProperties.h"
#include "imagedata/FrameData.h"
#include "imagedata/Graph.h"
#include "platform/media/MessageBeep.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/window/MessageBox.h"
#include "studies/ViewLoadQueue.h"
#include "studies/ViewLoadStatus.h"
#include "views/bitmap/CLiveWire.h"
#include "views/neighbours/Measurements.h"
#include "views/neighbours/Structures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

struct CBitmapView::ContourTools {
    CLiveWire liveWire;
    // The grey values of the wand graph's output, one byte per pixel without row padding: the
    // image the wand region grows over, which must stay while the region lives.
    std::vector<std::uint8_t> wandImage;
    // The window/level those values were taken under.
    std::optional<WindowLevelPreset> wandImagePreset;
};

void CBitmapView::ContourToolsRelease::operator()(ContourTools* tools) const noexcept
{
    delete tools;
}

namespace {

using namespace frames;

// The closing distance of a contour at its first point, in view pixels.
constexpr double kNearFirstPoint = 5;
// The widest tolerance of the wand around its seed value.
constexpr int kMaximumWandTolerance = 128;
// The grey colour map of the tools' graphs.
constexpr std::int32_t kGreyColorMap = 0;
// The graph's current window/level (not a stored slot).
constexpr std::int32_t kCurrentStage = -1;

using views::ToPoint2;

bool IsInsideImage(const zolib::Point2& normalised)
{
    return normalised.x >= 0 && normalised.x <= 1 && normalised.y >= 0 && normalised.y <= 1;
}

// A normalised coordinate scaled to `extent` pixels and truncated, kept on a pixel: 1.0 would
// truncate to `extent` itself, one past the last pixel.
int PixelIndex(double normalised, std::uint32_t extent)
{
    const double scaled = std::floor(normalised * static_cast<double>(extent));
    return static_cast<int>(std::clamp(scaled, 0.0, static_cast<double>(extent) - 1));
}

// The grey display values of a graph's output frame, row by row: the byte itself for 8-bit
// output, the first sample of a pixel otherwise (a grey map gives every sample the same value).
class GreyFrame {
public:
    explicit GreyFrame(ImageData::Graph& graph)
        : m_frame(graph.GetOutputFrame()),
          m_width(graph.GetOutputWidth()),
          m_height(graph.GetOutputHeight()),
          m_stride(graph.GetOutputRowStride()),
          m_bytesPerPixel(static_cast<std::uint32_t>(std::max<std::int32_t>(8, m_frame.bitsPerPixel) / 8))
    {
    }
    // Pixels there, and as many bytes as the rows claim.
    bool IsUsable() const
    {
        return m_frame.IsValid() && m_width > 0 && m_height > 0 &&
               std::uint64_t{m_stride} >= std::uint64_t{m_width} * m_bytesPerPixel &&
               m_frame.byteSize >= std::uint64_t{m_stride} * m_height;
    }
    std::uint32_t Width() const { return m_width; }
    std::uint32_t Height() const { return m_height; }
    std::uint8_t At(std::uint32_t x, std::uint32_t y) const
    {
        return static_cast<const std::uint8_t*>(
            m_frame.pixels)[std::size_t{y} * m_stride + std::size_t{x} * m_bytesPerPixel];
    }

private:
    ImageData::FrameData m_frame;
    std::uint32_t m_width;
    std::uint32_t m_height;
    std::uint32_t m_stride;
    std::uint32_t m_bytesPerPixel;
};

}

CBitmapView::ContourTools& CBitmapView::GetContourTools()
{
    if (m_contourTools == nullptr)
        m_contourTools.reset(new ContourTools);
    return *m_contourTools;
}

ImageData::WindowLevelPreset CBitmapView::GetToolWindowLevel()
{
    if (m_graph != nullptr)
        return m_graph->GetWindowLevelPreset(kCurrentStage);
    return GetCurrentWindowLevel();
}

void CBitmapView::DrawEditedContourNow()
{
    if (m_hWnd == nullptr)
        return;
    CClientDC dc(this);
    DrawEditedContour(&dc);
}

void CBitmapView::RedrawNow()
{
    if (m_hWnd == nullptr)
        return;
    Invalidate(TRUE);
    UpdateWindow();
}

bool CBitmapView::IsNearFirstPoint(const zolib::Polygon& contour, POINT point)
{
    if (contour.GetSize() == 0)
        return false;
    const POINT first = NormalizedToViewPoint(contour.GetPoint(0));
    return std::hypot(static_cast<double>(first.x - point.x), static_cast<double>(first.y - point.y)) < kNearFirstPoint;
}

// --- The presses ---------------------------------------------------------------------------------

void CBitmapView::OnFreehandContourButtonDown(UINT flags, POINT point)
{
    OnFreehandContourButtonDown(point, flags);
}

HRESULT CBitmapView::OnFreehandContourButtonDown(POINT point, UINT /*flags*/)
{
    // A pane drag keeps the flag clear: the drag, not the tool, owns the mouse.
    m_actionInProgress = m_viewDragMode == 0;
    if (!HasPlaneGeometry()) {
        RefreshCursorOfViewUnderMouse();
        return S_OK;
    }
    RecomputeAction(VM_ACTIVE_ROI_FREEHAND, point);
    m_editedContour.AddPoint(ViewToImage(ToPoint2(point)));
    DrawEditedContourNow();
    return S_OK;
}

void CBitmapView::OnPolygonContourClick(UINT flags, POINT point)
{
    OnPolygonContourClick(point, flags);
}

HRESULT CBitmapView::OnPolygonContourClick(POINT point, UINT flags)
{
    if (!HasPlaneGeometry()) {
        RefreshCursorOfViewUnderMouse();
        return S_OK;
    }
    if (m_editedContour.GetSize() > 2 && IsNearFirstPoint(m_editedContour, point)) {
        FinishContour(flags, point);
        return S_OK;
    }
    // Between clicks the tool's own code stays with the frame: only the first click records it.
    if ((GetActionCode(0, point) & 1) == 0)
        RecomputeAction(VM_ACTIVE_ROI_POLYGON, point);
    m_editedContour.AddPoint(ViewToImage(ToPoint2(point)));
    DrawEditedContourNow();
    return S_OK;
}

void CBitmapView::OnLiveWireClick(UINT flags, POINT point)
{
    OnLiveWireClick(point, flags);
}

HRESULT CBitmapView::OnLiveWireClick(POINT point, UINT flags)
{
    if (!HasPlaneGeometry()) {
        RefreshCursorOfViewUnderMouse();
        return S_OK;
    }
    if (GetOnDemandLoader().GetStatus(true) != OnDemandLoad::Queue::detail::Status::Loaded)
        return S_FALSE;
    const zolib::Point2 clicked = ViewToImage(ToPoint2(point));
    if (m_editedContour.GetSize() == 0 && !IsInsideImage(clicked))
        return S_FALSE;

    if (m_editedContour.GetSize() > 2 && IsNearFirstPoint(m_editedContour, point)) {
        for (int i = 0; i < m_liveWirePath.GetSize(); ++i)
            m_editedContour.AddPoint(m_liveWirePath.GetPoint(i));
        m_liveWirePath.Clear();
        FinishContour(flags, point);
        return S_OK;
    }

    if (m_editedContour.GetSize() == 0) {
        // A new contour: the grid of the previous one is of no use any more.
        m_costGrid.clear();
        m_costGridWidth = 0;
        m_costGridHeight = 0;
        m_liveWireGraph.reset();
        utility::intrusive_ptr<ImageData::Graph> graph(CreateLiveWireGraph());
        if (graph == nullptr || !BuildCostGrid(*graph))
            return S_FALSE;
        m_liveWireGraph = graph;
    }

    if (m_liveWirePath.GetSize() > 0) {
        for (int i = 0; i < m_liveWirePath.GetSize(); ++i)
            m_editedContour.AddPoint(m_liveWirePath.GetPoint(i));
        m_liveWirePath.Clear();
    } else {
        m_editedContour.AddPoint(clicked);
    }
    m_contourUndo.push_back(m_editedContour);
    DrawEditedContourNow();
    // Between clicks the tool's own code stays with the frame: only the first click records it.
    if ((GetActionCode(0, point) & 1) == 0)
        RecomputeAction(VM_ACTIVE_ROI_SNAKE, point);
    return S_OK;
}

void CBitmapView::OnRoiBrushButtonDown(UINT flags, POINT point)
{
    OnRoiBrushButtonDown(point, flags);
}

HRESULT CBitmapView::OnRoiBrushButtonDown(POINT point, UINT /*flags*/)
{
    m_actionInProgress = m_viewDragMode == 0;
    if (!HasPlaneGeometry()) {
        RefreshCursorOfViewUnderMouse();
        return S_OK;
    }
    RecomputeAction(VM_ACTIVE_ROI_BRUSH, point);
    if (CToolsHandler* handler = GetToolsHandler())
        if (CMouseTool* brush = views::GetStructureServices().GetRoiBrushTool(*handler);
            brush != nullptr && views::GetMeasurementServices().ActivateToolExclusively(brush))
            views::GetMeasurementServices().StartMouseToolDrag(brush, *this, point);
    return S_OK;
}

void CBitmapView::OnMagicWandButtonDown(UINT flags, POINT point)
{
    OnMagicWandButtonDown(point, flags);
}

HRESULT CBitmapView::OnMagicWandButtonDown(POINT point, UINT /*flags*/)
{
    m_actionInProgress = m_viewDragMode == 0;
    if (!HasPlaneGeometry()) {
        RefreshCursorOfViewUnderMouse();
        return S_OK;
    }
    if (!IsInsideImage(ViewToImage(ToPoint2(point)))) {
        // The beep is all the user gets: whether it sounded changes nothing.
        MessageBeep(MB_ICONINFORMATION);
        return E_FAIL;
    }
    RecomputeAction(VM_ACTIVE_ROI_GROWING, point);
    m_wandStart = point;
    RunMagicWand(point);
    return S_OK;
}

// --- The releases --------------------------------------------------------------------------------

void CBitmapView::FinishContour(UINT flags, POINT point)
{
    if (m_editedContour.GetSize() > 2) {
        if (const ImagePlaneGeometry* plane = GetImagePlaneGeometry()) {
            int mode = GetRoiServices().GetContourMode();
            if ((flags & MK_SHIFT) != 0)
                mode = 0;
            else if ((flags & MK_CONTROL) != 0)
                mode = 1;
            views::GetStructureServices().AddContourToCurrentStructure(m_editedContour, *plane, mode);
        }
    }
    if (CToolsHandler* handler = GetToolsHandler())
        if (CMouseTool* brush = views::GetStructureServices().GetRoiBrushTool(*handler))
            views::GetStructureServices().ReleaseRoiBrushTool(brush, *this, point);
    ClearEditedContour();
    // The drag code goes back to the tool's, and the action the press marked ends.
    EndBaseAction();
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CBitmapView::OnMagicWandButtonUp(UINT flags, POINT point)
{
    OnMagicWandButtonUp(point, flags);
}

HRESULT CBitmapView::OnMagicWandButtonUp(POINT /*point*/, UINT /*flags*/)
{
    EndBaseAction();
    bool taken = false;
    if (m_wandRegion) {
        const zolib::Bitmap& region = m_wandRegion->GetRegion();
        taken = views::GetStructureServices().TakeMagicWandRegion(*this, region.GetPixels(), region.GetWidth(),
                                                                  region.GetHeight());
    }
    m_wandRegion.reset();
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
    return taken ? S_OK : S_FALSE;
}

// --- The magic wand ------------------------------------------------------------------------------

void CBitmapView::RunMagicWand(POINT point)
{
    if (GetOnDemandLoader().GetStatus(true) != OnDemandLoad::Queue::detail::Status::Loaded)
        return;
    const WindowLevelPreset preset = GetToolWindowLevel();
    const utility::intrusive_ptr<ImageData::Source> source = GetSource();
    if (source == nullptr)
        return;
    // A graph over the image shown before would grow the region over that image's values.
    if (m_wandGraph != nullptr && m_wandGraph->GetSource() != source.get()) {
        m_wandRegion.reset();
        m_wandGraph.reset();
    }
    if (m_wandGraph == nullptr) {
        SIZE size{0, 0};
        GetImageSize(size);
        ImageData::DataProperties properties(source.get());
        properties.geometry.width = static_cast<std::int32_t>(size.cx);
        properties.geometry.height = static_cast<std::int32_t>(size.cy);
        properties.EnableStage(ImageData::kStagePostZoomWindowLevel);
        properties.colorMap = ColorMaps::GetColorMap(kGreyColorMap);
        // One grey byte a pixel: extended grey would give 32-bit colour of finer levels.
        properties.extendedGray = false;
        properties.SetWindowLevelPreset(preset, ImageData::MarkDirty::Yes);
        m_wandGraph = utility::intrusive_ptr<ImageData::Graph>(new ImageData::Graph(properties, source));
    } else {
        m_wandGraph->SetWindowLevelPreset(preset, nullptr);
    }

    const GreyFrame frame(*m_wandGraph);
    if (!frame.IsUsable())
        return;
    const std::uint32_t width = frame.Width();
    const std::uint32_t height = frame.Height();
    // The region's image is filled for each new region and again under another window/level,
    // which gives other values; the moves of one drag otherwise grow over the same image.
    ContourTools& tools = GetContourTools();
    std::vector<std::uint8_t>& image = tools.wandImage;
    const std::size_t size = std::size_t{width} * height;
    if (image.size() != size)
        m_wandRegion.reset();
    if (!m_wandRegion || tools.wandImagePreset != preset) {
        image.resize(size);
        for (std::uint32_t y = 0; y < height; ++y)
            for (std::uint32_t x = 0; x < width; ++x)
                image[std::size_t{y} * width + x] = frame.At(x, y);
        tools.wandImagePreset = preset;
    }
    if (!m_wandRegion)
        m_wandRegion =
            std::make_unique<zolib::RegionGrowing_C>(image.data(), static_cast<int>(width), static_cast<int>(height));

    const zolib::Point2 start = ViewToImage(ToPoint2(m_wandStart));
    const int seedX = PixelIndex(start.x, width);
    const int seedY = PixelIndex(start.y, height);
    const int value = image[static_cast<std::size_t>(seedY) * width + static_cast<std::size_t>(seedX)];
    const int tolerance = std::min(std::abs(point.y - m_wandStart.y) / 2, kMaximumWandTolerance);
    m_wandRegion->low = static_cast<std::uint8_t>(tolerance < value ? value - tolerance : 0);
    m_wandRegion->high = static_cast<std::uint8_t>(value < 255 - tolerance ? value + tolerance : 255);
    m_wandRegion->Grow(seedX, seedY, true);
    RedrawNow();
}

// --- The live wire -------------------------------------------------------------------------------

ImageData::Graph* CBitmapView::CreateLiveWireGraph()
{
    ImageData::Graph* graph = GetGraph(true);
    if (graph == nullptr)
        return nullptr;
    ImageData::Processing* stage = graph->GetPreWindowLevelStage();
    ImageData::Source* source = graph->GetSource();
    if (stage == nullptr || source == nullptr)
        return nullptr;
    ImageData::DataProperties properties(stage);
    properties.colorMap = ColorMaps::GetColorMap(kGreyColorMap);
    // The cost grid takes the 8-bit display values: extended grey would give 32-bit colour of
    // finer levels instead.
    properties.extendedGray = false;
    properties.SetWindowLevelPreset(GetToolWindowLevel(), ImageData::MarkDirty::Yes);
    properties.EnableStage(ImageData::kStagePreZoomWindowLevel);
    properties.EnableStage(ImageData::kStagePostZoomWindowLevel);
    return new ImageData::Graph(properties, utility::intrusive_ptr<ImageData::Source>(source));
}

bool CBitmapView::BuildCostGrid(ImageData::Graph& graph)
{
    const GreyFrame frame(graph);
    if (!frame.IsUsable())
        return false;
    const std::uint32_t width = frame.Width();
    const std::uint32_t height = frame.Height();
    const std::size_t columns = std::size_t{width} + 2;
    const std::size_t rows = std::size_t{height} + 2;
    m_costGrid.assign(columns * rows, 0.0);
    for (std::uint32_t y = 0; y < height; ++y) {
        double* row = &m_costGrid[(std::size_t{y} + 1) * columns];
        for (std::uint32_t x = 0; x < width; ++x)
            row[x + 1] = frame.At(x, y);
        row[0] = row[1];
        row[width + 1] = row[width];
    }
    std::copy_n(&m_costGrid[columns], columns, &m_costGrid[0]);
    std::copy_n(&m_costGrid[std::size_t{height} * columns], columns, &m_costGrid[(std::size_t{height} + 1) * columns]);
    m_costGridWidth = static_cast<std::int32_t>(width);
    m_costGridHeight = static_cast<std::int32_t>(height);

    std::vector<const double*> rowPointers(rows);
    for (std::size_t y = 0; y < rows; ++y)
        rowPointers[y] = &m_costGrid[y * columns];
    GetContourTools().liveWire.SetCostGrid(rowPointers.data(), m_costGridWidth, m_costGridHeight);
    return true;
}

void CBitmapView::FollowLiveWire(POINT point)
{
    if (!IsSelectedInPane() || m_editedContour.GetSize() == 0)
        return;
    const bool closing = IsNearFirstPoint(m_editedContour, point);
    m_liveWirePath = GetContourTools().liveWire.FindPath(ViewToImage(ToPoint2(point)), m_editedContour, closing);
    RedrawNow();
}

void CBitmapView::UpdateLiveWire()
{
    switch (GetActionCode(0, m_lastMousePoint)) {
    case VM_ROI_BOLUS_POINTS: {
        // The structure editor's hover.
        if (views::GetStructureServices().HasStructureEditor() &&
            views::GetStructureServices().UpdateStructureEditorHover(*this, GetCursorClientPoint()))
            RefreshCursorOfViewUnderMouse();
        break;
    }
    case VM_ROI_SNAKE:
        FollowLiveWire(GetCursorClientPoint());
        break;
    case VM_ROI_POLYGON:
    case VM_ROI_BRUSH:
        RefreshCursorOfViewUnderMouse();
        break;
    default:
        break;
    }
}

// --- Backspace -----------------------------------------------------------------------------------

BOOL CBitmapView::PreTranslateMessage(MSG* message)
{
    if (message == nullptr || message->message != WM_KEYDOWN || message->wParam != VK_BACK ||
        GetActionCode(0, m_lastMousePoint) != VM_ROI_SNAKE)
        return CBaseView::PreTranslateMessage(message);

    const bool last = !m_contourUndo.empty() && m_contourUndo.back().GetSize() == m_editedContour.GetSize();
    m_editedContour.Clear();
    const zolib::Point2 resume = m_liveWirePath.GetSize() > 0 ? m_liveWirePath.GetPoint(m_liveWirePath.GetSize() - 1)
                                                              : ViewToImage(ToPoint2(m_lastMousePoint));
    m_liveWirePath.Clear();
    if (m_contourUndo.empty()) {
        RefreshCursor();
    } else {
        if (last)
            m_contourUndo.pop_back();
        if (!m_contourUndo.empty()) {
            m_editedContour = m_contourUndo.back();
            m_contourUndo.pop_back();
            m_liveWirePath.AddPoint(resume);
        } else {
            SetCurrentAction(VM_ROI_SNAKE, false);
        }
    }
    // Also after the last step back: the emptied contour must leave the screen.
    RedrawNow();
    return TRUE;
}
