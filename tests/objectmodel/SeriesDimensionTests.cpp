// The stacks of a series: which dimensions split it, the keys that name its stacks, and each
// stack's lists, volume and value range with their caches.
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Volume_C.h"
#include "tests/objectmodel/ImageCoreTestObject.h"
#include "tests/objectmodel/SeriesDimensionTestStudy.h"
#include "tests/objectmodel/SeriesStandIns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using dimensiontest::AddAll;
using dimensiontest::ImagePtr;
using dimensiontest::Key;
using dimensiontest::SeriesPtr;
using dimensiontest::StudyHolder;
using dimensiontest::UidsOf;
using seriesstandin::AsImage;
using seriesstandin::AxialSpec;
using seriesstandin::ImageSpec;
using seriesstandin::MakeImage;

constexpr std::int32_t kPlaces = 20;

// How the second of two stacks lies against the first (an axial stack at z = 0 .. 19).
enum class SecondStack {
    ParallelAbove, // axial as well, 100 mm higher: every place holds two parallel slices
    Coronal,       // coronal: a place holds two slices of different orientation
};

std::string GroupUid(std::int32_t group, std::int32_t place)
{
    return "1.2.826.0.1.3680043.10.543.7." + std::to_string(group) + "." + std::to_string(place);
}

// Two stacks of 20 images indexed (group, place) as a split by geometry indexes them: group 1
// and 2, place 1 .. 20; instance numbers run through both stacks.
std::vector<ImagePtr> MakeTwoStacks(SecondStack second)
{
    std::vector<ImagePtr> images;
    for (std::int32_t group = 1; group <= 2; ++group) {
        for (std::int32_t place = 1; place <= kPlaces; ++place) {
            ImageSpec spec = AxialSpec(GroupUid(group, place), (group - 1) * kPlaces + place, place - 1.0);
            if (group == 2 && second == SecondStack::ParallelAbove) {
                spec.position = zolib::Point3{0.0, 0.0, 100.0 + place - 1.0};
            } else if (group == 2) {
                spec.position = zolib::Point3{0.0, place - 1.0, 0.0};
                spec.columnDirection = zolib::Point3{0.0, 0.0, -1.0};
            }
            ImagePtr image = MakeImage(spec);
            image->AssignSeriesDimensionIndex({group, place});
            images.push_back(std::move(image));
        }
    }
    return images;
}

std::vector<Key> PositionsOf(const SeriesPtr& series, std::int32_t dimension, bool volumesOnly)
{
    std::vector<Key> keys{{99}}; // the call replaces whatever the output held
    series->GetDimensionPositions(dimension, keys, volumesOnly);
    return keys;
}

TEST(SeriesDimensions, ImagesWithoutIndexFormOneStackThatSplitsOnlyWithTwoOrMoreImages)
{
    struct Case {
        const char* name;
        std::int32_t images;
        std::vector<std::int32_t> splitting;
        Key first;
    };
    const Case cases[] = {
        {"one image", 1, {}, {}},
        {"two images", 2, {0}, {-1}},
        {"five images", 5, {0}, {-1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StudyHolder holder;
        const SeriesPtr series = holder.AddSeries();
        const std::vector<ImagePtr> images = seriesstandin::MakeAxialStack("1.2.826.0.1.3680043.10.543.8", c.images);
        AddAll(series, images);

        EXPECT_EQ(series->GetSplittingDimensions(), c.splitting);
        EXPECT_EQ(series->IsSplittingDimension(0), !c.splitting.empty());
        EXPECT_TRUE(series->IsSplittingDimension(odm::SeriesBase_C::kWholeSeriesDimension));
        EXPECT_EQ(series->GetFirstPosition(), c.first);
        // Without a splitting dimension the default falls back to the first stack there is.
        EXPECT_EQ(series->GetDefaultPosition(), Key{-1});
        EXPECT_EQ(PositionsOf(series, 0, false), std::vector<Key>{Key{-1}});
        // The one stack holds every image, in the series' order.
        EXPECT_EQ(UidsOf(series->GetPositionImageList({-1})), UidsOf(series->GetImageList()));
        EXPECT_EQ(series->GetPositionImageList({-1})->size(), static_cast<std::size_t>(c.images));
    }
}

TEST(SeriesDimensions, EmptySeriesHasNoStack)
{
    StudyHolder holder;
    const SeriesPtr series = holder.AddSeries();
    EXPECT_TRUE(series->GetSplittingDimensions().empty());
    EXPECT_EQ(series->GetNextSplittingDimension(0), -1);
    EXPECT_TRUE(series->GetFirstPosition().empty());
    EXPECT_TRUE(series->GetDefaultPosition().empty());
    EXPECT_TRUE(PositionsOf(series, 0, false).empty());
    EXPECT_FALSE(series->GetPositionImageList({-1}));
    EXPECT_FALSE(series->GetPositionValueRange({-1}));
}

TEST(SeriesDimensions, TwoStacksOfTwentySplitInBothDimensions)
{
    StudyHolder holder;
    const SeriesPtr series = holder.AddSeries();
    const std::vector<ImagePtr> images = MakeTwoStacks(SecondStack::ParallelAbove);
    AddAll(series, images);

    EXPECT_EQ(series->GetSplittingDimensions(), (std::vector<std::int32_t>{0, 1}));

    // Dimension 0: the 20 places, each holding one slice of each stack; dimension 1: the stacks.
    const std::vector<Key> places = PositionsOf(series, 0, false);
    ASSERT_EQ(places.size(), 20u);
    for (std::int32_t place = 1; place <= kPlaces; ++place) {
        SCOPED_TRACE(place);
        EXPECT_EQ(places[static_cast<std::size_t>(place - 1)], (Key{-1, place}));
        EXPECT_EQ(UidsOf(series->GetPositionImageList({-1, place})),
                  (std::vector<std::string>{GroupUid(1, place), GroupUid(2, place)}));
    }
    EXPECT_EQ(PositionsOf(series, 1, false), (std::vector<Key>{{1, -1}, {2, -1}}));
    for (std::int32_t group = 1; group <= 2; ++group) {
        SCOPED_TRACE(group);
        std::vector<std::string> expected;
        for (std::int32_t place = 1; place <= kPlaces; ++place)
            expected.push_back(GroupUid(group, place));
        EXPECT_EQ(UidsOf(series->GetPositionImageList({group, -1})), expected);
    }

    EXPECT_EQ(series->GetFirstPosition(), (Key{-1, 1}));
    EXPECT_EQ(series->GetDefaultPosition(), (Key{-1, 1}));
    EXPECT_EQ(PositionsOf(series, odm::SeriesBase_C::kWholeSeriesDimension, false), std::vector<Key>{Key{}});

    struct PositionCase {
        const char* name;
        std::int32_t dimension;
        std::optional<Key> partial;
        Key expected;
    };
    const PositionCase positionCases[] = {
        {"first place without a partial key", 0, std::nullopt, {-1, 1}},
        {"first stack without a partial key", 1, std::nullopt, {1, -1}},
        {"empty partial key counts as none", 1, Key{}, {1, -1}},
        {"place of an image", 0, Key{2, 7}, {-1, 7}},
        {"stack of an image", 1, Key{2, 7}, {2, -1}},
        {"stack that does not exist", 1, Key{3, 7}, {}},
        {"place that does not exist", 0, Key{1, 21}, {}},
        {"dimension beyond the tables", 2, std::nullopt, {}},
        {"negative dimension", -1, std::nullopt, {}},
    };
    for (const PositionCase& c : positionCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(series->GetDimensionPosition(c.dimension, c.partial ? &*c.partial : nullptr), c.expected);
    }

    struct InvalidKeyCase {
        const char* name;
        Key key;
    };
    const InvalidKeyCase invalidKeys[] = {
        {"no free dimension", {1, 7}},
        {"no stack there", {3, -1}},
        {"too long", {1, 7, -1}},
        {"whole series", {}},
    };
    for (const InvalidKeyCase& c : invalidKeys) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(series->GetPositionImageList(c.key));
        EXPECT_FALSE(series->GetPositionGeometricImageList(c.key, false));
        EXPECT_FALSE(series->GetPositionGeometricImageList(c.key, true));
        EXPECT_FALSE(series->GetPositionVolumeImageList(c.key));
        EXPECT_FALSE(series->GetPositionValueRange(c.key));
        if (!c.key.empty()) {
            EXPECT_FALSE(series->GetVolumeAt(c.key));
        }
    }
}

TEST(SeriesDimensions, NextSplittingDimensionWrapsAround)
{
    StudyHolder holder;
    const SeriesPtr twoStacks = holder.AddSeries();
    AddAll(twoStacks, MakeTwoStacks(SecondStack::ParallelAbove));
    const SeriesPtr single = holder.AddSeries();
    AddAll(single, seriesstandin::MakeAxialStack("1.2.826.0.1.3680043.10.543.9", 1));

    struct Case {
        const char* name;
        SeriesPtr series;
        std::int32_t current;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"first to second", twoStacks, 0, 1},
        {"last wraps to first", twoStacks, 1, 0},
        {"not a splitting dimension", twoStacks, 5, 0},
        {"whole series", twoStacks, odm::SeriesBase_C::kWholeSeriesDimension, 0},
        {"series without a split", single, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.series->GetNextSplittingDimension(c.current), c.expected);
    }
}

// Keys of equal length are ordered by their last entry first, so the stacks of a dimension come
// in the order of the outermost dimension; a shorter key comes before a longer one.
TEST(SeriesDimensions, StackKeysAreOrderedFromTheLastEntryBackwards)
{
    StudyHolder holder;
    const SeriesPtr series = holder.AddSeries();
    // Two slices, two time points, two echoes, indexed (slice, time, echo).
    std::vector<ImagePtr> images;
    for (std::int32_t echo = 1; echo <= 2; ++echo) {
        for (std::int32_t time = 1; time <= 2; ++time) {
            for (std::int32_t slice = 1; slice <= 2; ++slice) {
                const std::int32_t number = static_cast<std::int32_t>(images.size()) + 1;
                ImageSpec spec = AxialSpec("1.2.826.0.1.3680043.10.543.13." + std::to_string(number), number, 2.0 * slice);
                spec.dimensionIndex = {slice, time, echo};
                images.push_back(MakeImage(spec));
            }
        }
    }
    AddAll(series, images);

    EXPECT_EQ(series->GetSplittingDimensions(), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(PositionsOf(series, 0, false), (std::vector<Key>{{-1, 1, 1}, {-1, 2, 1}, {-1, 1, 2}, {-1, 2, 2}}));
    EXPECT_EQ(PositionsOf(series, 1, false), (std::vector<Key>{{1, -1, 1}, {2, -1, 1}, {1, -1, 2}, {2, -1, 2}}));
    EXPECT_EQ(PositionsOf(series, 2, false), (std::vector<Key>{{1, 1, -1}, {2, 1, -1}, {1, 2, -1}, {2, 2, -1}}));
    EXPECT_EQ(series->GetFirstPosition(), (Key{-1, 1, 1}));
    EXPECT_EQ(series->GetDimensionPosition(2, nullptr), (Key{1, 1, -1}));
    EXPECT_EQ(series->GetNextSplittingDimension(2), 0);
    // The time stack of slice 1 at echo 2: images 5 and 7.
    EXPECT_EQ(UidsOf(series->GetPositionImageList({1, -1, 2})), UidsOf(std::vector<ImagePtr>{images[4], images[6]}));

    // An image with a one-entry index beside images with two entries: its stack comes first.
    const SeriesPtr mixed = holder.AddSeries();
    std::vector<ImagePtr> mixedImages;
    const std::vector<Key> indexes{{1, 1}, {2, 1}, {7}};
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        const auto number = static_cast<std::int32_t>(i + 1);
        ImageSpec spec = AxialSpec("1.2.826.0.1.3680043.10.543.14." + std::to_string(number), number, 2.0 * number);
        spec.dimensionIndex = indexes[i];
        mixedImages.push_back(MakeImage(spec));
    }
    AddAll(mixed, mixedImages);
    EXPECT_EQ(PositionsOf(mixed, 0, false), (std::vector<Key>{{-1}, {-1, 1}}));
    EXPECT_EQ(mixed->GetFirstPosition(), (Key{-1}));
    EXPECT_EQ(UidsOf(mixed->GetPositionImageList({-1})), UidsOf(std::vector<ImagePtr>{mixedImages[2]}));
    EXPECT_EQ(UidsOf(mixed->GetPositionImageList({-1, 1})), UidsOf(std::vector<ImagePtr>{mixedImages[0], mixedImages[1]}));
}

TEST(SeriesDimensions, VolumesOnlyLeavesOutStacksWhoseVolumeHasOneImage)
{
    struct Case {
        const char* name;
        SecondStack second;
        std::size_t placesWithVolume; // dimension 0 with the flag
    };
    const Case cases[] = {
        // Two parallel slices at each place form a volume of two.
        {"parallel stacks", SecondStack::ParallelAbove, 20},
        // An axial and a coronal slice never share a volume.
        {"axial and coronal", SecondStack::Coronal, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StudyHolder holder;
        const SeriesPtr series = holder.AddSeries();
        AddAll(series, MakeTwoStacks(c.second));

        EXPECT_EQ(PositionsOf(series, 0, false).size(), 20u);
        EXPECT_EQ(PositionsOf(series, 0, true).size(), c.placesWithVolume);
        EXPECT_EQ(PositionsOf(series, 1, true), (std::vector<Key>{{1, -1}, {2, -1}}));
        EXPECT_EQ(series->GetPositionVolumeImageList({2, -1})->size(), 20u);
        EXPECT_EQ(series->GetPositionVolumeImageList({-1, 3})->size(), c.placesWithVolume == 0 ? 1u : 2u);
        EXPECT_EQ(PositionsOf(series, odm::SeriesBase_C::kWholeSeriesDimension, true), std::vector<Key>{Key{}});
    }

    // The whole series counts as a volume only when its own volume list holds two images.
    StudyHolder holder;
    const SeriesPtr single = holder.AddSeries();
    AddAll(single, seriesstandin::MakeAxialStack("1.2.826.0.1.3680043.10.543.10", 1));
    EXPECT_TRUE(PositionsOf(single, odm::SeriesBase_C::kWholeSeriesDimension, true).empty());
    EXPECT_EQ(PositionsOf(single, odm::SeriesBase_C::kWholeSeriesDimension, false), std::vector<Key>{Key{}});
    EXPECT_TRUE(PositionsOf(single, 0, true).empty());
}

// Each stack's volume list is measured against the stack's own first image, not the series'.
TEST(SeriesDimensions, EachStackVolumeIsMeasuredAgainstItsOwnFirstImage)
{
    // Stack 2 has other rows, columns and spacing than stack 1, an image at the same position as
    // its place 2, and a tilted image.
    const auto makeStack = [](std::int32_t group, bool indexed) {
        std::vector<ImagePtr> images;
        for (std::int32_t place = 1; place <= 7; ++place) {
            if (group == 1 && place > 5)
                break;
            const std::string uid = "1.2.826.0.1.3680043.10.543.15." + std::to_string(indexed ? group : group + 2) + "."
                                    + std::to_string(place);
            ImageSpec spec = AxialSpec(uid, (group - 1) * 10 + place, 100.0 * (group - 1) + place);
            if (group == 2) {
                spec.rows = 32;
                spec.columns = 32;
                spec.columnSpacing = 0.5;
                spec.rowSpacing = 0.5;
            }
            if (place == 6)
                spec.position = zolib::Point3{0.0, 0.0, 100.0 + 2.0};
            if (place == 7)
                spec.columnDirection = zolib::Point3{0.0, std::cos(0.01), std::sin(0.01)};
            if (indexed)
                spec.dimensionIndex = {group, place};
            images.push_back(MakeImage(spec));
        }
        return images;
    };
    StudyHolder holder;
    const SeriesPtr series = holder.AddSeries();
    const std::vector<ImagePtr> first = makeStack(1, true);
    const std::vector<ImagePtr> second = makeStack(2, true);
    AddAll(series, first);
    AddAll(series, second);

    const std::vector<ImagePtr> secondVolume(second.begin(), second.begin() + 5);
    EXPECT_EQ(UidsOf(series->GetVolumeImageList()), UidsOf(first)) << "the series' first image is of stack 1";
    EXPECT_EQ(UidsOf(series->GetPositionVolumeImageList({1, -1})), UidsOf(first));
    EXPECT_EQ(UidsOf(series->GetPositionVolumeImageList({2, -1})), UidsOf(secondVolume));
    EXPECT_EQ(PositionsOf(series, 1, true), (std::vector<Key>{{1, -1}, {2, -1}}));
    // A place holds one slice of each stack, of different shapes: never a volume.
    EXPECT_TRUE(PositionsOf(series, 0, true).empty());

    // The same images as a series of their own give the whole series the list of the stack.
    const SeriesPtr alone = holder.AddSeries();
    AddAll(alone, makeStack(2, false));
    EXPECT_EQ(alone->GetVolumeImageList()->size(), 5u);
    EXPECT_EQ(UidsOf(alone->GetPositionVolumeImageList({-1})), UidsOf(alone->GetVolumeImageList()));
}

// A stack numbered downwards: instance 1 is the highest slice. A localizer belongs to the stack
// but not to its geometric lists.
TEST(SeriesDimensions, StackListsFollowTheSeriesListsAndAreKeptUntilTheImagesChange)
{
    StudyHolder holder;
    const SeriesPtr series = holder.AddSeries();
    std::vector<ImagePtr> images;
    for (std::int32_t i = 0; i < 4; ++i)
        images.push_back(MakeImage(AxialSpec("1.2.826.0.1.3680043.10.543.11." + std::to_string(i + 1), i + 1, 10.0 - i)));
    ImageSpec localizer = AxialSpec("1.2.826.0.1.3680043.10.543.11.9", 9, 50.0);
    localizer.localizer = true;
    images.push_back(MakeImage(localizer));
    AddAll(series, images);
    const Key stack{-1};

    const auto list = series->GetPositionImageList(stack);
    EXPECT_EQ(UidsOf(list), UidsOf(images));
    EXPECT_EQ(series->GetPositionImageList(stack), list) << "kept while nothing changed";

    const auto geometric = series->GetPositionGeometricImageList(stack, false);
    const auto sorted = series->GetPositionGeometricImageList(stack, true);
    const std::vector<ImagePtr> descending(images.begin(), images.begin() + 4);
    const std::vector<ImagePtr> ascending(descending.rbegin(), descending.rend());
    EXPECT_EQ(UidsOf(geometric), UidsOf(descending)) << "the series' geometric order, not re-sorted";
    EXPECT_EQ(UidsOf(sorted), UidsOf(ascending)) << "sorted by slice position";
    EXPECT_EQ(series->GetPositionGeometricImageList(stack, false), geometric);
    EXPECT_EQ(series->GetPositionGeometricImageList(stack, true), sorted);
    const auto volume = series->GetPositionVolumeImageList(stack);
    EXPECT_EQ(UidsOf(volume), UidsOf(descending));
    EXPECT_EQ(series->GetPositionVolumeImageList(stack), volume);

    // A new order of the series gives new stack lists in that order.
    series->SetOrdering(odm::SeriesBase_C::kOrderInstance + 1);
    const auto reversed = series->GetPositionImageList(stack);
    EXPECT_NE(reversed, list);
    std::vector<ImagePtr> reverseImages(images.rbegin(), images.rend());
    EXPECT_EQ(UidsOf(reversed), UidsOf(reverseImages));
    series->SetOrdering(odm::SeriesBase_C::kOrderInstance);

    // An added image is in every list built afterwards.
    const ImagePtr added = MakeImage(AxialSpec("1.2.826.0.1.3680043.10.543.11.5", 5, 6.0));
    AddAll(series, {added});
    const auto withAdded = series->GetPositionImageList(stack);
    EXPECT_EQ(withAdded->size(), 6u);
    EXPECT_GE(withAdded->IndexOf(AsImage(added)), 0);
    EXPECT_EQ(series->GetPositionGeometricImageList(stack, false)->size(), 5u);
    EXPECT_EQ(series->GetPositionGeometricImageList(stack, true)->GetAt(0), AsImage(added));
    EXPECT_EQ(series->GetPositionVolumeImageList(stack)->size(), 5u);
}

TEST(SeriesDimensions, StackVolumeIsOneObjectReboundAfterAReplacement)
{
    StudyHolder holder;
    const SeriesPtr series = holder.AddSeries();
    const std::vector<ImagePtr> images = MakeTwoStacks(SecondStack::ParallelAbove);
    AddAll(series, images);
    const Key stack{2, -1};

    const utility::intrusive_ptr<odm::Volume_C> volume = series->GetVolumeAt(stack);
    ASSERT_TRUE(volume);
    EXPECT_EQ(series->GetVolumeAt(stack), volume);
    EXPECT_EQ(volume->GetImageList(), series->GetPositionVolumeImageList(stack));
    EXPECT_NE(series->GetVolumeAt({1, -1}), volume) << "each stack has its own volume";
    EXPECT_EQ(series->GetVolumeAt({}), series->GetVolume()) << "the empty key names the whole series";

    // The same object replaced by a newer image: the new image takes over the index.
    ImageSpec spec = AxialSpec(GroupUid(2, 5), kPlaces + 5, 104.0);
    const ImagePtr replacement = MakeImage(spec);
    ASSERT_GE(series->AddImage(AsImage(replacement), true), 0);
    EXPECT_EQ(replacement->GetDimensionIndexValues(), (Key{2, 5}));

    const utility::intrusive_ptr<odm::Volume_C> again = series->GetVolumeAt(stack);
    EXPECT_EQ(again, volume) << "never replaced";
    const auto rebuilt = series->GetPositionVolumeImageList(stack);
    EXPECT_EQ(volume->GetImageList(), rebuilt);
    EXPECT_GE(rebuilt->IndexOf(AsImage(replacement)), 0);
    EXPECT_LT(rebuilt->IndexOf(AsImage(images[kPlaces + 4])), 0);
    EXPECT_EQ(rebuilt->size(), 20u);
}

// Images over record-only objects with native sources of known samples (slope 1, intercept 0).
TEST(SeriesDimensions, ValueRangeWaitsForEveryImageOfTheStack)
{
    struct Case {
        const char* name;
        std::vector<std::vector<std::uint32_t>> samples; // per image; none: no frame source
        std::pair<double, double> expected;
        std::pair<double, double> afterAddition; // once an image of samples 2 .. 2000 is added
    };
    const Case cases[] = {
        {"two sources", {{10, 20, 30, 40}, {5, 7, 9, 1000}}, {5.0, 1000.0}, {2.0, 2000.0}},
        {"an image without a source counts as 65536", {{10, 20, 30, 40}, {}}, {10.0, 65536.0}, {2.0, 65536.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StudyHolder holder;
        const SeriesPtr series = holder.AddSeries();
        std::vector<ImagePtr> images;
        for (std::size_t i = 0; i < c.samples.size(); ++i) {
            ImageSpec spec = AxialSpec("1.2.826.0.1.3680043.10.543.12." + std::to_string(i + 1),
                                       static_cast<std::int32_t>(i + 1), static_cast<double>(i));
            spec.rows = 2;
            spec.columns = 2;
            if (!c.samples[i].empty()) {
                spec.sourceFrames = 1;
                spec.samples = c.samples[i];
            }
            images.push_back(MakeImage(spec));
        }
        auto* loading = dynamic_cast<imagecoretest::RecordObject*>(images.back()->GetDicomObject().get());
        ASSERT_NE(loading, nullptr);
        loading->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::WaitingForReplacement);
        AddAll(series, images);

        EXPECT_FALSE(series->GetPositionValueRange({-1})) << "an image is still loading";
        EXPECT_FALSE(series->GetPositionValueRange({})) << "the whole series has no stack range";
        const auto list = series->GetPositionImageList({-1});
        const auto geometric = series->GetPositionGeometricImageList({-1}, false);
        const auto volume = series->GetPositionVolumeImageList({-1});

        // The load-status change moves the series' content stamp, so the range is asked again;
        // the image set is the same, so the stack's lists are kept.
        loading->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Loaded);
        const auto range = series->GetPositionValueRange({-1});
        ASSERT_TRUE(range);
        EXPECT_EQ(*range, c.expected);
        EXPECT_EQ(series->GetPositionValueRange({-1}), range);
        EXPECT_EQ(series->GetPositionImageList({-1}), list);
        EXPECT_EQ(series->GetPositionGeometricImageList({-1}, false), geometric);
        EXPECT_EQ(series->GetPositionVolumeImageList({-1}), volume);

        // An added image widens the range.
        ImageSpec added = AxialSpec("1.2.826.0.1.3680043.10.543.12.9", 9, 9.0);
        added.rows = 2;
        added.columns = 2;
        added.sourceFrames = 1;
        added.samples = {2, 3, 4, 2000};
        AddAll(series, {MakeImage(added)});
        EXPECT_EQ(series->GetPositionValueRange({-1}), std::optional(c.afterAddition));
    }
}

}
