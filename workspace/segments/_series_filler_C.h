#pragma once
// The filler a segment gives the image set it fills from its series: it lists the series' images
// in their current order, carries the view settings of images already shown over to a refresh,
// and gives images new to the set their own orientation on a fresh fill.
#include "core/events/intrusive_ptr.h"
#include "workspace/segments/CImageSet.h"

#include <vector>

class CSegment;

namespace odm {
class SeriesBase_C;
}

class _series_filler_C {
public:
    // `segment` is only tested for null.
    _series_filler_C(utility::intrusive_ptr<odm::SeriesBase_C> series, const CSegment* segment);

    // False, with the entries untouched and `singleSeries` false, without a series or a segment.
    bool operator()(std::vector<CImageSet::ITEM>& entries, bool& singleSeries, bool refresh) const;

private:
    utility::intrusive_ptr<odm::SeriesBase_C> m_series;
    const CSegment* m_segment;
};
