// The values of a one-point measurement: after the base's refresh, the pixels the view shows under
// the point are handed to the kind, which reads its values from them.
#include "measurements/objects/CMeasurement2DPoint.h"

#include "imagedata/Data.h"
#include "imagedata/FrameData.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "objectmodel/Image.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"

namespace {

// The frame the view shows, lent with its size.
struct ShownPixels {
    ImageData::FrameData frame;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The size of the frame as the node that lent it describes it; none when it has no pixels.
void TakeFrameSize(ShownPixels& shown)
{
    if (!shown.frame.IsValid() || shown.frame.node == nullptr) {
        shown.width = 0;
        shown.height = 0;
        return;
    }
    shown.width = static_cast<std::int32_t>(shown.frame.node->geometry.width);
    shown.height = static_cast<std::int32_t>(shown.frame.node->geometry.height);
}

} // namespace

void CMeasurement2DPoint::OnViewUpdated(CBaseView* view, std::int32_t flags)
{
    RefreshForUpdatedView(view, flags);
}

bool CMeasurement2DPoint::UpdateValues(CBaseView* view, bool force, std::int32_t flags)
{
    const bool result = CMeasurement::UpdateValues(view, force, flags);
    ShownPixels shown;
    switch (ClassifyView(view)) {
    case MeasurementViewKind::Transversal:
        // The bitmap of a transversal view is the measurement's only while the view is its own.
        if (IsBoundToView(view) && GetPixelDataForView(view, false, 0, shown.frame))
            TakeFrameSize(shown);
        break;
    case MeasurementViewKind::Image: {
        // While the value box is placed anew, the values are those of the label group's image,
        // whatever frame the view shows.
        const bool useLabelGroup = force && HasValueLabel(view);
        std::int32_t frame = static_cast<const CImageView*>(static_cast<CImageView*>(view))->GetCurrentFrame();
        if (std::int32_t point = 0, group = 0; useLabelGroup && GetLabelPoint(point, group))
            frame = GetGroupFrame(group);
        if (GetPixelDataForView(view, useLabelGroup, frame, shown.frame))
            TakeFrameSize(shown);
        break;
    }
    case MeasurementViewKind::Section:
        if (GetPixelDataForView(view, false, 0, shown.frame))
            TakeFrameSize(shown);
        break;
    case MeasurementViewKind::OtherBitmap:
    case MeasurementViewKind::Other:
        break;
    }
    // The kind hears of a missing frame too: it shows no value then.
    const void* pixels = shown.width > 0 && shown.height > 0 ? shown.frame.pixels : nullptr;
    if (ComputePointValues(pixels, shown.width, shown.height, view, force, flags))
        UpdateValueLabel(view, flags);
    return result;
}
