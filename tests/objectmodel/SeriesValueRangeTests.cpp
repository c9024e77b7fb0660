// The modality value range of a series' selected images: the smallest and largest real value
// over them, and no range for a selection of another series, for no images or while any image
// lacks pixel data.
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
                                      double intercept, std::vector<std::int32_t> dimensionIndex = {})
{
    seriesstandin::ImageSpec spec;
    spec.uid = "1.2.826.0.1.3680043.10.543.182." + std::to_string(number);
    spec.instanceNumber = number;
    spec.dimensionIndex = std::move(dimensionIndex);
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
    SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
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
    // One image loaded, one still waiting for its pixel data.
    const SeriesPtr mixed = SeriesOf({Image(5, {10, 20, 30, 40}, 2.0, -5.0), Image(6, {}, 1.0, 0.0)});
    // Two slices at two time points, indexed (slice, time): real values 0 to 30 at time 1, 100 to
    // 500 at time 2.
    const SeriesPtr dynamic =
        SeriesOf({Image(7, {0, 10, 20, 30}, 1.0, 0.0, {1, 1}), Image(8, {5, 10, 15, 20}, 1.0, 0.0, {2, 1}),
                  Image(9, {10, 20, 30, 40}, 10.0, 0.0, {1, 2}), Image(10, {15, 20, 25, 50}, 10.0, 0.0, {2, 2})});
    const SeriesPtr empty = odm::SeriesBase_C::Create(nullptr);
    const ClearOnExit clear{{both, one, withoutPixels, mixed, dynamic, empty}};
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
        {"an image still without pixel data", mixed, {}, std::nullopt},
        {"the same, whole series selected", mixed, odm::SeriesSubset(mixed), std::nullopt},
        {"no images", empty, {}, std::nullopt},
        {"every time point", dynamic, {}, std::pair{0.0, 500.0}},
        {"the second time point", dynamic, odm::SeriesSubset(dynamic, {-1, 2}), std::pair{100.0, 500.0}},
        {"the first slice", dynamic, odm::SeriesSubset(dynamic, {1, -1}), std::pair{0.0, 400.0}},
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
