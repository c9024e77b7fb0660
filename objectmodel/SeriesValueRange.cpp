// The modality value range of a series' images, as the percentage window reads it.
#include "objectmodel/SeriesBase_C.h"

#include "imagedata/DICOM.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"

#include <algorithm>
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
    // While any image still lacks its pixel data (loaded on demand) the range of the images is
    // not known yet; nor is it when a value is no number.
    std::optional<std::pair<double, double>> range;
    for (const utility::intrusive_ptr<Image>& entry : *images) {
        // Held by a reference of its own while it is read.
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): that reference
        const utility::intrusive_ptr<Image> image = entry;
        if (!image)
            continue;
        const utility::intrusive_ptr<ImageData::DICOM> source = image->GetFrameSource();
        if (!source)
            return std::nullopt;
        const double minimum = source->GetMinimumValue();
        const double maximum = source->GetMaximumValue();
        if (!std::isfinite(minimum) || !std::isfinite(maximum) || maximum < minimum)
            return std::nullopt;
        if (!range)
            range = std::pair{minimum, maximum};
        range->first = std::min(range->first, minimum);
        range->second = std::max(range->second, maximum);
    }
    return range;
}

}
