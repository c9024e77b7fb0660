// Series subsets: the lists of a series or one of its stacks, the cursor over the sibling stacks,
// the narrowing to the first stack and the stack that holds two images.
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/SeriesSubset.h"
#include "tests/objectmodel/SeriesDimensionTestStudy.h"
#include "tests/objectmodel/SeriesStandIns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using dimensiontest::AddAll;
using dimensiontest::ImagePtr;
using dimensiontest::Key;
using dimensiontest::SeriesPtr;
using dimensiontest::StudyHolder;
using seriesstandin::AsImage;
using seriesstandin::AxialSpec;
using seriesstandin::ImageSpec;
using seriesstandin::MakeImage;

// A dynamic acquisition: `slices` axial slices 2 mm apart, each taken at `times` time points,
// indexed (slice, time) as the study model stores Dimension Index Values.
std::vector<ImagePtr> MakeDynamicStack(std::int32_t slices, std::int32_t times)
{
    // The time loop is the outer one, so all slices of one time point come before the next time
    // point. The tests rely on the index values and not on this order.
    std::vector<ImagePtr> images;
    for (std::int32_t time = 1; time <= times; ++time) {
        for (std::int32_t slice = 1; slice <= slices; ++slice) {
            // The instance number runs on across the time points: with four slices, slice 2 at
            // time 3 gets (3 - 1) * 4 + 2 = 10. The position depends on the slice alone, so one
            // slice seen at several times stays in one plane.
            ImageSpec spec = AxialSpec("1.2.826.0.1.3680043.10.543.20." + std::to_string(time) + "." + std::to_string(slice),
                                       (time - 1) * slices + slice, 2.0 * (slice - 1));
            spec.dimensionIndex = {slice, time};
            images.push_back(MakeImage(spec));
        }
    }
    return images;
}

TEST(SeriesSubset, WithoutSeriesEverythingIsEmpty)
{
    // The key is a well-formed one, slices free at time 2, so the empty answers below come from
    // the null series alone.
    odm::SeriesSubset subset(nullptr, {-1, 2});
    for (const auto& list : {subset.GetImageList(), subset.GetGeometricImageList(), subset.GetVolumeImageList()}) {
        ASSERT_TRUE(list) << "a new empty list, never null";
        EXPECT_TRUE(list->empty());
    }
    // Both temporaries live until the comparison is done, so unequal handles mean two separate
    // list objects.
    EXPECT_NE(subset.GetImageList(), subset.GetImageList()) << "a new list each time";
    EXPECT_EQ(subset.GetImageCount(), 0);
    EXPECT_FALSE(subset.CanProject());
    const odm::DimensionCursor cursor = subset.GetDimensionCursor(false);
    EXPECT_TRUE(cursor.positions.empty());
    EXPECT_EQ(cursor.current, -1);
    EXPECT_EQ(cursor.dimensions, 0);
    // With no series there is no first stack to take, and the key must come out unchanged.
    subset.SelectFirstPosition();
    EXPECT_EQ(subset.key, (Key{-1, 2}));
}

TEST(SeriesSubset, ListsAreTheSeriesListsOrTheStackLists)
{
    StudyHolder holder;
    const SeriesPtr series = holder.AddSeries();
    std::vector<ImagePtr> images = MakeDynamicStack(4, 3);
    // The localizer shares the index {1, 2} with slice 1 at time 2, so it belongs to the stack
    // {-1, 2}. Image lists count it, geometric lists leave it out.
    ImageSpec localizer = AxialSpec("1.2.826.0.1.3680043.10.543.20.9", 99, 0.0);
    localizer.localizer = true;
    localizer.dimensionIndex = {1, 2};
    images.push_back(MakeImage(localizer));
    AddAll(series, images);

    const odm::SeriesSubset whole(series);
    // Handles are compared, not contents: the subset has to pass on the very list object that the
    // series returns for the same question.
    EXPECT_EQ(whole.GetImageList(), series->GetImageList());
    EXPECT_EQ(whole.GetGeometricImageList(), series->GetGeometricImageList(false));
    EXPECT_EQ(whole.GetVolumeImageList(), series->GetVolumeImageList());
    // 4 slices * 3 time points + 1 localizer = 13.
    EXPECT_EQ(whole.GetImageCount(), 13);

    // An entry of -1 leaves its dimension free, so this key means every slice at time 2.
    const Key secondTime{-1, 2};
    const odm::SeriesSubset stack(series, secondTime);
    EXPECT_EQ(stack.GetImageList(), series->GetPositionImageList(secondTime));
    EXPECT_EQ(stack.GetGeometricImageList(), series->GetPositionGeometricImageList(secondTime, false));
    EXPECT_EQ(stack.GetVolumeImageList(), series->GetPositionVolumeImageList(secondTime));
    EXPECT_EQ(stack.GetImageCount(), 5) << "four slices and the localizer";
    EXPECT_EQ(stack.GetGeometricImageList()->size(), 4u);

    // There is no time point 7. A key that names no stack gives an empty subset and does not fall
    // back to the whole series.
    const odm::SeriesSubset missing(series, {-1, 7});
    EXPECT_EQ(missing.GetImageCount(), 0);
}

TEST(SeriesSubset, SelectFirstPositionNarrowsToTheFirstStack)
{
    StudyHolder holder;
    const SeriesPtr dynamic = holder.AddSeries();
    AddAll(dynamic, MakeDynamicStack(4, 3));
    // One time point only: the time dimension has one stack per image and does not split.
    const SeriesPtr oneTime = holder.AddSeries();
    AddAll(oneTime, MakeDynamicStack(4, 1));

    struct Case {
        const char* name;
        SeriesPtr series;
        Key key;
        Key expected;
    };
    // The free entry stays free and the fixed ones move to the first stack: {-1, 3} becomes {-1,
    // 1}, and {2, -1} becomes {1, -1}. Keys without a free entry, the empty one included, are left
    // alone. Only the single time point moves the free entry itself, from time to slice.
    const Case cases[] = {
        {"free slice dimension", dynamic, {-1, 3}, {-1, 1}},
        {"free time dimension", dynamic, {2, -1}, {1, -1}},
        {"no free dimension", dynamic, {2, 3}, {2, 3}},
        {"whole series", dynamic, {}, {}},
        // The free dimension does not split: the series' first stack instead.
        {"free dimension that does not split", oneTime, {3, -1}, {-1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own subset, because SelectFirstPosition rewrites the key in place.
        odm::SeriesSubset subset(c.series, c.key);
        subset.SelectFirstPosition();
        EXPECT_EQ(subset.key, c.expected);
        EXPECT_EQ(subset.series, c.series);
    }
}

TEST(SeriesSubset, CursorListsTheSiblingStacks)
{
    StudyHolder holder;
    const SeriesPtr series = holder.AddSeries();
    // Four slices at three time points, and a fifth slice seen only once: its stack along the
    // time dimension has a single image.
    std::vector<ImagePtr> images = MakeDynamicStack(4, 3);
    // At 8.0 mm the fifth slice continues the 2 mm spacing after slice 4 at 6.0 mm. The stack {-1,
    // 1} thus has five images, the other two time points four.
    ImageSpec lone = AxialSpec("1.2.826.0.1.3680043.10.543.20.5", 50, 8.0);
    lone.dimensionIndex = {5, 1};
    images.push_back(MakeImage(lone));
    AddAll(series, images);

    // The expected current is the zero-based place of the key within positions, or -1 when the key
    // is not among them.
    struct Case {
        const char* name;
        Key key;
        bool volumesOnly;
        std::vector<Key> positions;
        std::int32_t current;
    };
    // The sibling stacks are expected in ascending order of the fixed entry, and the comparison
    // below is sensitive to that order.
    const std::vector<Key> times{{-1, 1}, {-1, 2}, {-1, 3}};
    const std::vector<Key> slices{{1, -1}, {2, -1}, {3, -1}, {4, -1}, {5, -1}};
    const Case cases[] = {
        {"second time point", {-1, 2}, false, times, 1},
        {"slice stack", {3, -1}, false, slices, 2},
        {"lone slice listed", {5, -1}, false, slices, 4},
        // A slice seen over time lies in one plane: no stack along time is a volume.
        {"volumes only", {3, -1}, true, {}, -1},
        {"volumes only along the slices", {-1, 1}, true, times, 0},
        {"key that names no stack", {-1, 9}, false, times, -1},
        {"no free dimension", {2, 2}, false, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const odm::DimensionCursor cursor = odm::SeriesSubset(series, c.key).GetDimensionCursor(c.volumesOnly);
        EXPECT_EQ(cursor.positions, c.positions);
        EXPECT_EQ(cursor.current, c.current);
        // The number of dimensions does not follow the list: it is 2 even when positions is empty,
        // as for {3, -1} with volumes only, or when the key matches no stack. It is 0 only for {2,
        // 2}, which leaves nothing free.
        const bool empty = c.key == Key{2, 2};
        EXPECT_EQ(cursor.dimensions, empty ? 0 : 2);
    }
}

TEST(SeriesSubset, FromImagePairOpensTheDimensionTheImagesDifferIn)
{
    StudyHolder holder;
    const SeriesPtr series = holder.AddSeries();
    const SeriesPtr other = holder.AddSeries();
    // Position and instance number are the same for every image here, so only the index and the
    // series can decide the outcome.
    const auto make = [](const std::string& uid, Key index) {
        ImageSpec spec = AxialSpec("1.2.826.0.1.3680043.10.543.21." + uid, 1, 0.0);
        spec.dimensionIndex = std::move(index);
        return MakeImage(spec);
    };
    const ImagePtr a = make("1", {3, 1});
    const ImagePtr laterTime = make("2", {3, 2});
    const ImagePtr sameIndex = make("3", {3, 1});
    const ImagePtr otherSliceAndTime = make("4", {4, 2});
    const ImagePtr longer = make("5", {3, 1, 1});
    const ImagePtr noIndex = make("6", {});
    const ImagePtr noIndexEither = make("7", {});
    const ImagePtr elsewhere = make("8", {3, 2});
    // The two loose images are never added to a series. Their indexes differ in time just like
    // those of a and laterTime, so only the lack of a series sets their case apart.
    const ImagePtr loose = make("9", {3, 1});
    const ImagePtr looseLaterTime = make("10", {3, 2});
    AddAll(series, {a, laterTime, sameIndex, otherSliceAndTime, longer, noIndex, noIndexEither});
    AddAll(other, {elsewhere});

    struct Case {
        const char* name;
        ImagePtr first;
        ImagePtr second;
        SeriesPtr series;
        Key key;
    };
    // Exactly one differing entry is opened and the others are kept: {3, 1} and {3, 2} give {3,
    // -1}. With no difference, several, or unequal lengths, entry 0 of the first image's index is
    // opened, so {3, 1} gives {-1, 1}. Images of one series without an index select all of it,
    // while a pair that does not share a series gives no series and an empty key.
    const Case cases[] = {
        {"differ in time", a, laterTime, series, {3, -1}},
        {"order of the pair", laterTime, a, series, {3, -1}},
        {"same index opens entry 0", a, sameIndex, series, {-1, 1}},
        {"two differences open entry 0", a, otherSliceAndTime, series, {-1, 1}},
        {"different lengths open entry 0", a, longer, series, {-1, 1}},
        {"neither has an index", noIndex, noIndexEither, series, {}},
        {"different series", a, elsewhere, nullptr, {}},
        {"neither in a series", loose, looseLaterTime, nullptr, {}},
        {"one in a series", a, loose, nullptr, {}},
        {"no second image", a, nullptr, nullptr, {}},
        {"no first image", nullptr, a, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last two cases also send a null handle through AsImage and FromImagePair, and expect
        // an empty subset.
        const odm::SeriesSubset subset = odm::SeriesSubset::FromImagePair(AsImage(c.first), AsImage(c.second));
        EXPECT_EQ(subset.series, c.series);
        EXPECT_EQ(subset.key, c.key);
    }
}

}
