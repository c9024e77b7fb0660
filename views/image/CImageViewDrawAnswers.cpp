// The image view's answers around its drawing: what it paints into the magnifier, the keys it
// adds to its view state, the load progress the loading image shows, the stored value under a
// point, the linked 3D view and the actions that need it.
#include "views/image/CImageView.h"

#include "frames/neighbours/ViewTypes.h"
#include "frames/viewing/CMagnifierCursor.h"
#include "frames/viewing/CMagnifierInfo.h"
#include "imagedata/DICOM.h"
#include "imagedata/Graph.h"
#include "imagedata/StageId.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"
#include "workspace/neighbours/Views.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/ISegmentWorkingArea.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// The actions that work on the 3D view linked to the image view.
constexpr int kLinkedViewActions[] = {83, 89, 91, 93};

// A stored value of the pipeline's output form back in the data set's own representation: both
// give the same modality value through their rescale values (the pipeline moves signed values up
// and may shift bits out).
int ToDatasetValue(double value, const ImageData::Data& node, const ImageData::DICOM& source)
{
    const double modality = node.GetRescaleSlope() * value + node.GetRescaleIntercept();
    const double slope = source.GetDatasetRescaleSlope() != 0 ? source.GetDatasetRescaleSlope() : 1.0;
    return static_cast<int>(std::lround((modality - source.GetDatasetRescaleIntercept()) / slope));
}

}

// --- The magnifier ---------------------------------------------------------------------------------

bool CImageView::PaintMagnifier(CDC* dc, CMagnifierInfo* info)
{
    if (dc == nullptr || info == nullptr)
        return true;
    const CRect area = info->m_area;
    const int width = area.Width();
    const int height = area.Height();
    if (!GetCurrentImage()) {
        DrawNoImageText(dc, RECT{0, 0, width, height});
        return true;
    }
    const int state = GetDrawState();
    if (state == views::kDrawStateFailed || state == views::kDrawStateLoading) {
        const int half = std::min(width, height) / 8;
        DrawStateImage(dc, state, CRect(width / 2 - half, height / 2 - half, width / 2 + half, height / 2 + half));
        return true;
    }
    if (!info->m_mainGraph) {
        // The view's graph is brought up to date first, so that the magnifier shares current
        // stages.
        ImageData::Graph* own = GetGraph(true);
        if (own == nullptr)
            return true;
        own->SetCurrentFrame(m_frameIndex);
        own->GetOutputFrame();
        CMagnifierCursor::UpdateFromView(*info, own->GetPreWindowLevelStage(), *this,
                                         own->GetStage(ImageData::kSubtractionStage), nullptr);
    }
    ImageData::Graph* graph = info->m_mainGraph.get();
    if (graph == nullptr)
        return true;
    // The graph leaves its stages alone when the rectangle is the one they have.
    graph->SetViewRect(ImageData::Graph::Rect{area.left, area.top, area.right, area.bottom});
    graph->Invalidate(ImageData::kPreZoomWindowLevelStage, true);
    ImageData::FrameData frame = graph->GetOutputFrame();
    const POINT position{static_cast<LONG>(graph->GetStageOffsetX(0) + 0.5) + info->m_corner.x,
                         static_cast<LONG>(graph->GetStageOffsetY(0) + 0.5) + info->m_corner.y};
    BlitImage(dc, &frame, reinterpret_cast<const BITMAPINFO*>(graph->GetDisplayBitmapInfo(true)), position);
    DrawShuttersAndStateOverlays(dc, GetCurrentImage(), graph, &info->m_corner);
    DrawShutter(dc, graph, &info->m_corner);
    return true;
}

// --- View state and load progress ------------------------------------------------------------------

void CImageView::WriteSubtractionState(Json::Value& json, ImageData::Graph& graph)
{
    if (!IsSubtractionOn() || graph.GetStage(ImageData::kSubtractionStage) == nullptr)
        return;
    Json::Value dsa(Json::objectValue);
    dsa["applicableFrame"] = Json::Int(graph.GetSubtractionSourceFrame(m_frameIndex));
    dsa["anatomicBackground"] = graph.IsAnatomicBackgroundOn();
    json["dsa"] = dsa;
}

bool CImageView::BuildViewStateJson(Json::Value& json)
{
    json["selectedFrame"] = Json::Int(GetFrameIndex(false));
    if (m_graph != nullptr)
        WriteSubtractionState(json, *m_graph);
    const ImagePtr image = GetCurrentImage();
    json["IsMIPinView"] = image && image->GetMipDescription().mode != 0;
    return CBitmapView::BuildViewStateJson(json);
}

void CImageView::GetLoadProgress(std::uint64_t& done, std::uint64_t& total)
{
    CBitmapView::GetLoadProgress(done, total);
    if (!IsCinePlaying())
        return;
    const ImagePtr shown = GetShownObject().image;
    if (!shown)
        return;
    const std::lock_guard lock(shown->GetLock());
    if (shown->HasPendingFrames())
        total += static_cast<std::uint64_t>(std::max<std::int64_t>(shown->GetPendingFrameCount(), 0));
}

bool CImageView::CanPreserveContent()
{
    std::uint64_t done = 0;
    std::uint64_t total = 0;
    GetLoadProgress(done, total);
    return total < 2;
}

// --- The stored value under a point ----------------------------------------------------------------

bool CImageView::GetPixelValueAt(const zolib::Point2& normalized, int& value)
{
    if (!GetCurrentImage())
        return false;
    ImageData::Graph* graph = GetGraph(true);
    if (graph == nullptr)
        return false;
    graph->SetCurrentFrame(m_frameIndex);
    graph->GetOutputFrame();
    // The stored values lie in the frame before window/level, at the image's own size and
    // orientation; the output frame is the view's picture and holds no stored values.
    const ImageData::Processing* stage = graph->GetPreWindowLevelFrameStage();
    const ImageData::FrameData frame = graph->GetPreWindowLevelFrame();
    if (stage == nullptr || !frame.IsValid())
        return false;
    const ImageData::FrameGeometry& format = stage->geometry;
    if (format.samplesPerPixel != 1 || format.width == 0 || format.height == 0)
        return false;
    if (!std::isfinite(normalized.x) || !std::isfinite(normalized.y) || normalized.x < 0 || normalized.y < 0)
        return false;
    const double columnValue = std::floor(normalized.x * format.width);
    const double rowValue = std::floor(normalized.y * format.height);
    if (columnValue >= format.width || rowValue >= format.height)
        return false;
    const auto column = static_cast<std::uint64_t>(columnValue);
    const auto row = static_cast<std::uint64_t>(rowValue);
    const std::uint32_t bytesPerSample = format.bitsAllocated / 8;
    if (bytesPerSample != 1 && bytesPerSample != 2)
        return false;
    const std::uint64_t stride =
        format.rowStride != 0 ? format.rowStride : std::uint64_t{format.width} * bytesPerSample;
    const std::uint64_t offset = row * stride + column * bytesPerSample;
    if (offset + bytesPerSample > frame.byteSize)
        return false;
    const auto* bytes = static_cast<const std::uint8_t*>(frame.pixels) + offset;
    double sample = 0;
    if (bytesPerSample == 1) {
        sample = *bytes;
    } else {
        std::uint16_t word = 0;
        std::memcpy(&word, bytes, sizeof(word));
        sample = word;
    }
    const auto* source = dynamic_cast<const ImageData::DICOM*>(graph->GetSource());
    value = source != nullptr ? ToDatasetValue(sample, *stage, *source) : static_cast<int>(sample);
    return true;
}

// --- The linked 3D view ----------------------------------------------------------------------------

CBaseView* CImageView::FindLinkedView()
{
    const ImagePtr image = GetCurrentImage();
    if (!GetShownObject().image || !image || !image->HasPlaneGeometry() || image->IsLocalizer())
        return nullptr;
    CMultipleViewPane* pane = GetPane();
    ISegmentWorkingArea* area = pane != nullptr ? pane->GetWorkingArea() : nullptr;
    ISegmentView* self = workspace::GetViewServices().AsSegmentView(*this);
    if (area == nullptr || self == nullptr)
        return nullptr;
    const utility::intrusive_ptr<odm::SeriesBase_C> series =
        workspace::GetViewServices().GetViewSeriesObject(*self, false);
    if (!series)
        return nullptr;
    std::vector<ISegmentPane*> panes;
    area->GetPanes(panes);
    for (ISegmentPane* each : panes) {
        if (each == nullptr)
            continue;
        for (ISegmentView* view : each->GetViews(false, false)) {
            if (view == nullptr || frames::ToViewType(view->GetViewKind()) != frames::ViewType::ThreeD)
                continue;
            if (workspace::GetViewServices().GetViewSeriesObject(*view, false) == series)
                return workspace::GetViewServices().AsBaseView(*view);
        }
    }
    return nullptr;
}

bool CImageView::IsActionAvailable(int code)
{
    if (std::find(std::begin(kLinkedViewActions), std::end(kLinkedViewActions), code) != std::end(kLinkedViewActions))
        return FindLinkedView() != nullptr;
    return CBitmapView::IsActionAvailable(code);
}
