// The geometric split of a series whose slices were acquired more than once: which series are
// split, the index (slice number, repeat) each image gets, the direction of the slice numbers,
// and what the split tells the study's analyses and the application afterwards.
#include "objectmodel/ApplicationServices.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/objectmodel/SeriesStandIns.h"
#include "tests/objectmodel/SigTemporaryConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

using seriesstandin::AsImage;
using seriesstandin::AxialSpec;
using seriesstandin::ImageSpec;
using seriesstandin::MakeImage;
using ImagePtr = utility::intrusive_ptr<Slice_C>;
using Index = std::vector<std::int32_t>;

constexpr double kSliceGap = 2.5;

// Writes the switch that turns the split off and puts it back afterwards.
class SplittingDisabled {
public:
    SplittingDisabled()
    {
        EXPECT_TRUE(Profile::WriteInt(L"Settings", L"DisableSplittingOfSeries", 1));
        Settings::ResetCache();
    }
    ~SplittingDisabled()
    {
        Profile::WriteInt(L"Settings", L"DisableSplittingOfSeries", 0);
        Settings::ResetCache();
    }
    SplittingDisabled(const SplittingDisabled&) = delete;
    SplittingDisabled& operator=(const SplittingDisabled&) = delete;
};

// Application services that look, when the split is announced, whether another thread could take
// the series lock: receivers run on other threads and ask the series again.
class LockProbeServices final : public odm::ApplicationServices {
public:
    explicit LockProbeServices(const odm::Series* series) : m_series(series) {}
    bool IsPointSelectionSeries(const odm::Series*) override { return false; }
    void ClearPointSelection() override {}
    void ClearSeriesMeasurements(const odm::Series*) override {}
    void SendNotification(std::int32_t code, const utility::intrusive_ptr<odm::Series>& sender, std::int64_t,
                          std::int32_t) override
    {
        if (code != odm::kNotifySeriesSplitByPlanePosition || sender.get() != m_series)
            return;
        ++notifications;
        lockFree = std::async(std::launch::async, [this] {
                       std::unique_lock attempt(m_series->GetLock(), std::try_to_lock);
                       return attempt.owns_lock();
                   }).get();
    }
    void LinkNewImage(const utility::intrusive_ptr<odm::Image>&) override {}
    void RetainObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>&) override {}
    bool IsActiveCorrelation(std::uint32_t, std::uint32_t, const odm::CorrelationBase_C*) override { return false; }

    std::int32_t notifications = 0;
    bool lockFree = false;

private:
    const odm::Series* m_series;
};

class SeriesSplit : public ::testing::Test {
protected:
    void SetUp() override { Settings::ResetCache(); }
    void TearDown() override
    {
        // Images hold their series: emptying the series breaks the cycle.
        for (const auto& series : m_series)
            series->Clear();
        m_study->DropRecords();
    }

    utility::intrusive_ptr<odm::SeriesBase_C> NewSeries()
    {
        m_series.push_back(odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(m_study.get())));
        return m_series.back();
    }

    static void AddAll(odm::SeriesBase_C& series, const std::vector<ImagePtr>& images)
    {
        for (const ImagePtr& image : images)
            ASSERT_GE(series.AddImage(AsImage(image), false), 0) << image->GetInstanceNumber();
    }

    // `slices` positions kSliceGap apart, `repeats` images at each. The first acquisition is
    // numbered 1..slices along ascending position (or down with `descending`), each further
    // acquisition continues the numbering.
    static std::vector<ImagePtr> RepeatedStack(std::int32_t slices, std::int32_t repeats, bool descending = false)
    {
        std::vector<ImagePtr> images;
        for (std::int32_t repeat = 0; repeat < repeats; ++repeat) {
            for (std::int32_t slice = 0; slice < slices; ++slice) {
                const std::int32_t place = descending ? slices - slice : slice + 1;
                const std::int32_t number = repeat * slices + place;
                images.push_back(MakeImage(AxialSpec("1.2.826.0.1.3680043.10.543.7." + std::to_string(number), number,
                                                     kSliceGap * slice)));
            }
        }
        return images;
    }

    qvtest::TemporaryConfigFolder m_settingsFolder;
    utility::intrusive_ptr<seriesstandin::RecordingStudy> m_study = seriesstandin::RecordingStudy::Make();
    seriesstandin::ServicesGuard m_services;
    std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> m_series;
};

TEST_F(SeriesSplit, RepeatedSlicesGetSliceNumberAndRepeatInBothNumberingDirections)
{
    struct Case {
        const char* name;
        bool descending;
    };
    for (const Case& c : {Case{"instance numbers up along position", false}, Case{"instance numbers down", true}}) {
        SCOPED_TRACE(c.name);
        const auto series = NewSeries();
        const std::vector<ImagePtr> images = RepeatedStack(20, 2, c.descending);
        AddAll(*series, images);
        ASSERT_TRUE(series->SplitByPlanePosition());
        for (const ImagePtr& image : images) {
            // Position index 0..19 from the height; the first acquisition holds numbers 1..20.
            const auto slice = static_cast<std::int32_t>(std::lround(image->GetImagePosition().value.z / kSliceGap));
            const std::int32_t expectedSlice = c.descending ? 20 - slice : slice + 1;
            const std::int32_t expectedRepeat = image->GetInstanceNumber() <= 20 ? 1 : 2;
            EXPECT_EQ(image->GetDimensionIndexValues(), (Index{expectedSlice, expectedRepeat}))
                << "instance " << image->GetInstanceNumber();
            // The series gave the index: it no longer counts as read from the data set.
            EXPECT_FALSE(image->HasDimensionIndexValues());
        }
        // The dimension tables are read again: the slices of one acquisition form a stack.
        EXPECT_EQ(series->GetSplittingDimensions(), (std::vector<std::int32_t>{0, 1}));
        const auto stack = series->GetPositionImageList(Index{-1, 2});
        ASSERT_TRUE(stack);
        EXPECT_EQ(stack->size(), 20u);
        // Two acquisitions of 20 slices each, and 20 slices of two acquisitions each.
        std::vector<Index> keys;
        series->GetDimensionPositions(0, keys, false);
        EXPECT_EQ(keys, (std::vector<Index>{{-1, 1}, {-1, 2}}));
        series->GetDimensionPositions(1, keys, false);
        ASSERT_EQ(keys.size(), 20u);
        for (const Index& key : keys) {
            const auto slice = series->GetPositionImageList(key);
            ASSERT_TRUE(slice);
            EXPECT_EQ(slice->size(), 2u);
        }
    }
}

// The expected index of an image of RepeatedStack(slices, repeats) with ascending numbering:
// (slice number, acquisition).
Index ExpectedIndex(const ImagePtr& image, std::int32_t slices)
{
    const std::int32_t number = image->GetInstanceNumber() - 1;
    return {number % slices + 1, number / slices + 1};
}

// Within one slice the repeats are placed by slice position with the sort correction (none by
// default), then by in-stack position: neither the series' order nor the order of addition.
TEST_F(SeriesSplit, RepeatsWithinASliceArePlacedByPositionThenInstanceNumber)
{
    struct Case {
        const char* name;
        std::int32_t ordering;       // the series' ordering code
        double secondAcquisitionOffset; // of every image of the second acquisition (mm)
        bool secondAcquisitionFirst;  // whether it gets place 1 within its slice
    };
    const std::vector<Case> cases = {
        {"series listed by descending instance number", odm::SeriesBase_C::kOrderInstance + 1, 0.0, false},
        {"second acquisition 0.0005 mm lower", odm::SeriesBase_C::kOrderInstance, -0.0005, true},
        {"second acquisition 0.0005 mm higher", odm::SeriesBase_C::kOrderInstance, 0.0005, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto series = NewSeries();
        series->SetOrdering(c.ordering);
        std::vector<ImagePtr> images;
        for (std::int32_t number = 1; number <= 8; ++number) {
            const bool second = number > 4;
            const double height = kSliceGap * ((number - 1) % 4) + (second ? c.secondAcquisitionOffset : 0.0);
            images.push_back(MakeImage(AxialSpec("1.2.826.0.1.3680043.10.543.7." + std::to_string(number), number, height)));
        }
        AddAll(*series, images);
        ASSERT_TRUE(series->SplitByPlanePosition());
        for (const ImagePtr& image : images) {
            Index expected = ExpectedIndex(image, 4);
            if (c.secondAcquisitionFirst)
                expected[1] = 3 - expected[1];
            EXPECT_EQ(image->GetDimensionIndexValues(), expected) << "instance " << image->GetInstanceNumber();
        }
    }
}

// Slices that are nearly but not exactly alike still form one slice: a repeat within 0.001 mm of
// its slice, and an image whose plane is turned by less than about 15 degrees.
TEST_F(SeriesSplit, NearlyAlikeRepeatsStillFormOneSlice)
{
    struct Case {
        const char* name;
        std::function<ImageSpec(ImageSpec)> change; // of the last image (slice 20, acquisition 2)
        // Whether it comes first within its slice: lower, or with a normal that sorts first.
        bool placedFirst;
    };
    const std::vector<Case> cases = {
        {"0.0008 mm above its slice", [](ImageSpec spec) {
             spec.position->z += 0.0008;
             return spec;
         }, false},
        {"0.0008 mm below its slice", [](ImageSpec spec) {
             spec.position->z -= 0.0008;
             return spec;
         }, true},
        {"turned by 10 degrees through the same slice position", [](ImageSpec spec) {
             // The normal (-sin, 0, cos) keeps the slice position z when the corner moves up.
             const double angle = 10.0 * std::numbers::pi / 180.0;
             spec.rowDirection = zolib::Point3{std::cos(angle), 0.0, std::sin(angle)};
             spec.position->z /= std::cos(angle);
             return spec;
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto series = NewSeries();
        std::vector<ImagePtr> images = RepeatedStack(20, 2);
        images.back() = MakeImage(c.change(AxialSpec("1.2.826.0.1.3680043.10.543.7.40", 40, kSliceGap * 19)));
        AddAll(*series, images);
        ASSERT_TRUE(series->SplitByPlanePosition());
        for (const ImagePtr& image : images) {
            Index expected = ExpectedIndex(image, 20);
            if (c.placedFirst && expected[0] == 20)
                expected[1] = 3 - expected[1];
            EXPECT_EQ(image->GetDimensionIndexValues(), expected) << "instance " << image->GetInstanceNumber();
        }
    }
}

// A refused split is remembered: the same images are not examined again, even when what made the
// split refuse them has changed since; the next addition has them examined again.
TEST_F(SeriesSplit, ARefusalIsRememberedUntilTheNextAddition)
{
    const auto series = NewSeries();
    std::vector<ImagePtr> images = RepeatedStack(5, 2);
    ImageSpec indexed = AxialSpec("1.2.826.0.1.3680043.10.543.7.10", 10, kSliceGap * 4);
    indexed.dimensionIndex = {1, 1};
    images.back() = MakeImage(indexed);
    AddAll(*series, images);
    EXPECT_FALSE(series->SplitByPlanePosition());

    // The index read from the data set is dropped without an addition: still refused.
    images.back()->AssignSeriesDimensionIndex({});
    EXPECT_FALSE(series->SplitByPlanePosition());
    EXPECT_TRUE(images.front()->GetDimensionIndexValues().empty());

    // A third acquisition: all fifteen images are examined and split.
    const std::vector<ImagePtr> third = RepeatedStack(5, 3);
    const std::vector<ImagePtr> added(third.begin() + 10, third.end());
    AddAll(*series, added);
    ASSERT_TRUE(series->SplitByPlanePosition());
    for (const auto& list : {images, added}) {
        for (const ImagePtr& image : list)
            EXPECT_EQ(image->GetDimensionIndexValues(), ExpectedIndex(image, 5)) << "instance " << image->GetInstanceNumber();
    }
    EXPECT_EQ(m_services->NotificationsOf(odm::kNotifySeriesSplitByPlanePosition).size(), 1u);
}

// Measured along the new index: the slice number is the dimension of the stack. Statistics read
// before the split are measured again.
TEST_F(SeriesSplit, TheSpacingOfASplitSeriesFollowsTheSliceNumber)
{
    for (const bool readBefore : {false, true}) {
        SCOPED_TRACE(readBefore ? "statistics read before the split" : "statistics first read after the split");
        const auto series = NewSeries();
        AddAll(*series, RepeatedStack(20, 2));
        if (readBefore) {
            const odm::SeriesSpacingStatistics single = series->GetSpacingStatistics();
            EXPECT_DOUBLE_EQ(single.sliceSpacing, kSliceGap);
            EXPECT_DOUBLE_EQ(single.stackExtent, 19 * kSliceGap);
            EXPECT_EQ(single.stackDimension, -1);
        }
        ASSERT_TRUE(series->SplitByPlanePosition());
        const odm::SeriesSpacingStatistics split = series->GetSpacingStatistics();
        EXPECT_DOUBLE_EQ(split.sliceSpacing, kSliceGap);
        EXPECT_DOUBLE_EQ(split.stackExtent, 19 * kSliceGap);
        EXPECT_DOUBLE_EQ(split.minimumSpacing, kSliceGap);
        EXPECT_EQ(split.stackDimension, 0);
    }
}

TEST_F(SeriesSplit, TellsTheAnalysesAndTheApplicationOnce)
{
    const auto series = NewSeries();
    AddAll(*series, RepeatedStack(20, 2));
    // The first analysis uses the series twice and stays in state 2, so the visit goes on; the
    // second uses it once and ends the visit; the third is not visited.
    auto usedTwice = utility::intrusive_ptr<seriesstandin::RecordingAnalysis>(new seriesstandin::RecordingAnalysis());
    usedTwice->entriesUsing = 2;
    usedTwice->commitAnswer = 2;
    auto usedOnce = utility::intrusive_ptr<seriesstandin::RecordingAnalysis>(new seriesstandin::RecordingAnalysis());
    usedOnce->entriesUsing = 1;
    usedOnce->commitAnswer = 1;
    auto notVisited = utility::intrusive_ptr<seriesstandin::RecordingAnalysis>(new seriesstandin::RecordingAnalysis());
    notVisited->entriesUsing = 1;
    m_study->analyses = {usedTwice, usedOnce, notVisited};

    ASSERT_TRUE(series->SplitByPlanePosition());
    EXPECT_EQ(usedTwice->commits, 2);
    EXPECT_EQ(usedOnce->commits, 1);
    EXPECT_EQ(notVisited->commits, 0);
    EXPECT_TRUE(notVisited->asked.empty());
    ASSERT_EQ(usedTwice->asked.size(), 1u);
    EXPECT_EQ(usedTwice->asked[0], series.get());

    const auto split = m_services->NotificationsOf(odm::kNotifySeriesSplitByPlanePosition);
    ASSERT_EQ(split.size(), 1u);
    EXPECT_EQ(split[0].sender, series.get());
    EXPECT_EQ(split[0].payload, 0);
    EXPECT_EQ(split[0].last, 0);

    // Nothing added since: the same images are not split again.
    EXPECT_FALSE(series->SplitByPlanePosition());
    EXPECT_EQ(m_services->NotificationsOf(odm::kNotifySeriesSplitByPlanePosition).size(), 1u);
    EXPECT_EQ(usedTwice->commits, 2);
}

TEST_F(SeriesSplit, VisitsTheAnalysesAndAnnouncesTheSplitWithTheSeriesLockReleased)
{
    const auto series = NewSeries();
    AddAll(*series, RepeatedStack(3, 2));
    // An analysis that commits looks whether another thread could take the series lock.
    auto analysis = utility::intrusive_ptr<seriesstandin::RecordingAnalysis>(new seriesstandin::RecordingAnalysis());
    analysis->entriesUsing = 1;
    bool lockFreeForAnalysis = false;
    analysis->onCommit = [&series, &lockFreeForAnalysis] {
        lockFreeForAnalysis = std::async(std::launch::async, [&series] {
                                  std::unique_lock attempt(series->GetLock(), std::try_to_lock);
                                  return attempt.owns_lock();
                              }).get();
    };
    m_study->analyses = {analysis};
    const auto probe = std::make_shared<LockProbeServices>(series.get());
    odm::ApplicationServices::Register(probe);
    const bool split = series->SplitByPlanePosition();
    odm::ApplicationServices::Register(m_services.services);
    ASSERT_TRUE(split);
    EXPECT_EQ(analysis->commits, 1);
    EXPECT_TRUE(lockFreeForAnalysis);
    EXPECT_EQ(probe->notifications, 1);
    EXPECT_TRUE(probe->lockFree);
}

TEST_F(SeriesSplit, AnAnalysisThatDoesNotUseTheSeriesEndsTheVisit)
{
    const auto series = NewSeries();
    AddAll(*series, RepeatedStack(3, 2));
    auto unrelated = utility::intrusive_ptr<seriesstandin::RecordingAnalysis>(new seriesstandin::RecordingAnalysis());
    auto user = utility::intrusive_ptr<seriesstandin::RecordingAnalysis>(new seriesstandin::RecordingAnalysis());
    user->entriesUsing = 1;
    m_study->analyses = {unrelated, user};
    ASSERT_TRUE(series->SplitByPlanePosition());
    EXPECT_EQ(unrelated->asked.size(), 1u);
    EXPECT_EQ(unrelated->commits, 0);
    EXPECT_TRUE(user->asked.empty());
}

TEST_F(SeriesSplit, ImagesAddedAfterASplitAreSplitAgain)
{
    const auto series = NewSeries();
    std::vector<ImagePtr> images = RepeatedStack(4, 2);
    AddAll(*series, images);
    ASSERT_TRUE(series->SplitByPlanePosition());
    // A third acquisition of the same four slices, numbered 9..12.
    const std::vector<ImagePtr> third = RepeatedStack(4, 3);
    const std::vector<ImagePtr> added(third.begin() + 8, third.end());
    AddAll(*series, added);
    ASSERT_TRUE(series->SplitByPlanePosition());
    for (const ImagePtr& image : added) {
        const auto slice = static_cast<std::int32_t>(std::lround(image->GetImagePosition().value.z / kSliceGap));
        EXPECT_EQ(image->GetDimensionIndexValues(), (Index{slice + 1, 3})) << image->GetInstanceNumber();
    }
    EXPECT_EQ(m_services->NotificationsOf(odm::kNotifySeriesSplitByPlanePosition).size(), 2u);
}

// Each case builds a series that must not be split; its images keep their indices, nobody is
// told anything.
TEST_F(SeriesSplit, SeriesThatAreNotARegularRepeatAreLeftAlone)
{
    struct Case {
        const char* name;
        std::function<std::vector<ImagePtr>()> images;
    };
    const auto withExtraImageAtOnePosition = [] {
        std::vector<ImagePtr> images = RepeatedStack(20, 2);
        images.push_back(MakeImage(AxialSpec("1.2.826.0.1.3680043.10.543.7.41", 41, kSliceGap * 7)));
        return images;
    };
    const auto withTiltedImage = [] {
        std::vector<ImagePtr> images = RepeatedStack(20, 2);
        // Rotated by 20 degrees about the column direction, at the height of a slice.
        const double angle = 20.0 * std::numbers::pi / 180.0;
        ImageSpec spec = AxialSpec("1.2.826.0.1.3680043.10.543.7.40", 40, kSliceGap * 19);
        spec.rowDirection = zolib::Point3{std::cos(angle), 0.0, std::sin(angle)};
        images.back() = MakeImage(spec);
        return images;
    };
    const auto withIndexFromDataSet = [] {
        std::vector<ImagePtr> images = RepeatedStack(20, 2);
        ImageSpec spec = AxialSpec("1.2.826.0.1.3680043.10.543.7.40", 40, kSliceGap * 19);
        spec.dimensionIndex = {1, 1};
        images.back() = MakeImage(spec);
        return images;
    };
    const auto withLocalizer = [] {
        std::vector<ImagePtr> images = RepeatedStack(20, 2);
        ImageSpec spec = AxialSpec("1.2.826.0.1.3680043.10.543.7.41", 41, 0.0);
        spec.localizer = true;
        images.push_back(MakeImage(spec));
        return images;
    };
    const auto withRepeatOffItsSlice = [] {
        std::vector<ImagePtr> images = RepeatedStack(20, 2);
        images.back() = MakeImage(AxialSpec("1.2.826.0.1.3680043.10.543.7.40", 40, kSliceGap * 19 + 0.002));
        return images;
    };
    const std::vector<Case> cases = {
        {"19 positions of 2 and one of 3", withExtraImageAtOnePosition},
        {"one repeat 0.002 mm off its slice", withRepeatOffItsSlice},
        {"one image tilted by 20 degrees", withTiltedImage},
        {"one image with an index from its data set", withIndexFromDataSet},
        {"a localizer besides the slices", withLocalizer},
        {"one image per position", [] { return RepeatedStack(20, 1); }},
        {"every image at one position", [] { return RepeatedStack(1, 4); }},
        {"a single image", [] { return RepeatedStack(1, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto series = NewSeries();
        const std::vector<ImagePtr> images = c.images();
        AddAll(*series, images);
        std::vector<Index> before;
        before.reserve(images.size());
        for (const ImagePtr& image : images)
            before.push_back(image->GetDimensionIndexValues());
        EXPECT_FALSE(series->SplitByPlanePosition());
        for (std::size_t i = 0; i < images.size(); ++i)
            EXPECT_EQ(images[i]->GetDimensionIndexValues(), before[i]) << "image " << i;
    }
    EXPECT_TRUE(m_services->NotificationsOf(odm::kNotifySeriesSplitByPlanePosition).empty());
}

// The regrouping a computation asks for once a series' placeholders are resolved: the same rules
// as the geometric split, and the dimension tables read again afterwards.
TEST_F(SeriesSplit, RegroupingByDimensionsSplitsOnlyWhenAllowed)
{
    struct Case {
        const char* name;
        bool disabled;
        bool placeholder;
        bool splits;
    };
    for (const Case& c : {Case{"plain repeat", false, false, true}, Case{"splitting switched off", true, false, false},
                          Case{"placeholder pending", false, true, false}}) {
        SCOPED_TRACE(c.name);
        const auto series = NewSeries();
        const std::vector<ImagePtr> images = RepeatedStack(4, 2);
        AddAll(*series, images);
        if (c.placeholder)
            series->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(new odm::VirtualImage_C(
                seriesstandin::kCtImageStorage, "1.2.826.0.1.3680043.10.543.7.98", 98, series, nullptr, nullptr)));
        std::unique_ptr<SplittingDisabled> disabled;
        if (c.disabled)
            disabled = std::make_unique<SplittingDisabled>();
        EXPECT_EQ(series->SplitByDimensions(), c.splits);
        if (c.splits) {
            EXPECT_EQ(images.front()->GetDimensionIndexValues(), (Index{1, 1}));
            EXPECT_EQ(series->GetSplittingDimensions(), (std::vector<std::int32_t>{0, 1}));
        } else {
            EXPECT_TRUE(images.front()->GetDimensionIndexValues().empty());
        }
    }
}

TEST_F(SeriesSplit, TheSettingAndPendingPlaceholdersPreventTheSplit)
{
    {
        const auto series = NewSeries();
        const std::vector<ImagePtr> images = RepeatedStack(5, 2);
        AddAll(*series, images);
        {
            const SplittingDisabled disabled;
            EXPECT_FALSE(series->SplitByPlanePosition());
            EXPECT_TRUE(images.front()->GetDimensionIndexValues().empty());
        }
        // Refused before the images were looked at: with the switch off again they are split.
        EXPECT_TRUE(series->SplitByPlanePosition());
        EXPECT_EQ(images.front()->GetDimensionIndexValues(), (Index{1, 1}));
    }
    {
        const auto series = NewSeries();
        AddAll(*series, RepeatedStack(5, 2));
        const std::string uid = "1.2.826.0.1.3680043.10.543.7.99";
        series->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(
            new odm::VirtualImage_C(seriesstandin::kCtImageStorage, uid, 99, series, nullptr, nullptr)));
        ASSERT_TRUE(series->HasVirtualImages());
        EXPECT_FALSE(series->SplitByPlanePosition());
        // Refused before the images were looked at: once the placeholder is gone (its object was
        // no image, so nothing was added) the same images are split.
        ASSERT_TRUE(series->ReplaceVirtualImageByObject(seriesstandin::MakeObject(uid)));
        ASSERT_FALSE(series->HasVirtualImages());
        EXPECT_TRUE(series->SplitByPlanePosition());
    }
    EXPECT_EQ(m_services->NotificationsOf(odm::kNotifySeriesSplitByPlanePosition).size(), 2u);
}

}
