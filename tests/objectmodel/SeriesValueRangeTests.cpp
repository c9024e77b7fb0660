// The modality value range of a series' selected images: the smallest and largest real value
// over them, and no range for a selection of another series, for no images or for images
// without pixel data.
#include "objectmodel/SeriesBase_C.h"

#include "objectmodel/Image.h"
#include "objectmodel/SeriesSubset.h"
#include "tests/objectmodel/NativeDicomSource.h"
#include "tests/objectmodel/SeriesStandIns.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace seriesvaluerange {

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using Range = std::optional<std::pair<double, double>>;

// An image of 2 x 2 16-bit samples whose real values are intercept + slope x sample; without
// samples it has no pixel data.
utility::intrusive_ptr<Slice_C> Image(int number, const std::vector<std::uint32_t>& samples, double slope,
                                      double intercept)
{
    seriesstandin::ImageSpec spec;
    spec.uid = "1.2.826.0.1.3680043.10.543.182." + std::to_string(number);
    spec.instanceNumber = number;
    auto image = seriesstandin::MakeImage(spec);
    if (!samples.empty()) {
        qvtest::SourceShape shape;
        shape.columns = 2;
        shape.rows = 2;
        shape.slope = slope;
        shape.intercept = intercept;
        image->SetFrameSource(qvtest::MakeSource(shape, samples));
    }
    return image;
}

SeriesPtr SeriesOf(const std::vector<utility::intrusive_ptr<Slice_C>>& images)
{
    const SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    for (const auto& image : images)
        EXPECT_GE(series->AddImage(seriesstandin::AsImage(image), false), 0);
    return series;
}

// Empties the series so that the images, which name it, let it go.
struct ClearOnExit {
    std::vector<SeriesPtr> series;
    ~ClearOnExit()
    {
        for (const SeriesPtr& each : series)
            each->Clear();
    }
};

TEST(SeriesValueRange, TheRangeOfTheSelectedImagesOrOfNone)
{
    // Real values 15 to 75 (slope 2, intercept -5), and 1000 to 1100.
    const SeriesPtr both = SeriesOf({Image(1, {10, 20, 30, 40}, 2.0, -5.0), Image(2, {0, 100, 50, 5}, 1.0, 1000.0)});
    const SeriesPtr one = SeriesOf({Image(3, {10, 20, 30, 40}, 2.0, -5.0)});
    const SeriesPtr withoutPixels = SeriesOf({Image(4, {}, 1.0, 0.0)});
    const SeriesPtr empty = odm::SeriesBase_C::Create(nullptr);
    const ClearOnExit clear{{both, one, withoutPixels, empty}};
    struct Case {
        const char* name;
        SeriesPtr series;
        odm::SeriesSubset selection;
        Range expected;
    };
    const Case cases[] = {
        {"no selection: every image", both, {}, std::pair{15.0, 1100.0}},
        {"the whole series selected", both, odm::SeriesSubset(both), std::pair{15.0, 1100.0}},
        {"a series of one image", one, {}, std::pair{15.0, 75.0}},
        {"a selection of another series", one, odm::SeriesSubset(both), std::nullopt},
        {"images without pixel data", withoutPixels, {}, std::nullopt},
        {"no images", empty, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Range range = c.series->GetValueRange(c.selection);
        ASSERT_EQ(range.has_value(), c.expected.has_value());
        if (range) {
            EXPECT_DOUBLE_EQ(range->first, c.expected->first);
            EXPECT_DOUBLE_EQ(range->second, c.expected->second);
        }
    }
}

}
