#include "workspace/panes/CellViewSettings.h"

#include "imagedata/ViewSettings.h"
#include "objectmodel/Image.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"

#include <cstdint>

namespace {

// The centred alignment a bag without one stands for.
constexpr std::int32_t kCellViewCentred = 17;

}

void FitCellViewSettings(ISegmentView& view, ISegmentImageView& imageView, ImageData::ViewSettings& settings,
                         const utility::intrusive_ptr<odm::Image>& image)
{
    std::int32_t orientation = kCellViewCentred;
    settings.GetAlignment(orientation);
    if (view.GetOrientation() != orientation)
        view.SetOrientation(orientation, false);
    if (image) {
        // The bag's own processing wins over what the view's data provider reports.
        double processing = 0.0;
        if (settings.processingPresent)
            processing = settings.processing.orientation;
        else if (!imageView.GetProcessingValue(processing))
            processing = 0.0;
        imageView.AdaptZoomPanToView(settings, image, processing, orientation);
    }
}
