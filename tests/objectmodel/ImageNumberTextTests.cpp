// The number an image is shown by: its In-Stack Position Number, else its Instance Number, else
// "#" and its 1-based place in its series' image list.
#include "ImageCoreTestObject.h"
#include "TestImage.h"

#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/objectmodel/SeriesStandIns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace imagenumbertexttest {
namespace {

TEST(ImageNumberText, TakesTheInStackPositionThenTheInstanceNumber)
{
    struct Case {
        const char* what;
        std::int32_t inStack;
        std::int32_t instance;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"both numbers: the in-stack position", 3, 7, L"3"},
        {"only the instance number", -1, 7, L"7"},
        {"an in-stack position of 0 is a number", 0, 7, L"0"},
        {"an instance number of 0 is a number", -1, 0, L"0"},
        {"only -1 means not given", -2, 7, L"-2"},
        {"the largest instance number", -1, std::numeric_limits<std::int32_t>::max(), L"2147483647"},
        {"the smallest in-stack position", std::numeric_limits<std::int32_t>::min(), 7, L"-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto image = qvtest::TestImage::Make(imagecoretest::MakeRecordObject());
        image->SetInStackPositionNumber(c.inStack);
        image->SetInstanceNumber(c.instance);
        EXPECT_EQ(image->GetNumberText(), c.expected);
    }
}

TEST(ImageNumberText, AnImageWithoutNumbersShowsItsPlaceInItsSeries)
{
    seriesstandin::ImageSpec spec;
    spec.uid = "1.2.826.0.1.3680043.10.543.182.71";
    spec.instanceNumber = 2;
    const auto later = seriesstandin::MakeImage(spec);
    spec.uid = "1.2.826.0.1.3680043.10.543.182.72";
    spec.instanceNumber = 1;
    const auto earlier = seriesstandin::MakeImage(spec);
    const auto series = odm::SeriesBase_C::Create(nullptr);
    // The images name the series: emptied at the end, it lets them go.
    struct ClearOnExit {
        utility::intrusive_ptr<odm::SeriesBase_C> series;
        ~ClearOnExit() { series->Clear(); }
    } const clear{series};
    // Added in the other order than the series lists them (by instance number).
    ASSERT_GE(series->AddImage(seriesstandin::AsImage(later), false), 0);
    ASSERT_GE(series->AddImage(seriesstandin::AsImage(earlier), false), 0);
    EXPECT_EQ(earlier->GetNumberText(), L"1");
    EXPECT_EQ(later->GetNumberText(), L"2");
    // The series lists them once, by those numbers.
    ASSERT_EQ(series->GetImageList()->GetAt(0), seriesstandin::AsImage(earlier));
    // The importer records a number the data set lacks as -1.
    for (const auto& image : {earlier, later})
        image->SetInstanceNumber(-1);
    EXPECT_EQ(earlier->GetNumberText(), L"#1");
    EXPECT_EQ(later->GetNumberText(), L"#2");

    // An image in no series has no place to show.
    const auto alone = qvtest::TestImage::Make(imagecoretest::MakeRecordObject());
    alone->SetInStackPositionNumber(-1);
    alone->SetInstanceNumber(-1);
    EXPECT_EQ(alone->GetNumberText(), L"");
}
}
}
