#pragma once
// An axial stack of stand-in images at 1 mm spacing for the segment benchmarks, shown whole in
// a test segment.
#include "objectmodel/ImageList_C.h"
#include "tests/objectmodel/SeriesStandIns.h"
#include "tests/workspace/SegmentStandIns.h"

#include <memory>
#include <string>
#include <vector>

namespace workspacebench {

// A series of `count` axial images whose UIDs end in their instance numbers after `uidRoot`.
inline utility::intrusive_ptr<odm::SeriesBase_C> MakeAxialSeries(const std::string& uidRoot, int count)
{
    auto series = odm::SeriesBase_C::Create(nullptr);
    for (int i = 0; i < count; ++i) {
        const auto image =
            seriesstandin::MakeImage(seriesstandin::AxialSpec(uidRoot + std::to_string(i + 1), i + 1, i * 1.0),
                                     utility::intrusive_ptr<odm::Series>(series.get()));
        series->AddImage(seriesstandin::AsImage(image), false);
    }
    return series;
}

// Every image of the series, in its order, becomes the segment's image set.
inline void ShowWholeSeries(workspacetest::TestSegment& segment,
                            const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    const auto list = series->GetImageList();
    segment.Show(
        std::make_unique<CImageSet>(std::vector<utility::intrusive_ptr<odm::Image>>(list->begin(), list->end())),
        series);
}

}
