// The image view's conversions between stored pixel values and the displayed (modality) values
// in which window/level centres and widths are shown.
#include "views/image/CImageView.h"

#include "imagedata/Graph.h"
#include "objectmodel/Image.h"
#include "imagedata/UsableSlope.h"
#include "workspace/segments/CSegment.h"

#include <cmath>

// The graph is needed because the callers read the slab's rescale from it. A thickness equal to
// the segment's minimum is no slab: with a minimum of 1.0, 1.0 answers false and 1.5 true.
bool CImageView::ShowsSlab()
{
    CSegment* segment = GetSegment();
    if (segment == nullptr || GetViewGraph() == nullptr || segment->GetSlabMode() <= 0)
        return false;
    const double thickness = segment->GetSlabThickness();
    return thickness > 0 && thickness > segment->GetMinSlabThickness();
}

// True only while a graph exists, so the conversions below dereference GetViewGraph() without
// testing it again.
bool CImageView::TakesGraphRescale()
{
    return GetViewGraph() != nullptr && (IsSubtractionOn() || ShowsSlab());
}

// A centre is a position on the value scale, so it takes slope and intercept: with a usable slope
// of 2 and an intercept of -1000, 520 becomes -1000 + 2 * 520 = 40.
double CImageView::ToDisplayCentre(double centre)
{
    const ImagePtr image = GetCurrentImage();
    if (!image)
        return centre;
    if (TakesGraphRescale()) {
        const ImageData::Graph& graph = *GetViewGraph();
        return graph.GetRescaleIntercept(0) + ImageData::UsableSlope(graph.GetRescaleSlope(0)) * centre;
    }
    // Reached only without a graph. The intercept is left out because it cancels in the difference
    // of two values that share it.
    if (IsSubtractionOn())
        return ImageData::UsableSlope(image->GetRescaleSlope()) * centre;
    return image->GetRescaleIntercept() + ImageData::UsableSlope(image->GetRescaleSlope()) * centre;
}

// A width is a distance between two values, so no intercept enters in any branch: with slope 2,
// 200 becomes 400.
double CImageView::ToDisplayWidth(double width)
{
    const ImagePtr image = GetCurrentImage();
    if (!image)
        return width;
    if (TakesGraphRescale())
        return ImageData::UsableSlope(GetViewGraph()->GetRescaleSlope(0)) * width;
    return ImageData::UsableSlope(image->GetRescaleSlope()) * width;
}

// Inverse of ToDisplayCentre: 40 gives (40 + 1000) / 2 = 520. Both must choose the same branch in
// the same order, or a centre converted there and back would shift. Only the case without an image
// rounds.
double CImageView::FromDisplayCentre(double centre)
{
    const ImagePtr image = GetCurrentImage();
    if (!image)
        return std::round(centre);
    if (TakesGraphRescale()) {
        const ImageData::Graph& graph = *GetViewGraph();
        return (centre - graph.GetRescaleIntercept(0)) / ImageData::UsableSlope(graph.GetRescaleSlope(0));
    }
    if (IsSubtractionOn())
        return centre / ImageData::UsableSlope(image->GetRescaleSlope());
    return (centre - image->GetRescaleIntercept()) / ImageData::UsableSlope(image->GetRescaleSlope());
}

double CImageView::FromDisplayWidth(double width)
{
    const ImagePtr image = GetCurrentImage();
    if (!image)
        return std::round(width);
    if (TakesGraphRescale())
        return width / ImageData::UsableSlope(GetViewGraph()->GetRescaleSlope(0));
    return width / ImageData::UsableSlope(image->GetRescaleSlope());
}

// Unlike the window conversions, subtraction alone does not select the graph here; only a slab
// does. The two flags act independently: for 520 with slope 2 and intercept -1000, both give 40,
// the slope alone 1040, the intercept alone -480.
double CImageView::RescaleValue(double value, bool applySlope, bool applyIntercept)
{
    const ImagePtr image = GetCurrentImage();
    if (!image)
        return value;
    double slope = 0;
    double intercept = 0;
    if (ShowsSlab()) {
        slope = GetViewGraph()->GetRescaleSlope(0);
        intercept = GetViewGraph()->GetRescaleIntercept(0);
    } else {
        slope = image->GetRescaleSlope();
        intercept = image->GetRescaleIntercept();
    }
    return (applySlope ? ImageData::UsableSlope(slope) * value : value) + (applyIntercept ? intercept : 0.0);
}

void CImageView::GetValueRange(std::int32_t& minimum, std::int32_t& maximum)
{
    minimum = static_cast<std::int32_t>(GetMinPixelValue());
    maximum = static_cast<std::int32_t>(GetMaxPixelValue());
}

// Asks about the linked image's own subtraction, not the one this view shows.
bool CImageView::HasDerivedLinkedData()
{
    const ImagePtr image = GetCurrentImage();
    if (!image || !image->HasLinkedImage())
        return false;
    const ImagePtr linked = image->GetLinkedImage();
    return linked && linked->IsSubtractionActive();
}
