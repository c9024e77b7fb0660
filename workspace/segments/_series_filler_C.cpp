/*
 * Rebuilds an image set's entries from the series' current image list. The new list is built
 * beside the old one, because a refresh still reads the old entries' settings, and replaces it at
 * the end. A missing or empty image list is no failure: the set just becomes empty.
 */
#include "workspace/segments/_series_filler_C.h"

#include "imagedata/ImageProcessingType.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"

#include <memory>
#include <utility>

_series_filler_C::_series_filler_C(utility::intrusive_ptr<odm::SeriesBase_C> series, const CSegment* segment)
    : m_series(std::move(series)), m_segment(segment)
{
}

bool _series_filler_C::operator()(std::vector<CImageSet::ITEM>& entries, bool& singleSeries, bool refresh) const
{
    if (!m_segment || !m_series) {
        singleSeries = false;
        return false;
    }
    const utility::intrusive_ptr<odm::ImageList_C> list = m_series->GetImageList();
    const std::size_t count = list ? list->size() : 0;
    std::vector<CImageSet::ITEM> fresh(count);
    for (std::size_t i = 0; i < count; ++i) {
        CImageSet::ITEM& entry = fresh[i];
        entry.image = list->GetAt(static_cast<std::int64_t>(i));
        entry.Refresh();
        // An entry without an image keeps its place, so entry indices go on matching the positions
        // in the series' list.
        if (!entry.image)
            continue;
        if (!refresh) {
            ImageData::ImageProcessingType processing;
            entry.image->GetProcessingType(processing);
            // Without an orientation set on the image, the entry gets no settings bags at all.
            if (processing.orientationSet) {
                ImageData::ViewSettings settings;
                const std::int32_t code = processing.orientation;
                settings.processing.SetOrientation(&code, false, true);
                settings.processingPresent = true;
                // Initial and current start out equal but are separate objects, so changing the
                // current settings later leaves the initial ones intact.
                entry.initial = std::make_unique<ImageData::ViewSettings>(settings);
                entry.current = std::make_unique<ImageData::ViewSettings>(settings);
            }
            continue;
        }
        // Images are matched by identity, not by position, so settings follow their image when the
        // series is reordered. An image with no old entry stays without settings here.
        for (CImageSet::ITEM& old : entries) {
            old.Refresh();
            if (old.image != entry.image)
                continue;
            // Copied rather than moved, so the old entry can still serve a second listing of the
            // same image.
            if (old.current)
                entry.current = std::make_unique<ImageData::ViewSettings>(*old.current);
            if (old.initial)
                entry.initial = std::make_unique<ImageData::ViewSettings>(*old.initial);
            // The first old entry with this image wins; later duplicates are not looked at.
            break;
        }
    }
    entries = std::move(fresh);
    singleSeries = true;
    return true;
}
