// Normalized image lists over synthetic frame sources: the common range, when the list's
// images are put on one scale, the per-image value queries, images outside the list, replaced
// images and re-binding the list.
#include "objectmodel/NormalizedImageList.h"

#include "imagedata/Normalized.h"
#include "objectmodel/CompareImages.h"
#include "tests/objectmodel/ListTestImages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <limits>
#include <vector>

namespace {

using ImagePtr = utility::intrusive_ptr<odm::Image>;
using ListPtr = utility::intrusive_ptr<odm::ImageList_C>;

// The stored form of one synthetic image.
struct SourceSpec {
    double slope = 1.0;
    double intercept = 0.0;
    std::int32_t bits = 16;
    std::int32_t smallest = 0;
    std::int32_t largest = 4095;
};

ImagePtr MakeImageWith(const SourceSpec& spec, std::int32_t instance)
{
    auto image = listtest::MakeImage();
    image->SetInstanceNumber(instance);
    image->SetFrameSource(listtest::MakeSource(spec.slope, spec.intercept, spec.bits, spec.smallest, spec.largest));
    return image;
}

std::vector<ImagePtr> MakeImages(const std::vector<SourceSpec>& specs)
{
    std::vector<ImagePtr> images;
    for (std::size_t i = 0; i < specs.size(); ++i)
        images.push_back(MakeImageWith(specs[i], static_cast<std::int32_t>(i)));
    return images;
}

ListPtr MakeList(const std::vector<ImagePtr>& images)
{
    return ListPtr(new odm::ImageList_C(images, odm::SortMode::kPosition));
}

TEST(NormalizedImageList, EqualScalesAreNotNormalized)
{
    const auto images = MakeImages({{1.0, -1024.0, 16, 0, 3000}, {1.0, -1024.0, 16, 10, 2000}});
    odm::NormalizedImageList normalized(MakeList(images));
    for (const ImagePtr& image : images) {
        ImageData::Normalized* slice = normalized.FindSlice(image);
        ASSERT_NE(slice, nullptr);
        EXPECT_FALSE(slice->IsNormalizing());
        EXPECT_DOUBLE_EQ(normalized.GetSlope(image.get()), 1.0);
        EXPECT_DOUBLE_EQ(normalized.GetIntercept(image.get()), -1024.0);
        for (bool fullRange : {false, true}) {
            EXPECT_EQ(normalized.GetValueRangeMax(image.get(), fullRange), image->GetMaxStoredValue(fullRange));
            EXPECT_EQ(normalized.GetValueRangeMin(image.get(), fullRange), image->GetMinStoredValue(fullRange));
        }
    }
    EXPECT_EQ(normalized.GetMaxStoredValue(images[0].get()), 3000);
    EXPECT_EQ(normalized.GetMaxStoredValue(images[1].get()), 2000);
    EXPECT_EQ(normalized.GetMinStoredValue(images[1].get()), 10);
    // The same slice is handed out again.
    EXPECT_EQ(normalized.FindSlice(images[0]), normalized.FindSlice(images[0]));
}

struct NormalizingCase {
    const char* name;
    std::vector<SourceSpec> specs;
    // Per image: whether its own source is mapped onto the common scale.
    std::vector<bool> normalizing;
};

// Test names show the case's name rather than its bytes.
void PrintTo(const NormalizingCase& c, std::ostream* out)
{
    *out << c.name;
}

const NormalizingCase kNormalizingCases[] = {
    {"one slope of 2", {{1.0, 0.0}, {2.0, 0.0}, {1.0, 0.0}}, {true, true, true}},
    {"intercepts differ", {{1.0, -1024.0}, {1.0, 0.0}}, {true, true}},
    // Equal slopes and intercepts: only the image whose sample size differs is mapped.
    {"an 8-bit image among 16-bit ones", {{1.0, 0.0, 16, 0, 4095}, {1.0, 0.0, 8, 0, 255}}, {false, true}},
};

class NormalizingLists : public ::testing::TestWithParam<NormalizingCase> {};

TEST_P(NormalizingLists, PutEveryImageOnTheCommonScale)
{
    const auto images = MakeImages(GetParam().specs);
    odm::NormalizedImageList normalized(MakeList(images));
    const odm::NormalizedCommonRange range = normalized.GetCommonRange();
    for (std::size_t i = 0; i < images.size(); ++i) {
        const ImagePtr& image = images[i];
        const ImageData::Normalized* slice = normalized.FindSlice(image);
        ASSERT_NE(slice, nullptr);
        ASSERT_EQ(slice->IsNormalizing(), GetParam().normalizing[i]) << "image " << i;
        if (!slice->IsNormalizing()) {
            EXPECT_EQ(normalized.GetMaxStoredValue(image.get()), GetParam().specs[i].largest);
            EXPECT_DOUBLE_EQ(normalized.GetSlope(image.get()), GetParam().specs[i].slope);
            continue;
        }
        EXPECT_EQ(normalized.GetMaxStoredValue(image.get()), 65535);
        EXPECT_EQ(normalized.GetMinStoredValue(image.get()), 0);
        EXPECT_EQ(normalized.GetValueRangeMax(image.get(), true), 65535);
        EXPECT_EQ(normalized.GetValueRangeMin(image.get(), true), 0);
        EXPECT_EQ(normalized.GetValueRangeMax(image.get(), false), static_cast<std::int32_t>(slice->GetLargestStored(false)));
        EXPECT_DOUBLE_EQ(normalized.GetSlope(image.get()), (range.maxRealValue - range.minRealValue) / 65535.0);
        EXPECT_DOUBLE_EQ(normalized.GetIntercept(image.get()), range.minRealValue);
    }
}

INSTANTIATE_TEST_SUITE_P(NormalizedImageList, NormalizingLists, ::testing::ValuesIn(kNormalizingCases),
                         [](const ::testing::TestParamInfo<NormalizingCase>& caseInfo) {
                             std::string name = caseInfo.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(NormalizedImageList, CommonRangeSpansEveryImage)
{
    auto images = MakeImages({{1.0, -1024.0, 16, 0, 3000}, {2.0, 10.0, 8, 5, 200}, {0.5, -20.0, 16, 100, 4000}});
    // An image without a frame source counts with the substitute values.
    auto bare = listtest::MakeImage();
    bare->SetInstanceNumber(3);
    images.push_back(bare);
    odm::NormalizedImageList normalized(MakeList(images));
    const odm::NormalizedCommonRange& range = normalized.GetCommonRange();
    EXPECT_DOUBLE_EQ(range.minRealValue, -65536.0);
    EXPECT_DOUBLE_EQ(range.maxRealValue, 65536.0);
    EXPECT_DOUBLE_EQ(range.minSlope, 0.5);
    EXPECT_DOUBLE_EQ(range.maxSlope, 2.0);
    EXPECT_DOUBLE_EQ(range.minIntercept, -1024.0);
    EXPECT_DOUBLE_EQ(range.maxIntercept, 10.0);
    EXPECT_EQ(range.maxBitsAllocated, 16u);
    double minModality = std::numeric_limits<double>::max();
    double maxModality = std::numeric_limits<double>::lowest();
    for (const ImagePtr& image : images) {
        minModality = std::min(minModality, image->ToModalityValue(image->GetMinStoredValue(false)));
        maxModality = std::max(maxModality, image->ToModalityValue(image->GetMaxStoredValue(false)));
    }
    EXPECT_DOUBLE_EQ(range.minModalityValue, minModality);
    EXPECT_DOUBLE_EQ(range.maxModalityValue, maxModality);

    // Without the bare image the real values are the sources' own.
    images.pop_back();
    normalized.SetList(MakeList(images));
    EXPECT_DOUBLE_EQ(normalized.GetCommonRange().minRealValue, -1024.0);
    EXPECT_DOUBLE_EQ(normalized.GetCommonRange().maxRealValue, -20.0 + 0.5 * 4000.0);
}

TEST(NormalizedImageList, ImagesOutsideTheListAnswerFromTheirOwnSource)
{
    const auto images = MakeImages({{1.0, 0.0}, {2.0, 0.0}});
    const ImagePtr stranger = MakeImageWith({3.0, 5.0, 16, 7, 1234}, 9);
    odm::NormalizedImageList normalized(MakeList(images));
    EXPECT_EQ(normalized.FindSlice(stranger), nullptr);
    EXPECT_EQ(normalized.FindSlice(nullptr), nullptr);
    EXPECT_FALSE(normalized.GetFrame(stranger.get(), 0).IsValid());
    EXPECT_EQ(normalized.GetMaxStoredValue(stranger.get()), 1234);
    EXPECT_EQ(normalized.GetMinStoredValue(stranger.get()), 7);
    EXPECT_DOUBLE_EQ(normalized.GetSlope(stranger.get()), 3.0);
    EXPECT_DOUBLE_EQ(normalized.GetIntercept(stranger.get()), 5.0);
    EXPECT_EQ(normalized.GetValueRangeMax(stranger.get(), false), stranger->GetMaxStoredValue(false));

    // An image without a source: the substitutes.
    const ImagePtr bare = listtest::MakeImage();
    EXPECT_EQ(normalized.GetMaxStoredValue(bare.get()), 65536);
    EXPECT_EQ(normalized.GetMinStoredValue(bare.get()), -65536);
    EXPECT_DOUBLE_EQ(normalized.GetSlope(bare.get()), 1.0);
    EXPECT_DOUBLE_EQ(normalized.GetIntercept(bare.get()), 0.0);
}

TEST(NormalizedImageList, SettingTheListAgainKeepsTheSlicesAndAnotherListDropsThem)
{
    const auto images = MakeImages({{1.0, 0.0}, {2.0, 0.0}});
    const ListPtr list = MakeList(images);
    odm::NormalizedImageList normalized;
    EXPECT_TRUE(normalized.IsEmpty());
    EXPECT_EQ(normalized.FindSlice(images[0]), nullptr);

    normalized.SetList(list);
    EXPECT_EQ(normalized.GetSliceCount(), 2u);
    const ImageData::Normalized* first = normalized.FindSlice(images[0]);
    ASSERT_NE(first, nullptr);
    const odm::NormalizedCommonRange* range = &normalized.GetCommonRange();
    normalized.SetList(list);
    EXPECT_EQ(normalized.FindSlice(images[0]), first);
    EXPECT_EQ(&normalized.GetCommonRange(), range);
    EXPECT_DOUBLE_EQ(range->maxSlope, 2.0);

    // Only the first image: nothing to normalize any more.
    normalized.SetList(MakeList({images[0]}));
    EXPECT_EQ(normalized.GetSliceCount(), 1u);
    EXPECT_EQ(normalized.FindSlice(images[1]), nullptr);
    ASSERT_NE(normalized.FindSlice(images[0]), nullptr);
    EXPECT_FALSE(normalized.FindSlice(images[0])->IsNormalizing());
    EXPECT_DOUBLE_EQ(normalized.GetCommonRange().maxSlope, 1.0);

    normalized.SetList(nullptr);
    EXPECT_TRUE(normalized.IsEmpty());
    EXPECT_FALSE(normalized.GetList());
}

TEST(NormalizedImageList, EmptyEntriesOfTheListGetNoSlice)
{
    const auto images = MakeImages({{1.0, 0.0}});
    const ListPtr list(new odm::ImageList_C({images[0], nullptr}, odm::SortMode::kPosition));
    odm::NormalizedImageList normalized(list);
    EXPECT_EQ(normalized.GetSliceCount(), 1u);
    EXPECT_EQ(normalized.FindSlice(nullptr), nullptr);
}

TEST(NormalizedImageList, ReplacedImagesAreServedByTheirReplacement)
{
    const auto images = MakeImages({{1.0, 0.0, 16, 0, 100}, {1.0, 0.0, 16, 0, 300}});
    const ImagePtr replacement = MakeImageWith({1.0, 0.0, 16, 0, 200}, 0);
    images[0]->LinkReplacement(replacement);
    ASSERT_TRUE(images[0]->HasLinkedImage());
    odm::NormalizedImageList normalized(MakeList(images));
    const ImageData::Normalized* slice = normalized.FindSlice(images[0]);
    ASSERT_NE(slice, nullptr);
    EXPECT_FALSE(slice->IsNormalizing());
    EXPECT_EQ(slice->GetMaximumStored(), 200);
}

TEST(NormalizedImageList, SlicesKeepTheRangeOfTheirTimeAndLiveWithTheList)
{
    auto images = MakeImages({{1.0, 0.0}, {2.0, 0.0}});
    utility::intrusive_ptr<ImageData::Normalized> kept;
    {
        odm::NormalizedImageList normalized(MakeList(images));
        kept = normalized.FindSlice(images[0]);
        ASSERT_TRUE(kept);
        EXPECT_TRUE(kept->IsNormalizing());
        normalized.SetList(MakeList({images[0]}));
        EXPECT_FALSE(normalized.FindSlice(images[0])->IsNormalizing());
    }
    // A graph that still holds the old source keeps its scale.
    EXPECT_TRUE(kept->IsNormalizing());
    EXPECT_EQ(kept->use_count(), 1);
}

}
