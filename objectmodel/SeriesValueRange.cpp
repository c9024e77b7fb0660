// The modality value range of a series' images, as the percentage window reads it.
#include "objectmodel/SeriesBase_C.h"

#include "imagedata/DICOM.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"

#include <cmath>
#include <mutex>

namespace odm {

std::optional<std::pair<double, double>> SeriesBase_C::GetValueRange(const SeriesSubset& selection)
{
    if (selection.series && selection.series.get() != this)
        return std::nullopt;
    const std::lock_guard guard(GetLock());
    const utility::intrusive_ptr<ImageList_C> images = selection.series ? selection.GetImageList() : GetImageList();
    if (!images)
        return std::nullopt;
    // The list counts an image without pixel data as the widest stored range; when no image has
    // pixel data that range is all there is, which is no range of these images.
    bool anyPixelData = false;
    for (const utility::intrusive_ptr<Image>& image : *images)
        if (image && image->GetFrameSource()) {
            anyPixelData = true;
            break;
        }
    if (!anyPixelData)
        return std::nullopt;
    const double minimum = images->GetMinimumValue();
    const double maximum = images->GetMaximumValue();
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || maximum < minimum)
        return std::nullopt;
    return std::pair{minimum, maximum};
}

}
