// The value histogram of a series: counts, the fill rule for rare values, the scaling per image
// and when the series computes and keeps it.
#include "objectmodel/SeriesHistogram.h"

#include "dicom/OnDemandLoadStatus.h"
#include "objectmodel/HistogramView.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/objectmodel/NativeDicomSource.h"
#include "tests/objectmodel/SeriesStandIns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using ImagePtr = utility::intrusive_ptr<odm::Image>;

// An image whose frame source holds `samples` (one frame, `columns` x `rows`).
ImagePtr MakePixelImage(const std::string& uid, std::int32_t bits, std::int32_t columns, std::int32_t rows,
                        const std::vector<std::uint32_t>& samples)
{
    seriesstandin::ImageSpec spec;
    spec.uid = uid;
    spec.columns = columns;
    spec.rows = rows;
    auto image = seriesstandin::MakeImage(spec);
    qvtest::SourceShape shape;
    shape.columns = columns;
    shape.rows = rows;
    shape.bitsAllocated = bits;
    shape.bitsStored = bits;
    image->SetFrameSource(qvtest::MakeSource(shape, samples));
    return seriesstandin::AsImage(image);
}

// Samples with the given number of occurrences of value first, first + 1, ... (one row).
std::vector<std::uint32_t> WithCounts(std::uint32_t first, const std::vector<std::uint32_t>& counts)
{
    std::vector<std::uint32_t> samples;
    for (std::size_t i = 0; i < counts.size(); ++i)
        samples.insert(samples.end(), counts[i], first + static_cast<std::uint32_t>(i));
    return samples;
}

TEST(SeriesHistogram, EightBitValuesTenToTwoHundred)
{
    // Each value three times: rows of 10, 11, ..., 200.
    std::vector<std::uint32_t> samples;
    for (int row = 0; row < 3; ++row) {
        for (std::uint32_t value = 10; value <= 200; ++value)
            samples.push_back(value);
    }
    const ImagePtr image = MakePixelImage("1.2.1", 8, 191, 3, samples);
    odm::SeriesHistogram histogram;
    histogram.Compute({image});
    EXPECT_TRUE(histogram.IsValid());
    EXPECT_EQ(histogram.GetSmallest(), 10);
    EXPECT_EQ(histogram.GetLargest(), 200);
    EXPECT_EQ(histogram.GetRangeStart(), 10);
    EXPECT_EQ(histogram.GetRangeEnd(), 200);
    EXPECT_EQ(histogram.GetPeakCount(), 3);
    // The largest value has no entry of its own.
    ASSERT_EQ(histogram.GetWeights().size(), 190u);
    EXPECT_EQ(histogram.GetWeights(), std::vector<std::int32_t>(190, 600));
    EXPECT_EQ(histogram.GetWeight(0), 600);
    EXPECT_EQ(histogram.GetWeight(189), 600);
    EXPECT_EQ(histogram.GetWeight(190), 1);
    EXPECT_EQ(histogram.GetWeight(-1), 1);
}

// Values 100 .. 106 occurring 4, 1, 0, 6, 2, 0 and 1 times in one 16-bit image.
TEST(SeriesHistogram, RareValuesTakeTheFillValueOfTheirNeighbours)
{
    const std::vector<std::uint32_t> counts{4, 1, 0, 6, 2, 0, 1};
    const std::vector<std::uint32_t> samples = WithCounts(100, counts);
    const auto columns = static_cast<std::int32_t>(samples.size());
    const ImagePtr image = MakePixelImage("1.2.2", 16, columns, 1, samples);
    const ImagePtr twin = MakePixelImage("1.2.3", 16, columns, 1, samples);
    const ImagePtr withoutSource = seriesstandin::AsImage(seriesstandin::MakeImage(seriesstandin::ImageSpec{}));

    struct Case {
        const char* name;
        std::vector<ImagePtr> images;
        std::vector<std::int32_t> weights;
        std::int32_t peak;
    };
    const Case cases[] = {
        // 4 | the run 1, 0 ends at 6: |4 - 6| / 2 + 6 = 7 for all three | 2 | the last entry
        // 0: |2 - 0| / 2 + 2 = 3. Times 200 for one image.
        {"one image", {image}, {800, 1400, 1400, 1400, 400, 600}, 6},
        // Counts 8, 2, 0, 12, 4, 0: the 2 stands, the run 0 ends at 12 (|2 - 12| / 2 + 12 = 17),
        // the last 0 gets |4 - 0| / 2 + 4 = 6; times 200 / 2.
        {"two images", {image, twin}, {800, 200, 1700, 1700, 400, 600}, 12},
        // A repeated image, a null entry and an image without pixels count once each toward the
        // number of images but add no values.
        {"repeated image", {image, image}, {400, 700, 700, 700, 200, 300}, 6},
        {"null entry", {image, nullptr}, {400, 700, 700, 700, 200, 300}, 6},
        {"image without pixels", {withoutSource, image}, {400, 700, 700, 700, 200, 300}, 6},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        odm::SeriesHistogram histogram;
        histogram.Compute(test.images);
        EXPECT_EQ(histogram.GetSmallest(), 100);
        EXPECT_EQ(histogram.GetLargest(), 106);
        EXPECT_EQ(histogram.GetWeights(), test.weights);
        EXPECT_EQ(histogram.GetPeakCount(), test.peak);
    }
}

TEST(SeriesHistogram, WithoutValuesThereAreNoWeights)
{
    struct Case {
        const char* name;
        std::vector<ImagePtr> images;
        std::int32_t smallest;
        std::int32_t largest;
    };
    const Case cases[] = {
        {"no images", {}, 65535, 0},
        {"one value only", {MakePixelImage("1.2.4", 16, 4, 4, std::vector<std::uint32_t>(16, 1234))}, 1234, 1234},
        {"no pixels", {seriesstandin::AsImage(seriesstandin::MakeImage(seriesstandin::ImageSpec{}))}, 65535, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        odm::SeriesHistogram histogram;
        histogram.Compute(test.images);
        EXPECT_TRUE(histogram.IsValid());
        EXPECT_TRUE(histogram.GetWeights().empty());
        EXPECT_EQ(histogram.GetSmallest(), test.smallest);
        EXPECT_EQ(histogram.GetLargest(), test.largest);
        EXPECT_EQ(histogram.GetWeight(0), 1);
    }
}

// One value occurring more often than 2^32 / 200 times: a hundred 512 x 512 images (all sharing
// one frame source) of zeros with a single 1 each. Its weight is its count times 200 divided by
// the number of images, which fits in 32 bits although the product does not.
TEST(SeriesHistogram, ACommonValueGetsItsTrueWeight)
{
    constexpr std::int32_t kSide = 512;
    constexpr std::uint64_t kImages = 100;
    std::vector<std::uint32_t> samples(static_cast<std::size_t>(kSide) * kSide, 0);
    samples[1000] = 1;
    qvtest::SourceShape shape;
    shape.columns = kSide;
    shape.rows = kSide;
    const auto source = qvtest::MakeSource(shape, samples);
    std::vector<ImagePtr> images;
    for (std::uint64_t i = 0; i < kImages; ++i) {
        seriesstandin::ImageSpec spec;
        spec.uid = "1.2.5." + std::to_string(i);
        spec.columns = kSide;
        spec.rows = kSide;
        auto image = seriesstandin::MakeImage(spec);
        image->SetFrameSource(source);
        images.push_back(seriesstandin::AsImage(image));
    }
    odm::SeriesHistogram histogram;
    histogram.Compute(images);

    const std::uint64_t zeros = kImages * (static_cast<std::uint64_t>(kSide) * kSide - 1);
    ASSERT_GT(zeros, (std::uint64_t{1} << 32) / 200);
    ASSERT_EQ(histogram.GetWeights().size(), 1u);
    EXPECT_EQ(histogram.GetPeakCount(), static_cast<std::int32_t>(zeros));
    EXPECT_EQ(histogram.GetWeight(0), static_cast<std::int32_t>(zeros * 200 / kImages));
}

// ------------------------------------------------------------------ the series' histogram

class SectionView final : public odm::HistogramView {
public:
    bool HasSectionDataSource() const override { return hasDataSource; }
    utility::intrusive_ptr<odm::ImageList_C> GetSectionImageList() const override { return list; }

    bool hasDataSource = true;
    utility::intrusive_ptr<odm::ImageList_C> list;
};

utility::intrusive_ptr<odm::ImageList_C> ListOf(std::vector<ImagePtr> images)
{
    return utility::intrusive_ptr<odm::ImageList_C>(new odm::ImageList_C(std::move(images)));
}

LocalStudies::IDicomObject& ObjectOf(const ImagePtr& image)
{
    return *image->GetDicomObject();
}

class SeriesHistogramOfSection : public testing::Test {
protected:
    void TearDown() override { m_series->Clear(); }

    std::size_t Notifications() const
    {
        const auto found = m_services->NotificationsOf(odm::kNotifySeriesHistogramComputed);
        for (const seriesstandin::Notification& notification : found) {
            EXPECT_EQ(notification.sender, static_cast<const odm::Series*>(m_series.get()));
            EXPECT_EQ(notification.payload, 0);
            EXPECT_EQ(notification.last, 0);
        }
        return found.size();
    }

    seriesstandin::ServicesGuard m_services;
    utility::intrusive_ptr<odm::SeriesBase_C> m_series = odm::SeriesBase_C::Create(nullptr);
    ImagePtr m_first = MakePixelImage("1.2.6.1", 8, 4, 1, {10, 10, 12, 12});
    ImagePtr m_second = MakePixelImage("1.2.6.2", 8, 4, 1, {10, 11, 12, 12});
};

TEST_F(SeriesHistogramOfSection, NothingIsComputedWithoutCompleteData)
{
    struct Case {
        const char* name;
        bool withView;
        bool hasDataSource;
        bool withList;
        LocalStudies::OnDemandLoadStatus secondStatus;
    };
    const Case cases[] = {
        {"no view", false, true, true, LocalStudies::OnDemandLoadStatus::Loaded},
        {"no data source", true, false, true, LocalStudies::OnDemandLoadStatus::Loaded},
        {"no image list", true, true, false, LocalStudies::OnDemandLoadStatus::Loaded},
        {"an image waiting for its replacement", true, true, true, LocalStudies::OnDemandLoadStatus::WaitingForReplacement},
        {"an image whose load failed", true, true, true, LocalStudies::OnDemandLoadStatus::Failed},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ObjectOf(m_second).SetOnDemandLoadStatus(test.secondStatus);
        SectionView view;
        view.hasDataSource = test.hasDataSource;
        if (test.withList)
            view.list = ListOf({m_first, m_second});
        EXPECT_EQ(m_series->GetHistogram(test.withView ? &view : nullptr), nullptr);
    }
    EXPECT_EQ(Notifications(), 0u);
}

TEST_F(SeriesHistogramOfSection, ComputedOnceWhenLoadedThenKept)
{
    ObjectOf(m_second).SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::WaitingForReplacement);
    SectionView view;
    view.list = ListOf({m_first, m_second});
    EXPECT_EQ(m_series->GetHistogram(&view), nullptr);
    EXPECT_EQ(Notifications(), 0u);

    ObjectOf(m_second).SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Loaded);
    m_services->probeSeriesLock = true;
    const odm::SeriesHistogram* histogram = m_series->GetHistogram(&view);
    m_services->probeSeriesLock = false;
    ASSERT_NE(histogram, nullptr);
    EXPECT_EQ(Notifications(), 1u);
    // The notification goes out once the series' lock is released.
    EXPECT_EQ(m_services->seriesLockFree, std::vector<bool>{true});
    // Values 10 (3 times), 11 (once, the last entry: |3 - 1| / 2 + 3 = 4) and 12 (4 times, no
    // entry of its own), times 200 / 2.
    EXPECT_EQ(histogram->GetWeights(), (std::vector<std::int32_t>{300, 400}));

    // Kept: the same object for any view, without a view, and after the series changed.
    ASSERT_GE(m_series->AddImage(m_first, false), 0);
    SectionView other;
    other.list = ListOf({MakePixelImage("1.2.6.3", 8, 2, 1, {200, 201})});
    EXPECT_EQ(m_series->GetHistogram(&other), histogram);
    EXPECT_EQ(m_series->GetHistogram(&view), histogram);
    EXPECT_EQ(m_series->GetHistogram(nullptr), histogram);
    EXPECT_EQ(histogram->GetWeights(), (std::vector<std::int32_t>{300, 400}));
    EXPECT_EQ(Notifications(), 1u);
}

}
