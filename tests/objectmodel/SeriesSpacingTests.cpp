// The spacing statistics of a series (single stacks, stacks along one dimension of an indexed
// series, real CT geometry), the cached projection test per position and the structural
// queries that the import and the tools ask of a series.
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/SettingsCache.h"
#include "tests/objectmodel/SeriesSpacingTestFiles.h"
#include "tests/objectmodel/SeriesStandIns.h"
#include "tests/objectmodel/SigTemporaryConfig.h"
#include "tests/objectmodel/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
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

// Heights such as 2.55 have no exact binary form, so a computed gap can miss the decimal value by
// a rounding error; the tables are therefore compared within this margin and not for equality.
constexpr double kTolerance = 1e-9;

// The same number gives the same UID. The stacks number their images from 1 and the extra images
// take unused numbers (5 and 6 after four slices, 50 to 52, 99), so no two images of a series
// share a UID.
std::string Uid(std::int32_t number)
{
    return "1.2.826.0.1.3680043.10.543.9." + std::to_string(number);
}

// SetUp runs after the members are constructed, so the settings cache is emptied when the
// temporary folder already exists. Every series must come from NewSeries, because TearDown clears
// only those listed in m_series.
class SeriesSpacing : public ::testing::Test {
protected:
    void SetUp() override { Settings::ResetCache(); }
    void TearDown() override
    {
        // Images hold their series: emptying the series breaks the cycle.
        for (const auto& series : m_series)
            series->Clear();
    }

    utility::intrusive_ptr<odm::SeriesBase_C> NewSeries()
    {
        m_series.push_back(odm::SeriesBase_C::Create(nullptr));
        return m_series.back();
    }

    // Adds the images in the order of `specs`, which need not be the order of their heights. A
    // refused image is reported by its UID and the rest are still added: an ASSERT could not be
    // used here, since it returns without a value.
    utility::intrusive_ptr<odm::SeriesBase_C> SeriesOf(const std::vector<ImageSpec>& specs)
    {
        const auto series = NewSeries();
        for (const ImageSpec& spec : specs)
            EXPECT_GE(series->AddImage(AsImage(MakeImage(spec)), false), 0) << spec.uid;
        return series;
    }

    // In the expected values the extent stands second and the stack dimension last; the two
    // spacings are equal in every table row. A length of -1 means it could not be determined, and
    // a dimension of -1 that the stack does not follow an index dimension.
    static void ExpectStatistics(const odm::SeriesSpacingStatistics& actual, const odm::SeriesSpacingStatistics& expected)
    {
        EXPECT_NEAR(actual.sliceSpacing, expected.sliceSpacing, kTolerance);
        EXPECT_NEAR(actual.stackExtent, expected.stackExtent, kTolerance);
        EXPECT_NEAR(actual.minimumSpacing, expected.minimumSpacing, kTolerance);
        EXPECT_EQ(actual.stackDimension, expected.stackDimension);
    }

    qvtest::TemporaryConfigFolder m_settingsFolder;
    std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> m_series;
};

// Axial slices at the given heights, numbered in that order.
std::vector<ImageSpec> Heights(const std::vector<double>& heights)
{
    std::vector<ImageSpec> specs;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        // The number follows the place in the list, not the height: for {5.0, 0.0, 7.5, 2.5} the
        // image at 5.0 is number 1 and the lowest one number 2.
        const auto number = static_cast<std::int32_t>(i + 1);
        specs.push_back(AxialSpec(Uid(number), number, heights[i]));
    }
    return specs;
}

// Two acquisitions of `slices` slices 2.5 mm apart, each image indexed by its data set as
// (acquisition, slice) or, with `sliceFirst`, (slice, acquisition).
std::vector<ImageSpec> TwoPhases(std::int32_t slices, bool sliceFirst)
{
    std::vector<ImageSpec> specs;
    for (std::int32_t phase = 1; phase <= 2; ++phase) {
        for (std::int32_t slice = 1; slice <= slices; ++slice) {
            // Numbering continues over the phases to keep UIDs unique: with 6 slices, slice 1 of
            // phase 2 is number 7.
            const std::int32_t number = (phase - 1) * slices + slice;
            // The height depends on the slice alone, so both phases occupy the same positions, 0
            // to 12.5 for 6 slices. Only the index tells the two images at one height apart.
            ImageSpec spec = AxialSpec(Uid(number), number, 2.5 * (slice - 1));
            spec.dimensionIndex = sliceFirst ? Index{slice, phase} : Index{phase, slice};
            specs.push_back(spec);
        }
    }
    return specs;
}

TEST_F(SeriesSpacing, SingleStacks)
{
    struct Case {
        const char* name;
        std::vector<ImageSpec> specs;
        odm::SeriesSpacingStatistics expected;
    };
    // Every image 512 columns wide but `which`.
    const auto withColumns = [](std::vector<ImageSpec> specs, std::size_t which, std::int32_t columns) {
        for (ImageSpec& spec : specs)
            spec.columns = 512;
        // `which` counts from zero, so 2 picks the third slice, the one at 5.0.
        specs[which].columns = columns;
        return specs;
    };
    const auto tilted = [](std::vector<ImageSpec> specs, std::size_t which) {
        const double angle = 20.0 * std::numbers::pi / 180.0;
        // Cosine and sine of one angle keep the direction at unit length, about (0.940, 0, 0.342),
        // so the case differs from the regular stack in its tilt and not in a malformed vector.
        specs[which].rowDirection = zolib::Point3{std::cos(angle), 0.0, std::sin(angle)};
        return specs;
    };
    const auto plus = [](std::vector<ImageSpec> specs, ImageSpec extra) {
        specs.push_back(std::move(extra));
        return specs;
    };
    // No position is set here, and the expected statistics stay those of the four slices: such an
    // image is left out of the measurement. The localizer and the multi-frame image below do have
    // a plane, and either one makes everything undeterminable.
    ImageSpec withoutGeometry;
    withoutGeometry.uid = Uid(50);
    withoutGeometry.sopClass = seriesstandin::kSecondaryCapture;
    ImageSpec localizer = AxialSpec(Uid(51), 51, 0.0);
    localizer.localizer = true;
    ImageSpec multiFrame = AxialSpec(Uid(52), 52, 0.0);
    multiFrame.sourceFrames = 3;

    const std::vector<double> regular = {0.0, 2.5, 5.0, 7.5};
    // Gaps below 0.1 do not count as spacing but still count in the extent: heights 0, 2.5, 2.55
    // and 5.05 have the gaps 2.5, 0.05 and 2.5, giving spacing 2.5 and extent 5.05. If no gap is
    // left, only the spacings are -1: {0.0, 0.05} still has the extent 0.05 and a single slice the
    // extent 0. A differing size or tilt loses the extent too.
    const std::vector<Case> cases = {
        {"four slices 2.5 apart", Heights(regular), {2.5, 7.5, 2.5, -1}},
        {"added in no particular order", Heights({5.0, 0.0, 7.5, 2.5}), {2.5, 7.5, 2.5, -1}},
        {"two slices 0.05 apart", Heights({0.0, 2.5, 2.55, 5.05}), {2.5, 5.05, 2.5, -1}},
        {"a single slice", Heights({3.0}), {-1.0, 0.0, -1.0, -1}},
        {"every gap below 0.1", Heights({0.0, 0.05}), {-1.0, 0.05, -1.0, -1}},
        {"one image of 256 columns among 512", withColumns(Heights(regular), 2, 256), {-1.0, -1.0, -1.0, -1}},
        {"one slice tilted by 20 degrees", tilted(Heights(regular), 2), {-1.0, -1.0, -1.0, -1}},
        {"an image without geometry besides", plus(Heights(regular), withoutGeometry), {2.5, 7.5, 2.5, -1}},
        {"a localizer besides", plus(Heights(regular), localizer), {-1.0, -1.0, -1.0, -1}},
        {"a multi-frame image besides", plus(Heights(regular), multiFrame), {-1.0, -1.0, -1.0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto series = SeriesOf(c.specs);
        ExpectStatistics(series->GetSpacingStatistics(), c.expected);
    }
}

TEST_F(SeriesSpacing, StatisticsBeforeTheFirstImageAndAfterEachAddition)
{
    const auto series = NewSeries();
    // Nothing to measure: everything undeterminable, and asking again changes nothing.
    ExpectStatistics(series->GetSpacingStatistics(), {-1.0, -1.0, -1.0, -1});
    ExpectStatistics(series->GetSpacingStatistics(), {-1.0, -1.0, -1.0, -1});

    for (const ImageSpec& spec : Heights({0.0, 2.5, 5.0, 7.5}))
        ASSERT_GE(series->AddImage(AsImage(MakeImage(spec)), false), 0);
    // The empty series has already been asked twice, so an answer kept from then would show up
    // here as -1.
    ExpectStatistics(series->GetSpacingStatistics(), {2.5, 7.5, 2.5, -1});
    // A narrower gap added later is seen at the next reading.
    ASSERT_GE(series->AddImage(AsImage(MakeImage(AxialSpec(Uid(5), 5, 8.75))), false), 0);
    // The new gap is 8.75 - 7.5 = 1.25. The slice spacing becomes this smallest gap, not the first
    // one (2.5) or the mean (2.1875).
    ExpectStatistics(series->GetSpacingStatistics(), {1.25, 8.75, 1.25, -1});
    // An image of another size makes the stack irregular.
    ImageSpec smaller = AxialSpec(Uid(6), 6, 10.0);
    // Height 10.0 would continue the stack with another gap of 1.25, so the column count is what
    // spoils the result.
    smaller.columns = 8;
    ASSERT_GE(series->AddImage(AsImage(MakeImage(smaller)), false), 0);
    ExpectStatistics(series->GetSpacingStatistics(), {-1.0, -1.0, -1.0, -1});
    // Emptied, the series has nothing to measure again.
    series->Clear();
    // TearDown clears this series a second time, so Clear must also work on an empty series.
    ExpectStatistics(series->GetSpacingStatistics(), {-1.0, -1.0, -1.0, -1});
}

TEST_F(SeriesSpacing, TheStackOfAnIndexedSeriesIsTheDimensionWithTheMostSteps)
{
    struct Case {
        const char* name;
        std::vector<ImageSpec> specs;
        odm::SeriesSpacingStatistics expected;
    };
    // The third slice of the first phase `change`d.
    const auto changed = [](std::vector<ImageSpec> specs, const std::function<void(ImageSpec&)>& change) {
        // The phase is the outer loop of TwoPhases, so element 2 is slice 3 of phase 1, at height
        // 5.0. Its counterpart in phase 2 stays unchanged.
        change(specs[2]);
        return specs;
    };
    // The slice dimension has 6 steps and the phase dimension 2, so swapping the index order moves
    // the stack dimension from 1 to 0 and leaves the lengths alone. In the last case slice 3 moves
    // from 5.0 to 3.5: the gap below it shrinks to 1.0, the one above grows to 4.0, and the extent
    // remains 12.5.
    const std::vector<Case> cases = {
        {"(phase, slice)", TwoPhases(6, false), {2.5, 12.5, 2.5, 1}},
        {"(slice, phase)", TwoPhases(6, true), {2.5, 12.5, 2.5, 0}},
        // The slices of the stack dimension must be one size and parallel: else nothing is known.
        {"a slice of another size", changed(TwoPhases(6, false), [](ImageSpec& spec) { spec.columns = 8; }),
         {-1.0, -1.0, -1.0, -1}},
        {"a slice tilted by 20 degrees", changed(TwoPhases(6, false), [](ImageSpec& spec) {
             const double angle = 20.0 * std::numbers::pi / 180.0;
             spec.rowDirection = zolib::Point3{std::cos(angle), 0.0, std::sin(angle)};
         }),
         {-1.0, -1.0, -1.0, -1}},
        // The first step of the stack is 2.5 mm; a narrower one later lowers the spacing.
        {"a narrower step further up", changed(TwoPhases(6, false), [](ImageSpec& spec) { spec.position->z = 3.5; }),
         {1.0, 12.5, 1.0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto series = SeriesOf(c.specs);
        // The irregular cases expect a stack dimension of -1, which a series without usable
        // indices reports as well; this check ensures that the indexed path is the one measured. A
        // failure ends the whole test, not just the case.
        ASSERT_TRUE(series->HasMultiDimensionalSplit());
        ExpectStatistics(series->GetSpacingStatistics(), c.expected);
    }
}

TEST_F(SeriesSpacing, CtSlicesOfAStoredStudy)
{
    // Instance numbers 18, 180, 181 and 182 at heights -99.48, 103.02, 104.27 and 105.52.
    const auto series = NewSeries();
    for (const char* name : {"17106", "17136", "17166", "17196"}) {
        const ImageSpec spec =
            spacingtest::ReadImageSpec(objectmodeltest::PydicomFile(std::string("dicomdirtests/77654033/CT2/") + name));
        ASSERT_GE(series->AddImage(AsImage(MakeImage(spec)), false), 0) << name;
    }
    const odm::SeriesSpacingStatistics statistics = series->GetSpacingStatistics();
    // The gaps are 202.5, 1.25 and 1.25. The hole between the first two slices does not enter the
    // spacing, but it does enter the extent: 105.52 + 99.48 = 205.
    EXPECT_NEAR(statistics.sliceSpacing, 1.25, 1e-5);
    EXPECT_NEAR(statistics.stackExtent, 205.0, 1e-5);
    EXPECT_NEAR(statistics.minimumSpacing, 1.25, 1e-5);
    // ReadImageSpec sets no dimension index, so the images are measured as a single stack.
    EXPECT_EQ(statistics.stackDimension, -1);
}

// ------------------------------------------------------------------ projection test

class SeriesProjection : public SeriesSpacing {
protected:
    // Stands in for the projection test: it answers through the function given to SetAnswer and
    // records the series and key of each call, which lets the tests tell a cached answer from a
    // new one.
    seriesstandin::ProjectionTestGuard m_projection;
};

TEST_F(SeriesProjection, EachPositionKeepsItsOwnAnswerUntilImagesAreAdded)
{
    // Dimension 0 has the positions (-1, 1) and (-1, 2), dimension 1 (s, -1) for s = 1..6.
    const auto series = SeriesOf(TwoPhases(6, true));
    m_projection.SetAnswer([](const Index& key) { return key == Index{-1, 1}; });

    // The two keys are asked in turn, so a cache holding just the latest answer would need four
    // calls; two calls show that each position keeps its own, the negative answer included.
    EXPECT_TRUE(series->IsProjectable(Index{-1, 1}));
    EXPECT_FALSE(series->IsProjectable(Index{-1, 2}));
    EXPECT_TRUE(series->IsProjectable(Index{-1, 1}));
    EXPECT_FALSE(series->IsProjectable(Index{-1, 2}));
    auto calls = m_projection.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].series, series.get());
    EXPECT_EQ(calls[0].key, (Index{-1, 1}));
    EXPECT_EQ(calls[1].key, (Index{-1, 2}));

    // The whole series has a cache of its own.
    EXPECT_FALSE(series->IsProjectable(Index{}));
    EXPECT_FALSE(series->IsProjectable(Index{}));
    EXPECT_EQ(m_projection.Calls().size(), 3u);

    // Slice 7 of phase 1 at 15.0, which is 2.5 * 6, continues the existing stack.
    ImageSpec extra = AxialSpec(Uid(99), 99, 15.0);
    extra.dimensionIndex = {7, 1};
    ASSERT_GE(series->AddImage(AsImage(MakeImage(extra)), false), 0);
    // Cleared after the addition, so that only calls caused by the three questions below are
    // counted. Three calls mean that the addition dropped both position answers and the one for
    // the whole series.
    m_projection.ClearCalls();
    EXPECT_TRUE(series->IsProjectable(Index{-1, 1}));
    EXPECT_FALSE(series->IsProjectable(Index{-1, 2}));
    EXPECT_FALSE(series->IsProjectable(Index{}));
    EXPECT_EQ(m_projection.Calls().size(), 3u);
}

TEST_F(SeriesProjection, KeysThatNameNoPositionAreNotProjectable)
{
    const auto series = SeriesOf(TwoPhases(3, true));
    struct Case {
        const char* name;
        Index key;
    };
    // -1 marks the open element. With two phases of three slices, {1, 1} names a single image,
    // phase 5 does not exist, and {1, 1, -1} opens a third dimension that the index lacks.
    for (const Case& c : {Case{"no open element", {1, 1}}, Case{"no such position", {-1, 5}},
                          Case{"no such dimension", {1, 1, -1}}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(series->IsProjectable(c.key));
    }
    // The keys must be refused before the projection test is asked; a false answer from the test
    // itself would otherwise look the same.
    EXPECT_TRUE(m_projection.Calls().empty());
}

TEST_F(SeriesProjection, FindsTheFirstProjectablePositionPreferredDimensionFirst)
{
    struct Case {
        const char* name;
        std::int32_t preferred;
        std::function<bool(const Index&)> answer;
        Index expected;
        Index firstAsked;
    };
    // `wanted` is captured by value because the returned function outlives this call.
    const auto only = [](Index wanted) { return [wanted](const Index& key) { return key == wanted; }; };
    // The series has the keys (-1, 1) and (-1, 2) in dimension 0 and (1, -1) to (3, -1) in
    // dimension 1. With 0 preferred and only (3, -1) projectable, both keys of dimension 0 are
    // asked before dimension 1. A preferred dimension of 7 does not exist, so the search starts at
    // dimension 0. An empty key means that nothing was found.
    const std::vector<Case> cases = {
        {"preferred dimension answers", 1, only({2, -1}), {2, -1}, {1, -1}},
        {"other dimension after the preferred", 0, only({3, -1}), {3, -1}, {-1, 1}},
        {"preferred out of range: ascending", 7, only({-1, 2}), {-1, 2}, {-1, 1}},
        {"first key in key order", 1, [](const Index&) { return true; }, {1, -1}, {1, -1}},
        {"none projectable", 0, [](const Index&) { return false; }, {}, {-1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh series for each case: the answers are cached per position.
        const auto fresh = SeriesOf(TwoPhases(3, true));
        m_projection.SetAnswer(c.answer);
        // The recorder is shared by all cases; without this, the front entry would belong to an
        // earlier series.
        m_projection.ClearCalls();
        EXPECT_EQ(fresh->FindProjectionStackKey(c.preferred), c.expected);
        const auto calls = m_projection.Calls();
        // Calling front() on an empty vector is undefined, so the test has to stop here if nothing
        // was asked.
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front().key, c.firstAsked);
        // Asked again, the cache answers the same.
        EXPECT_EQ(fresh->FindProjectionStackKey(c.preferred), c.expected);
    }
}

// ------------------------------------------------------------------ structural queries

TEST_F(SeriesSpacing, StructuralQueries)
{
    struct Case {
        const char* name;
        std::vector<ImageSpec> specs;
        // Having several dimensions and having one that splits are separate answers: they differ
        // for the single indexed phase, where the first is true and the second false.
        bool multiDimensional;
        bool splitting;
        bool validPlane;
    };
    std::vector<ImageSpec> withoutGeometry(3);
    for (std::size_t i = 0; i < withoutGeometry.size(); ++i)
        withoutGeometry[i].uid = Uid(static_cast<std::int32_t>(i + 1));
    std::vector<ImageSpec> onePhase = Heights({0.0, 1.0, 2.0, 3.0});
    // The phase stays 1 while the slice runs from 1 to 4, so each image has an index of two
    // elements but only one of them varies.
    for (std::size_t i = 0; i < onePhase.size(); ++i)
        onePhase[i].dimensionIndex = {1, static_cast<std::int32_t>(i + 1)};
    const std::vector<Case> cases = {
        {"a plain stack", Heights({0.0, 1.0, 2.0, 3.0, 4.0}), false, false, true},
        {"two indexed phases", TwoPhases(3, false), true, true, true},
        // Every slice its own position in dimension 0, one position in dimension 1: neither
        // splits, yet the series has two dimensions.
        {"one indexed phase", onePhase, true, false, true},
        {"images without geometry", withoutGeometry, false, false, false},
        {"no images", {}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto series = SeriesOf(c.specs);
        EXPECT_EQ(series->HasMultiDimensionalSplit(), c.multiDimensional);
        EXPECT_EQ(series->HasSplittingDimension(), c.splitting);
        EXPECT_EQ(series->HasValidPlaneTransform(), c.validPlane);
        // Single-frame slices only: the geometric list holds no multi-frame image, and asking
        // builds it.
        EXPECT_EQ(series->GetGeometricMultiFrameCount(), 0);
    }
}

}
