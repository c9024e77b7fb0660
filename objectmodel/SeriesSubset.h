#pragma once
// A series, or one stack of it: the record that views, segments, sections and volume tools hand
// to each other. The key is a position key of the series' dimensions (its -1 entries are left
// open, the first of them is the free dimension); an empty key means the whole series.
#include "core/events/intrusive_ptr.h"

#include <cstdint>
#include <vector>

namespace odm {

class Image;
class ImageList_C;
class SeriesBase_C;

// The sibling positions of a subset along its free dimension.
struct DimensionCursor {
    std::vector<std::vector<std::int32_t>> positions;
    std::int32_t current = -1;    // index of the subset's own key in positions, -1 when absent
    std::int32_t dimensions = 0;  // number of splitting dimensions of the series
};

struct SeriesSubset {
    utility::intrusive_ptr<SeriesBase_C> series;
    std::vector<std::int32_t> key;

    SeriesSubset() = default;
    SeriesSubset(utility::intrusive_ptr<SeriesBase_C> subsetSeries, std::vector<std::int32_t> subsetKey = {});

    // Without a series each list is a new empty list.
    utility::intrusive_ptr<ImageList_C> GetImageList() const;
    utility::intrusive_ptr<ImageList_C> GetGeometricImageList() const;
    utility::intrusive_ptr<ImageList_C> GetVolumeImageList() const;
    // The first image of the image list; null when the subset has none.
    utility::intrusive_ptr<Image> GetFirstImage() const;
    std::int64_t GetImageCount() const;
    bool CanProject() const;
    // Narrows a key with a free dimension to the first stack of the series.
    void SelectFirstPosition();
    DimensionCursor GetDimensionCursor(bool volumesOnly) const;

    // The stack that holds both images: the first image's series with the dimension in which
    // the two indexes differ left open.
    static SeriesSubset FromImagePair(const utility::intrusive_ptr<Image>& first,
                                      const utility::intrusive_ptr<Image>& second);

    // The same series object and element-wise equal keys.
    friend bool operator==(const SeriesSubset& a, const SeriesSubset& b)
    {
        return a.series.get() == b.series.get() && a.key == b.key;
    }
};

}
