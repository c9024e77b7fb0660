// The bitmap views' answers to the frame's zoom manager.
#include "views/services/FrameViewServices.h"

#include "imagedata/Graph.h"
#include "imagedata/ZoomPanGeometry.h"
#include "views/bitmap/CBitmapView.h"

namespace views {

void FrameImageViewServices::GetRoamingZoomPan(CBitmapView& view, double& zoom, double& panX, double& panY)
{
    // The neutral answer is written first, so a view without a graph or without a zoom and pan
    // stage reports zoom 1 and pan 0, 0.
    zoom = 1;
    panX = 0;
    panY = 0;
    const ImageData::Graph* graph = view.GetGraph(false);
    if (graph == nullptr || graph->GetStage(ImageData::kStageZoomPan) == nullptr)
        return;
    // A fitted picture is expressed as the unit zoom with its equivalent pan; the graph's own zoom
    // and pan are read only outside fit mode.
    if (graph->IsFitMode()) {
        zoom = graph->GetUnitZoom();
        graph->GetFitEquivalentPan(panX, panY);
        return;
    }
    zoom = graph->GetZoom();
    graph->GetPan(panX, panY);
}

bool FrameImageViewServices::GetImageSizeInMillimetres(CBitmapView& view, double& width, double& height)
{
    zolib::Point2 size;
    // On failure width and height keep what the caller put in them.
    if (!view.GetPhysicalImageSize(size))
        return false;
    width = size.x;
    height = size.y;
    return true;
}

void FrameImageViewServices::GetReanchoringShift(CBitmapView& view, double fromZoom, double toZoom, double& x,
                                                 double& y)
{
    x = 0;
    y = 0;
    const ImageData::Graph* graph = view.GetGraph(false);
    if (graph == nullptr)
        return;
    std::int32_t width = 0, height = 0;
    graph->GetScaledImageSize(width, height);
    ImageData::DataProperties::Vector shift;
    // The shift is worked out in a local vector and handed back through x and y; the graph is only
    // read, so applying the shift is left to the caller.
    ImageData::ShiftPanForZoomChange(fromZoom, toZoom, shift, graph->GetViewRect(), width, height,
                                     static_cast<std::int32_t>(view.GetAlignmentCode()));
    x = shift.x;
    y = shift.y;
}

}
