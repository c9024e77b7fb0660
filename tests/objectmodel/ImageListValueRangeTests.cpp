// The value range of an image list: the largest maximum and smallest minimum of its images' real
// pixel values, with the fixed range of images without pixel data, skipped empty entries and
// the rule for values that are not numbers.
#include "objectmodel/ImageList_C.h"

#include "tests/objectmodel/ListTestImages.h"
#include "tests/objectmodel/NativeDicomSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace valuerange {

using ImagePtr = utility::intrusive_ptr<odm::Image>;
using ListPtr = utility::intrusive_ptr<odm::ImageList_C>;

// An image of 2 x 2 16-bit samples whose real values are intercept + slope x sample.
ImagePtr PixelImage(const std::vector<std::uint32_t>& samples, double slope, double intercept)
{
    auto image = listtest::MakeImage();
    qvtest::SourceShape shape;
    shape.columns = 2;
    shape.rows = 2;
    shape.slope = slope;
    shape.intercept = intercept;
    image->SetFrameSource(qvtest::MakeSource(shape, samples));
    return image;
}

ImagePtr WithoutPixelData()
{
    return listtest::MakeImage();
}

ListPtr List(std::vector<ImagePtr> images)
{
    return ListPtr(new odm::ImageList_C(std::move(images)));
}

TEST(ImageListValueRange, TheWidestRangeOverTheImagesWithEmptyEntriesSkipped)
{
    // Real values 15 to 75, and 1000 to 1100.
    const ImagePtr low = PixelImage({10, 20, 30, 40}, 2.0, -5.0);
    const ImagePtr high = PixelImage({0, 100, 50, 5}, 1.0, 1000.0);
    struct Case {
        const char* name;
        std::vector<ImagePtr> images;
        double maximum;
        double minimum;
    };
    const Case cases[] = {
        {"one image", {low}, 75.0, 15.0},
        {"two images", {low, high}, 1100.0, 15.0},
        {"the other order", {high, low}, 1100.0, 15.0},
        {"empty entries around and between", {nullptr, high, nullptr, nullptr, low, nullptr}, 1100.0, 15.0},
        {"an image without pixel data", {low, WithoutPixelData(), high}, 65536.0, -65536.0},
        {"only empty entries", {nullptr, nullptr}, 65536.0, -65536.0},
        {"no entry at all", {}, 65536.0, -65536.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ListPtr list = List(c.images);
        EXPECT_DOUBLE_EQ(list->GetMaximumValue(), c.maximum);
        EXPECT_DOUBLE_EQ(list->GetMinimumValue(), c.minimum);
    }
}

TEST(ImageListValueRange, ANaNStaysWhenFirstAndIsPassedOverLater)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ImagePtr notANumber = PixelImage({1, 2, 3, 4}, nan, 0.0);
    ASSERT_TRUE(std::isnan(notANumber->GetFrameSource()->GetMaximumValue()));
    const ImagePtr plain = PixelImage({1, 2, 3, 4}, 1.0, 0.0);

    const ListPtr first = List({nullptr, notANumber, plain});
    EXPECT_TRUE(std::isnan(first->GetMaximumValue()));
    EXPECT_TRUE(std::isnan(first->GetMinimumValue()));
    const ListPtr later = List({plain, notANumber, nullptr});
    EXPECT_DOUBLE_EQ(later->GetMaximumValue(), 4.0);
    EXPECT_DOUBLE_EQ(later->GetMinimumValue(), 1.0);
}

}
